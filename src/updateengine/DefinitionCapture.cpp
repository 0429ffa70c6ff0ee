// The capture of a target database's current definition into OLDDEF (one row per field) and
// OLDINDEXES (one row per index). Tables whose name begins with "MSYS" in any case are skipped;
// names keep the target's letter case. Neither step yields: a capture is always whole or failed.
//
// Emptying the two tables and the whole capture of one database are one transaction on the
// definition file; it stays open through the comparison until the first change of the target.
#include "TargetUpdate.h"

#include "filedb/SqlStatement.h"
#include "toolkit/FieldValues.h"
#include "toolkit/TableNames.h"

namespace dbupdate {

namespace {

bool isSystemTable(const QString& trimmedName) {
    return trimmedName.left(4).toUpper() == QStringLiteral("MSYS");
}

const QString kKeyBlank = QString(20, u' ');
const QString kBlank = QStringLiteral(" ");

} // namespace

void TargetUpdate::captureDefinition() {
    // On the definition file's own connection: the comparison reads the captured rows there, in
    // the same transaction, and a database that needs no change commits it with its log row.
    file_.beginCapture();
    filedb::Database& definitions = file_.database();
    try {
        for (const QString& table : {toolkit::tables::kOldDef, toolkit::tables::kOldIndexes}) {
            try {
                filedb::SqlStatement(
                    definitions,
                    QStringLiteral("DELETE FROM %1").arg(filedb::quoteIdentifier(table)))
                    .run();
            } catch (const filedb::DbError&) {
                filedb::noteSqlWrites(definitions);
                file_.dropCapture();
                logOnTable(kBlank, kBlank, kBlank,
                           QStringLiteral("Cannot Empty %1 Table.").arg(table));
                s_.bolUpdateComplete = false;
                s_.bolDatabaseOk = false;
                return;
            }
        }
        FillTableDef();
        FillIndexDef();
        // Recordsets on this connection read OLDDEF and OLDINDEXES afresh after these writes.
        filedb::noteSqlWrites(definitions);
    } catch (...) {
        filedb::noteSqlWrites(definitions);
        file_.dropCapture(); // rolled back before the failure is reported and logged
        reportFailure(QStringLiteral("FillTableDef"));
    }
}

void TargetUpdate::FillTableDef() {
    try {
        // One read of the target: one lock and one look at its change counter for every table.
        const filedb::ReadScope targetReads(dbTARGET_);
        const QString insert =
            QStringLiteral("INSERT INTO OLDDEF(TNAME, FNAME, FSIZE, FTYPE, OPOS) "
                           "VALUES(?1, ?2, ?3, ?4, ?5)");
        auto addRow = [&](const QString& table, const QString& field, int size, int type,
                          int position) {
            filedb::SqlStatement q(file_.database(), insert);
            q.bindText(1, table);
            q.bindText(2, field);
            q.bindInt64(3, static_cast<std::int16_t>(size));
            q.bindInt64(4, static_cast<std::int16_t>(type));
            q.bindInt64(5, static_cast<std::int16_t>(position));
            q.run();
        };
        filedb::TableDefs tables = dbTARGET_.tableDefs();
        const int tableCount = tables.count();
        for (int t = 0; t < tableCount; ++t) {
            filedb::TableDef table = tables[t];
            const QString tableName = toolkit::trimSpaces(table.name());
            if (isSystemTable(tableName))
                continue;
            filedb::FieldDefs fields = table.fields();
            const int fieldCount = fields.count();
            for (int f = 0; f < fieldCount; ++f) {
                const filedb::FieldDef field = fields[f];
                addRow(tableName, field.name(), field.size(), static_cast<int>(field.type()),
                       field.ordinalPosition());
            }
            if (fieldCount == 0)
                addRow(tableName, QStringLiteral(" "), 0, 0, 0);
        }
    } catch (...) {
        reportFailure(QStringLiteral("FillTableDef"));
    }
}

void TargetUpdate::FillIndexDef() {
    try {
        // One read of the target: one lock and one look at its change counter for every table.
        const filedb::ReadScope targetReads(dbTARGET_);
        const QString insert = QStringLiteral(
            "INSERT INTO OLDINDEXES(TNAME, IName, KEYSTRING, IKEY01, IKEY02, IKEY03, IKEY04, "
            "IKEY05, IKEY06, IKEY07, IKEY08, IKEY09, IKEY10) "
            "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
        filedb::TableDefs tables = dbTARGET_.tableDefs();
        const int tableCount = tables.count();
        for (int t = 0; t < tableCount; ++t) {
            filedb::TableDef table = tables[t];
            const QString tableName = toolkit::trimSpaces(table.name());
            if (isSystemTable(tableName))
                continue;
            filedb::IndexDefs indexes = table.indexes();
            const int indexCount = indexes.count();
            for (int i = 0; i < indexCount; ++i) {
                const filedb::IndexDef index = indexes[i];
                const QStringList keys = index.fieldNames();
                filedb::SqlStatement q(file_.database(), insert);
                q.bindText(1, tableName);
                q.bindText(2, toolkit::trimSpaces(index.name()));
                q.bindText(3, keys.join(QString()));
                for (int k = 0; k < 10; ++k)
                    q.bindText(4 + k, k < keys.size() ? keys[k] : kKeyBlank);
                q.run();
            }
        }
    } catch (...) {
        reportFailure(QStringLiteral("FillIndexDef"));
    }
}

} // namespace dbupdate
