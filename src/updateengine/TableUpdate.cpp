// The first half of the schema engine: tables and fields that the target lacks are added, and
// fields whose type or size differs from the reference are handed to the field rebuild.
// Nothing here removes anything. A table is created whole or not at all.
#include "DefinitionUpdate.h"
#include "FieldTypes.h"
#include "NameMatch.h"

#include "toolkit/FieldValues.h"
#include "toolkit/TableNames.h"

namespace dbupdate {

namespace {
const QString kBlank = QStringLiteral(" ");
} // namespace

void DefinitionUpdate::setTableLabel(const QString& text) {
    host_.showNowProcessing(NowProcessing::Table, text);
}

void DefinitionUpdate::UpdateTableDefs() {
    try {
        readDefinitionsTogether();
        // The capture is this connection's own write, which the open recordsets see at their
        // next read. A commit of another connection since they were opened may have changed
        // their tables' definitions: they are opened and checked again.
        if (def_.fileVersion().committed != workTablesVersion_) {
            for (const auto& [rs, table] :
                 {std::pair{&rsOLDDEF_, toolkit::tables::kOldDef},
                  std::pair{&rsOLDINDEXES_, toolkit::tables::kOldIndexes}}) {
                rs->close();
                *rs = def_.openRecordset(table);
            }
            workTablesVersion_ = def_.fileVersion().committed;
            keptReference_.clear();
        }
        rsOLDDEF_.setIndex(QStringLiteral("OLDDEF"));
        const NameKeys database{{QStringLiteral("DBNAME"), s_.dbName}};
        if (!newDef_.seekGroup(database))
            return;
        while (newDef_.inGroup(database)) {
            readDefinitionsTogether();
            currentTable_ = newDef_.text(QStringLiteral("TNAME"));
            setTableLabel(currentTable_);
            const QString table = currentTable_;
            if (seekGroup(rsOLDDEF_, QStringLiteral("OLDDEF"), {{QStringLiteral("TNAME"), table}}))
                ModifyTable();
            else
                AddNewTable();
            // A table left part-way (a failure or a stop) is passed over whole.
            const NameKeys thisTable{database[0], {QStringLiteral("TNAME"), table}};
            while (newDef_.inGroup(thisTable))
                newDef_.moveNext();
            yieldToEvents();
            if (!targetUsable())
                break;
        }
    } catch (...) {
        reportFailure(QStringLiteral("UpdateTableDefs"));
    }
}

void DefinitionUpdate::AddNewTable() {
    try {
        // The table and its log rows commit together.
        inOneTransaction([&] {
            bool success = true;
            filedb::TableDefs tables = dbTARGET_.tableDefs();
            const int tableCount = tables.count();
            for (int t = 0; t < tableCount; ++t) {
                const QString name = toolkit::trimSpaces(tables[t].name());
                if (name.left(4).toUpper() != QStringLiteral("MSYS") &&
                    sameName(name, currentTable_)) {
                    failureReason_ = QStringLiteral("TABLE EXITS");
                    success = false;
                    break;
                }
            }
            const NameKeys thisTable{{QStringLiteral("DBNAME"), s_.dbName},
                                     {QStringLiteral("TNAME"), currentTable_}};
            filedb::TableDef created;
            if (success) {
                created = dbTARGET_.createTableDef(currentTable_.toUpper());
                logOnTable(kBlank, kBlank, QStringLiteral("Added New Table."));
                s_.bolChangesMade = true;
                if (!newDef_.seekGroup(thisTable)) {
                    success = false;
                    failureReason_ = QStringLiteral("CANNOT FIND TABLE IN NEWDEF");
                } else {
                    while (newDef_.inGroup(thisTable)) {
                        currentField_ = newDef_.text(QStringLiteral("FNAME"));
                        referenceSize_ = newDef_.number(QStringLiteral("FSIZE"));
                        referenceType_ = newDef_.number(QStringLiteral("FTYPE"));
                        logOnTable(kBlank, currentField_, QStringLiteral("Added Field."));
                        filedb::FieldDef field = created.createField(
                            currentField_, typeOfCode(referenceType_), referenceSize_);
                        if (referenceType_ == kTextCode)
                            field.setAllowZeroLength(true);
                        created.fields().append(field);
                        s_.bolChangesMade = true;
                        newDef_.moveNext();
                    }
                }
            }
            if (success) {
                dbTARGET_.tableDefs().append(created);
            } else {
                while (newDef_.inGroup(thisTable)) {
                    yieldToEvents();
                    newDef_.moveNext();
                }
                logOnTable(kBlank, kBlank,
                           QStringLiteral("ERROR CREATING TABLE.") + failureReason_);
                s_.bolUpdateComplete = false;
            }
        });
    } catch (...) {
        reportFailure(QStringLiteral("AddNewTable"));
    }
}

void DefinitionUpdate::ModifyTable() {
    try {
        const NameKeys thisTable{{QStringLiteral("DBNAME"), s_.dbName},
                                 {QStringLiteral("TNAME"), currentTable_}};
        readDefinitionsTogether();
        if (!newDef_.seekGroup(thisTable))
            return;
        // Read once, and afresh after each field this loop adds or rebuilds: a change makes
        // another definition of the table, while reading it costs a catalogue load.
        bool readAfresh = true;
        while (newDef_.inGroup(thisTable)) {
            readDefinitionsTogether();
            if (readAfresh)
                currentTableDef_ = dbTARGET_.tableDef(currentTable_);
            readAfresh = false;
            currentField_ = newDef_.text(QStringLiteral("FNAME"));
            referenceSize_ = newDef_.number(QStringLiteral("FSIZE"));
            referenceType_ = newDef_.number(QStringLiteral("FTYPE"));
            rsOLDDEF_.setIndex(QStringLiteral("OLDDEF"));
            rsOLDDEF_.seek(QStringLiteral("="),
                           {filedb::Value(currentTable_), filedb::Value(currentField_)});
            if (rsOLDDEF_.noMatch()) {
                inOneTransaction([&] {
                    logOnTable(kBlank, currentField_, QStringLiteral("Added New Field"));
                    filedb::FieldDef field = currentTableDef_.createField(
                        currentField_, typeOfCode(referenceType_), referenceSize_);
                    if (referenceType_ == kTextCode)
                        field.setAllowZeroLength(true);
                    currentTableDef_.fields().append(field);
                });
                s_.bolChangesMade = true;
                readAfresh = true;
            } else {
                filedb::FieldDef field = currentTableDef_.fields().item(currentField_);
                currentType_ = static_cast<int>(field.type());
                currentSize_ = static_cast<std::int16_t>(field.size());
                if (currentType_ != referenceType_) {
                    ConvertFieldType();
                    readAfresh = true;
                } else if (currentSize_ != referenceSize_) {
                    // Only a text has a size of its own; a number's size never differs in kind.
                    if (referenceType_ == kTextCode)
                        ChangeFieldSize();
                    readAfresh = true;
                } else if (referenceType_ == kTextCode && !field.allowZeroLength()) {
                    settleCapture();
                    field.setAllowZeroLength(true);
                }
            }
            newDef_.moveNext();
            if (!targetUsable())
                break;
        }
    } catch (...) {
        reportFailure(QStringLiteral("ModifyTable"));
    }
}

} // namespace dbupdate
