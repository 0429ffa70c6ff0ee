// The first half of the schema engine: tables and fields that the target lacks are added, and
// fields whose type or size differs from the reference are handed to the field rebuild.
// Nothing here removes anything. A table is created whole or not at all.
#include "FieldTypes.h"
#include "NameMatch.h"
#include "TargetUpdate.h"

#include "toolkit/FieldValues.h"
#include "toolkit/TableNames.h"

namespace dbupdate {

namespace {

const QString kBlank = QStringLiteral(" ");

// A field as the reference defines it; a text field takes zero-length texts.
void appendReferenceField(filedb::TableDef& table, const QString& name, const FieldShape& shape) {
    filedb::FieldDef field = table.createField(name, typeOfCode(shape.type), shape.size);
    if (shape.type == kTextCode)
        field.setAllowZeroLength(true);
    table.fields().append(field);
}

// The type and size of the reference row the rows stand on.
FieldShape referenceShape(const ReferenceRows& newDef) {
    return {newDef.number(QStringLiteral("FTYPE")), newDef.number(QStringLiteral("FSIZE"))};
}

} // namespace

void TargetUpdate::UpdateTableDefs() {
    try {
        file_.readTogether();
        // The capture is this connection's own write, which the open recordsets see at their
        // next read. A commit of another connection since they were opened may have changed
        // their tables' definitions: they are opened and checked again.
        tables_.reopenIfChanged();
        filedb::Recordset& oldDef = tables_.oldDef;
        ReferenceRows& newDef = tables_.newDef;
        oldDef.setIndex(QStringLiteral("OLDDEF"));
        const NameKeys database{{QStringLiteral("DBNAME"), s_.dbName}};
        if (!newDef.seekGroup(database))
            return;
        while (newDef.inGroup(database)) {
            file_.readTogether();
            const QString table = newDef.text(QStringLiteral("TNAME"));
            setTableLabel(table);
            if (seekGroup(oldDef, QStringLiteral("OLDDEF"), {{QStringLiteral("TNAME"), table}}))
                ModifyTable(table);
            else
                AddNewTable(table);
            // A table left part-way (a failure or a stop) is passed over whole.
            const NameKeys thisTable{database[0], {QStringLiteral("TNAME"), table}};
            while (newDef.inGroup(thisTable))
                newDef.moveNext();
            yieldToEvents();
            if (!targetUsable())
                break;
        }
    } catch (...) {
        reportFailure(QStringLiteral("UpdateTableDefs"));
    }
}

void TargetUpdate::AddNewTable(const QString& table) {
    try {
        ReferenceRows& newDef = tables_.newDef;
        // The table and its log rows commit together.
        inOneTransaction([&] {
            bool success = true;
            QString failureReason;
            filedb::TableDefs tables = dbTARGET_.tableDefs();
            const int tableCount = tables.count();
            for (int t = 0; t < tableCount; ++t) {
                const QString name = toolkit::trimSpaces(tables[t].name());
                if (name.left(4).toUpper() != QStringLiteral("MSYS") && sameName(name, table)) {
                    failureReason = QStringLiteral("TABLE EXITS");
                    success = false;
                    break;
                }
            }
            const NameKeys thisTable{{QStringLiteral("DBNAME"), s_.dbName},
                                     {QStringLiteral("TNAME"), table}};
            filedb::TableDef created;
            if (success) {
                created = dbTARGET_.createTableDef(table.toUpper());
                logOnTable(table, kBlank, kBlank, QStringLiteral("Added New Table."));
                s_.bolChangesMade = true;
                if (!newDef.seekGroup(thisTable)) {
                    success = false;
                    failureReason = QStringLiteral("CANNOT FIND TABLE IN NEWDEF");
                } else {
                    while (newDef.inGroup(thisTable)) {
                        const QString field = newDef.text(QStringLiteral("FNAME"));
                        const FieldShape reference = referenceShape(newDef);
                        logOnTable(table, kBlank, field, QStringLiteral("Added Field."));
                        appendReferenceField(created, field, reference);
                        s_.bolChangesMade = true;
                        newDef.moveNext();
                    }
                }
            }
            if (success) {
                dbTARGET_.tableDefs().append(created);
            } else {
                while (newDef.inGroup(thisTable)) {
                    yieldToEvents();
                    newDef.moveNext();
                }
                logOnTable(table, kBlank, kBlank,
                           QStringLiteral("ERROR CREATING TABLE.") + failureReason);
                s_.bolUpdateComplete = false;
            }
        });
    } catch (...) {
        reportFailure(QStringLiteral("AddNewTable"));
    }
}

void TargetUpdate::ModifyTable(const QString& table) {
    try {
        ReferenceRows& newDef = tables_.newDef;
        filedb::Recordset& oldDef = tables_.oldDef;
        const NameKeys thisTable{{QStringLiteral("DBNAME"), s_.dbName},
                                 {QStringLiteral("TNAME"), table}};
        file_.readTogether();
        if (!newDef.seekGroup(thisTable))
            return;
        // Read once, and afresh after each field this loop adds or rebuilds: a change makes
        // another definition of the table, while reading it costs a catalogue load.
        filedb::TableDef tableDef;
        bool readAfresh = true;
        while (newDef.inGroup(thisTable)) {
            file_.readTogether();
            if (readAfresh)
                tableDef = dbTARGET_.tableDef(table);
            readAfresh = false;
            const QString fieldName = newDef.text(QStringLiteral("FNAME"));
            const FieldShape reference = referenceShape(newDef);
            oldDef.setIndex(QStringLiteral("OLDDEF"));
            oldDef.seek(QStringLiteral("="), {filedb::Value(table), filedb::Value(fieldName)});
            if (oldDef.noMatch()) {
                inOneTransaction([&] {
                    logOnTable(table, kBlank, fieldName, QStringLiteral("Added New Field"));
                    appendReferenceField(tableDef, fieldName, reference);
                });
                s_.bolChangesMade = true;
                readAfresh = true;
            } else {
                filedb::FieldDef field = tableDef.fields().item(fieldName);
                const FieldChange change{
                    table,
                    fieldName,
                    {static_cast<int>(field.type()), static_cast<std::int16_t>(field.size())},
                    reference};
                if (change.from.type != change.to.type) {
                    ConvertFieldType(change);
                    readAfresh = true;
                } else if (change.from.size != change.to.size) {
                    // Only a text has a size of its own; a number's size never differs in kind.
                    if (reference.type == kTextCode)
                        ChangeFieldSize(change);
                    readAfresh = true;
                } else if (reference.type == kTextCode && !field.allowZeroLength()) {
                    file_.settleCapture();
                    field.setAllowZeroLength(true);
                }
            }
            newDef.moveNext();
            if (!targetUsable())
                break;
        }
    } catch (...) {
        reportFailure(QStringLiteral("ModifyTable"));
    }
}

} // namespace dbupdate
