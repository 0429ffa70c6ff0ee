// A field re-created with another type or size, and the index drop around a field's removal.
//
// The whole change, its log row included, is one transaction on the target, so an abandoned
// change (a "No", a stop request, a failure) leaves the field, its values and the table's indexes
// exactly as they were, and a committed one has its keys and its log row. The set-based change
// (FieldRebuildSql.cpp) reads and writes the table once and can be stopped at any point before
// its commit. The record-by-record change, the reference it is held to, goes through the
// temporary column TEMPFIELD:
//
//     untouched ─▶ prepared (indexes set aside, TEMPFIELD added) ─▶ first pass (values into
//     TEMPFIELD) ─┬─▶ abandoned: rolled back, field as before
//                 └─▶ second pass (field re-created, every value copied back, indexes made
//                     again with their flags) ─▶ done, logged
//
// Its second pass never stops: a stop request takes effect after it.
#include "FieldConversion.h"
#include "FieldTypes.h"
#include "NameMatch.h"
#include "TargetUpdate.h"

#include "platform/MessageBoxes.h"
#include "toolkit/FieldValues.h"

namespace dbupdate {

using filedb::DataType;
using filedb::Value;

namespace {

const QString kTempField = QStringLiteral("TEMPFIELD");
const QString kBlank = QStringLiteral(" ");

void appendField(filedb::TableDef table, const QString& name, DataType type, int size,
                 bool allowZeroLength) {
    filedb::FieldDef field = table.createField(name, type, size);
    table.fields().append(field);
    if (allowZeroLength)
        table.fields().item(name).setAllowZeroLength(true);
}

// Closes a recordset on every way out, so that the rollback finds no recordset open on the table.
struct ClosedOnEveryWayOut {
    filedb::Recordset& r;
    ~ClosedOnEveryWayOut() {
        try {
            if (r.isOpen())
                r.close();
        } catch (...) {
            // Nothing may leave a destructor; a recordset that fails to close is closed with its
            // workspace, and the error already unwinding is the one to report.
        }
    }
};

} // namespace

void TargetUpdate::forgetIndexes(const QString& table, const std::vector<KeptIndex>& gone) {
    filedb::Recordset& oldIndexes = tables_.oldIndexes;
    for (const KeptIndex& index : gone) {
        setAside_[table.toUpper() + u'|' + index.name.toUpper()] = index;
        oldIndexes.setIndex(QStringLiteral("OLDINDEXES"));
        const NameKeys captured{{QStringLiteral("TNAME"), table},
                                {QStringLiteral("IName"), index.name}};
        while (seekGroup(oldIndexes, QStringLiteral("OLDINDEXES"), captured))
            oldIndexes.deleteRecord();
    }
}

void TargetUpdate::DropTableIndexes(const QString& table, const QString& field) {
    std::vector<KeptIndex> gone;
    const bool stopped = stoppableInOneTransaction([&] {
        const std::vector<KeptIndex> kept = setIndexesAside(dbTARGET_, table);
        dbTARGET_.tableDef(table).fields().remove(field);
        failedIndex_.table = table;
        gone = restoreIndexes(dbTARGET_, table, kept, failedIndex_.name);
        logOnTable(table, kBlank, field, QStringLiteral("Removed Old Field."));
    });
    if (stopped)
        return;
    // Captured rows of the indexes that went with the field: the creation pass makes again
    // those that the reference has.
    forgetIndexes(toolkit::trimSpaces(table), gone);
}

void TargetUpdate::logIndexFailure() {
    if (failedIndex_.name.isEmpty())
        return;
    logOnTable(failedIndex_.table, failedIndex_.name, kBlank,
               QStringLiteral("ERROR CREATING INDEX. DUPLICATE VALUES IN A UNIQUE KEY."));
    failedIndex_ = {};
}

void TargetUpdate::ConvertFieldType(const FieldChange& change) {
    bolWarnUnconvertible_ = true;
    rebuildField(change);
}

void TargetUpdate::ChangeFieldSize(const FieldChange& change) {
    rebuildField(change);
}

void TargetUpdate::rebuildField(const FieldChange& change) {
    file_.settleCapture();
    file_.endReads();
    const bool typeChange = change.changesType();
    bolDataMayBeLost_ = false;
    host_.showRecordCounter(true);
    setTableLabel(change.table);

    try {
        const bool allowZeroLength =
            change.to.type == kTextCode || (typeChange && change.to.type == kMemoCode);

        filedb::Transaction transaction(wksTARGET_);
        checkWriteRight();
        s_.bolChangesMade = true;
        const std::vector<KeptIndex> leftToTheIndexPasses =
            dropIndexesTheReferenceChanges(change.table);
        if (!typeChange)
            bolDataMayBeLost_ = change.from.size > change.to.size;
        const FieldChangeRule rule{change.from.type, change.from.size, change.to.type,
                                   change.to.size,
                                   nullsLeftUnkeyed(dbTARGET_, change.table, change.field)};
        failedIndex_.table = change.table;
        const bool abandoned = recordByRecord_ ? rebuildByRecord(change, rule, allowZeroLength)
                                               : rebuildBySql(change, rule, allowZeroLength);
        if (abandoned) {
            transaction.rollback();
        } else {
            const QString action =
                typeChange
                    ? QStringLiteral("Changed Field Type. ") +
                          (bolDataMayBeLost_ ? QStringLiteral("DATA MAY BE LOST") : kBlank)
                    : QStringLiteral("Changed Field Size. ") +
                          (bolDataMayBeLost_ ? QStringLiteral("Some Data may be lost.") : kBlank);
            logOnTable(change.table, kBlank, change.field, action);
            transaction.commit();
            forgetIndexes(toolkit::trimSpaces(change.table), leftToTheIndexPasses);
        }
    } catch (...) {
        // The transaction has rolled back on the way here.
        reportFailure(typeChange ? QStringLiteral("ConvertFieldType")
                                 : QStringLiteral("ChangeFieldSize"));
        logIndexFailure();
    }
    setTableLabel(kBlank);
    host_.showRecordCounter(false);
}

bool TargetUpdate::rebuildByRecord(const FieldChange& change, const FieldChangeRule& rule,
                                   bool allowZeroLength) {
    const DataType newType = typeOfCode(change.to.type);
    const std::vector<KeptIndex> kept = setIndexesAside(dbTARGET_, change.table);
    appendField(dbTARGET_.tableDef(change.table), kTempField, newType, change.to.size,
                allowZeroLength);
    // First pass: every value converted (or cut) into TEMPFIELD.
    if (convertByRecord(change, rule))
        return true;
    // Second pass: the field re-created and every value copied back, without a stop.
    dbTARGET_.tableDef(change.table).fields().remove(change.field);
    appendField(dbTARGET_.tableDef(change.table), change.field, newType, change.to.size,
                allowZeroLength);
    copyBackByRecord(change);
    dbTARGET_.tableDef(change.table).fields().remove(kTempField);
    restoreIndexes(dbTARGET_, change.table, kept, failedIndex_.name);
    return false;
}

bool TargetUpdate::editEachRecord(const FieldChange& change,
                                  const std::function<bool(filedb::Recordset&)>& perRecord) {
    // The two fields a pass reads and writes, and no other: as the set-based change, the passes
    // never read what the table's other fields hold.
    filedb::Recordset work =
        dbTARGET_.openRecordset(change.table, QStringList{change.field, kTempField});
    const ClosedOnEveryWayOut closer{work};
    if (work.bof() && work.eof())
        return false;
    work.moveFirst();
    std::int32_t counter = 1;
    host_.showRecordCount(QString::number(work.recordCount()));
    while (!work.eof()) {
        host_.showRecordNumber(toolkit::zqRightJustifyLng(counter, 10));
        work.edit();
        if (!perRecord(work))
            return true;
        work.moveNext();
        ++counter;
    }
    return false;
}

bool TargetUpdate::convertByRecord(const FieldChange& change, const FieldChangeRule& rule) {
    return editEachRecord(change, [&](filedb::Recordset& work) {
        const ConversionResult r = changedFieldValue(rule, work.fields(change.field).value());
        using Outcome = ConversionResult::Outcome;
        if (r.outcome == Outcome::Failure) {
            work.cancelUpdate();
            throw filedb::DbError(r.error, r.description);
        }
        bolDataMayBeLost_ = bolDataMayBeLost_ || r.cut;
        if (r.outcome == Outcome::Unconvertible) {
            bolDataMayBeLost_ = true;
            if (bolWarnUnconvertible_)
                askDataLoss(change);
        }
        if (s_.bolRunning) {
            // A lost value takes the new type's default here already, so that the copy back
            // copies every value as it is and a kept Null stays Null.
            work.setCollect(kTempField, r.value);
            work.update();
        } else {
            work.cancelUpdate();
        }
        yieldToEvents();
        return s_.bolRunning;
    });
}

void TargetUpdate::copyBackByRecord(const FieldChange& change) {
    editEachRecord(change, [&](filedb::Recordset& work) {
        work.setCollect(change.field, work.fields(kTempField).value());
        work.update();
        yieldToEvents();
        return true;
    });
}

void TargetUpdate::askDataLoss(const FieldChange& change) {
    const QString text = QStringLiteral("Unable to Convert Data in Field: ") +
                         toolkit::trimSpaces(change.field) + QStringLiteral(" located in Table: ") +
                         toolkit::trimSpaces(change.table) +
                         QStringLiteral("\nDATA IN THIS FIELD WILL BE LOST.\n\nOK to Continue?");
    const platform::BoxAnswer answer =
        platform::messageBox(text, platform::BoxButtons::YesNo, platform::BoxIcon::Question,
                             QStringLiteral("Data Will Be Lost"));
    if (answer == platform::BoxAnswer::No) {
        s_.bolRunning = false;
        s_.bolDatabaseOk = false;
        return;
    }
    const platform::BoxAnswer again = platform::messageBox(
        QStringLiteral("Warn Again if Unable to Convert Data?"), platform::BoxButtons::YesNo,
        platform::BoxIcon::Question, QStringLiteral("Continue Warning?"));
    if (again == platform::BoxAnswer::No)
        bolWarnUnconvertible_ = false;
}

} // namespace dbupdate
