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
#include "DefinitionUpdate.h"
#include "FieldConversion.h"
#include "FieldTypes.h"
#include "NameMatch.h"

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

void DefinitionUpdate::forgetIndexes(const QString& tableName, const std::vector<KeptIndex>& gone) {
    for (const KeptIndex& index : gone) {
        setAside_[tableName.toUpper() + u'|' + index.name.toUpper()] = index;
        rsOLDINDEXES_.setIndex(QStringLiteral("OLDINDEXES"));
        const NameKeys captured{{QStringLiteral("TNAME"), tableName},
                                {QStringLiteral("IName"), index.name}};
        while (seekGroup(rsOLDINDEXES_, QStringLiteral("OLDINDEXES"), captured))
            rsOLDINDEXES_.deleteRecord();
    }
}

void DefinitionUpdate::DropTableIndexes(const QString& table, const QString& field) {
    std::vector<KeptIndex> gone;
    const bool stopped = stoppableInOneTransaction([&] {
        const std::vector<KeptIndex> kept = setIndexesAside(dbTARGET_, table);
        dbTARGET_.tableDef(table).fields().remove(field);
        gone = restoreIndexes(dbTARGET_, table, kept, failedIndex_);
        logOnTable(kBlank, field, QStringLiteral("Removed Old Field."));
    });
    if (stopped)
        return;
    // Captured rows of the indexes that went with the field: the creation pass makes again
    // those that the reference has.
    forgetIndexes(toolkit::trimSpaces(table), gone);
}

void DefinitionUpdate::logIndexFailure() {
    if (failedIndex_.isEmpty())
        return;
    logOnTable(failedIndex_, kBlank,
               QStringLiteral("ERROR CREATING INDEX. DUPLICATE VALUES IN A UNIQUE KEY."));
    failedIndex_.clear();
}

void DefinitionUpdate::ConvertFieldType() {
    rebuildField(FieldChange::Type);
}

void DefinitionUpdate::ChangeFieldSize() {
    rebuildField(FieldChange::Size);
}

void DefinitionUpdate::rebuildField(FieldChange change) {
    settleCapture();
    endDefinitionReads();
    const bool typeChange = change == FieldChange::Type;
    if (typeChange)
        bolWarnUnconvertible_ = true;
    bolDataMayBeLost_ = false;
    host_.showRecordCounter(true);
    setTableLabel(currentTable_);

    try {
        const DataType newType = typeOfCode(referenceType_);
        const bool allowZeroLength =
            referenceType_ == kTextCode || (typeChange && referenceType_ == kMemoCode);

        filedb::Transaction transaction(wksTARGET_);
        s_.bolChangesMade = true;
        const std::vector<KeptIndex> leftToTheIndexPasses = dropIndexesTheReferenceChanges();
        if (!typeChange)
            bolDataMayBeLost_ = currentSize_ > referenceSize_;
        const FieldChangeRule rule{typeChange ? currentType_ : referenceType_, currentSize_,
                                   referenceType_, referenceSize_,
                                   nullsLeftUnkeyed(dbTARGET_, currentTable_, currentField_)};
        const bool abandoned = recordByRecord_ ? rebuildByRecord(rule, newType, allowZeroLength)
                                               : rebuildBySql(rule, newType, allowZeroLength);
        if (abandoned) {
            transaction.rollback();
        } else {
            const QString action =
                typeChange
                    ? QStringLiteral("Changed Field Type. ") +
                          (bolDataMayBeLost_ ? QStringLiteral("DATA MAY BE LOST") : kBlank)
                    : QStringLiteral("Changed Field Size. ") +
                          (bolDataMayBeLost_ ? QStringLiteral("Some Data may be lost.") : kBlank);
            logOnTable(kBlank, currentField_, action);
            transaction.commit();
            forgetIndexes(toolkit::trimSpaces(currentTable_), leftToTheIndexPasses);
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

bool DefinitionUpdate::rebuildByRecord(const FieldChangeRule& rule, DataType newType,
                                       bool allowZeroLength) {
    const std::vector<KeptIndex> kept = setIndexesAside(dbTARGET_, currentTable_);
    appendField(dbTARGET_.tableDef(currentTable_), kTempField, newType, referenceSize_,
                allowZeroLength);
    // First pass: every value converted (or cut) into TEMPFIELD.
    if (convertByRecord(rule))
        return true;
    // Second pass: the field re-created and every value copied back, without a stop.
    dbTARGET_.tableDef(currentTable_).fields().remove(currentField_);
    appendField(dbTARGET_.tableDef(currentTable_), currentField_, newType, referenceSize_,
                allowZeroLength);
    copyBackByRecord();
    dbTARGET_.tableDef(currentTable_).fields().remove(kTempField);
    restoreIndexes(dbTARGET_, currentTable_, kept, failedIndex_);
    return false;
}

bool DefinitionUpdate::editEachRecord(const std::function<bool(filedb::Recordset&)>& perRecord) {
    // The two fields a pass reads and writes, and no other: as the set-based change, the passes
    // never read what the table's other fields hold.
    filedb::Recordset work =
        dbTARGET_.openRecordset(currentTable_, QStringList{currentField_, kTempField});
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

bool DefinitionUpdate::convertByRecord(const FieldChangeRule& rule) {
    return editEachRecord([&](filedb::Recordset& work) {
        const ConversionResult r = changedFieldValue(rule, work.fields(currentField_).value());
        using Outcome = ConversionResult::Outcome;
        if (r.outcome == Outcome::Failure) {
            work.cancelUpdate();
            throw filedb::DbError(r.error, r.description);
        }
        bolDataMayBeLost_ = bolDataMayBeLost_ || r.cut;
        if (r.outcome == Outcome::Unconvertible) {
            bolDataMayBeLost_ = true;
            if (bolWarnUnconvertible_)
                askDataLoss();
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

void DefinitionUpdate::copyBackByRecord() {
    editEachRecord([&](filedb::Recordset& work) {
        work.setCollect(currentField_, work.fields(kTempField).value());
        work.update();
        yieldToEvents();
        return true;
    });
}

void DefinitionUpdate::askDataLoss() {
    const QString text =
        QStringLiteral("Unable to Convert Data in Field: ") + toolkit::trimSpaces(currentField_) +
        QStringLiteral(" located in Table: ") + toolkit::trimSpaces(currentTable_) +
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
