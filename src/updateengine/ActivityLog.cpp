/*
 * Writes each activity row to ACTIVITYLOG by one of three paths, chosen row by row from the
 * capture state and the target, and mirrors the row in the window's live log. The live log keeps
 * its write position at 7 or below by scrolling.
 */
#include "ActivityLog.h"

#include "filedb/SqlStatement.h"
#include "toolkit/TableEmptying.h"
#include "toolkit/TableNames.h"

namespace dbupdate {

bool ActivityLog::empty() {
    if (!rsLog_.isOpen())
        rsLog_ = file_.database().openRecordset(toolkit::tables::kActivityLog);
    // When emptying succeeds, the recordset is opened again before add and close use it. When
    // emptying fails, false is returned and the recordset is left as it was.
    if (!toolkit::zqEmptyTable(QStringLiteral(" "), QStringLiteral("VKTDEF.MDB"), rsLog_))
        return false;
    rsLog_ = file_.database().openRecordset(toolkit::tables::kActivityLog);
    return true;
}

void ActivityLog::close() {
    if (rsLog_.isOpen())
        rsLog_.close();
}

void ActivityLog::add(const LogEntry& entry, const filedb::Database* target) {
    if (s_.accessRefused)
        return;
    // Shared reads end first, so that neither insert below runs while this connection holds the
    // file's lock for reading.
    file_.endReads();
    const QStringList row{entry.pathName,  entry.dbName, entry.tableName, entry.indexName,
                          entry.fieldName, entry.action, s_.runDate,      s_.runTime};
    const bool withCapture = file_.capturing();
    // With a capture open, the row is inserted on the definition file's own connection with no
    // prefix. With an open target, it goes through the target's connection, naming the table with
    // the qvdef. prefix. Otherwise it is added through the recordset.
    if (withCapture || (target && target->isOpen())) {
        filedb::SqlStatement q(
            withCapture ? file_.database() : *target,
            QStringLiteral("INSERT INTO %1ACTIVITYLOG(PATHNAME, DBNAME, TABLENAME, "
                           "INDEXNAME, FIELDNAME, Action, FDATE, PTIME) "
                           "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
                .arg(withCapture ? QString() : QStringLiteral("qvdef.")));
        // SQL parameters are 1-based: row[0] binds to ?1.
        for (int i = 0; i < row.size(); ++i)
            q.bindText(i + 1, row[i]);
        q.run();
    } else {
        if (!rsLog_.isOpen())
            rsLog_ = file_.database().openRecordset(toolkit::tables::kActivityLog);
        rsLog_.addNew();
        const char* const columns[] = {"PATHNAME",  "DBNAME", "TABLENAME", "INDEXNAME",
                                       "FIELDNAME", "Action", "FDATE",     "PTIME"};
        // The columns array is in the same order as row, so index i pairs each value with its
        // column.
        for (int i = 0; i < row.size(); ++i)
            rsLog_.setCollect(QLatin1String(columns[i]), row[i]);
        rsLog_.update();
    }

    if (s_.liveRow > 7) {
        host_.scrollLiveLogUp();
        s_.liveRow = 7;
    }
    host_.writeLiveLogRow(s_.liveRow, entry);
    ++s_.liveRow;
}

} // namespace dbupdate
