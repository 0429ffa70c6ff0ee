// The second half of the schema engine: removal of what the reference lacks, index creation and
// removal, and the field order.
//
// Passes of UpdateIndexDefs, in order: A removes captured tables and fields missing from NEWDEF
// (skipped, with C, when the database has no NEWDEF row at all); B creates every reference index
// that the capture lacks or holds with other keys; C removes captured indexes whose name the
// reference lacks. A failure of one index row is reported and the passes go on with the next
// row, so one bad index does not keep the others of the database from being made; a failure of
// A ends A alone. A target that refuses to be written (locked, read-only) refuses the next change
// as well: it ends all three passes, reported once. A stop ends them too: the removal or index
// build under way (which may take a while on a large table) is interrupted and rolled back, and
// nothing more is changed after it.
#include "NameMatch.h"
#include "TargetUpdate.h"

#include "toolkit/FieldValues.h"

namespace dbupdate {

namespace {

const QString kBlank = QStringLiteral(" ");

QString keyColumn(int k) {
    return QStringLiteral("IKEY%1").arg(k, 2, 10, QLatin1Char('0'));
}

// The key names of an index row, IKEY01 to IKEY10, blanks left out; `text` reads a field of it.
template <class FieldText> QStringList keyNames(FieldText&& text) {
    QStringList keys;
    for (int k = 1; k <= 10; ++k) {
        const QString key = text(keyColumn(k));
        if (toolkit::zqHasText(key))
            keys << key;
    }
    return keys;
}

bool sameKeys(const QStringList& a, const QStringList& b) {
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (!sameName(a[i], b[i]))
            return false;
    }
    return true;
}

} // namespace

template <class Step> void TargetUpdate::trapIndexFailure(Step&& step) {
    try {
        step();
    } catch (...) {
        reportFailure(QStringLiteral("UpdateIndexDefs"));
        logIndexFailure();
    }
}

void TargetUpdate::UpdateIndexDefs() {
    const NameKeys database{{QStringLiteral("DBNAME"), s_.dbName}};
    bool haveReference = false;
    trapIndexFailure([&] {
        file_.readTogether();
        haveReference = tables_.newDef.seekGroup(database);
        if (haveReference)
            removalPass();
    });
    if (!targetUsable())
        return;
    trapIndexFailure([&] { indexCreationPass(); });
    if (haveReference && targetUsable())
        trapIndexFailure([&] { indexRemovalPass(); });
}

void TargetUpdate::removalPass() {
    filedb::Recordset& oldDef = tables_.oldDef;
    if (oldDef.recordCount() == 0)
        return;
    oldDef.setIndex(QStringLiteral("OLDDEF"));
    oldDef.moveFirst();
    while (!oldDef.eof()) {
        file_.readTogether();
        const QString table = fieldText(oldDef, QStringLiteral("TNAME"));
        const QString field = fieldText(oldDef, QStringLiteral("FNAME"));
        const NameKeys referenceTable{{QStringLiteral("DBNAME"), s_.dbName},
                                      {QStringLiteral("TNAME"), table}};
        if (tables_.newDef.seekGroup(referenceTable)) {
            NameKeys referenceField = referenceTable;
            referenceField.push_back({QStringLiteral("FNAME"), field});
            if (toolkit::zqHasText(field) && !tables_.newDef.seekGroup(referenceField)) {
                DropTableIndexes(table, field);
                if (!s_.bolRunning)
                    return;
                s_.bolChangesMade = true;
            }
            oldDef.moveNext();
        } else {
            const bool stopped = stoppableInOneTransaction([&] {
                dbTARGET_.tableDefs().remove(table);
                logOnTable(table, kBlank, kBlank,
                           QStringLiteral("Table: ") + table + QStringLiteral(" Removed."));
            });
            if (stopped)
                return;
            s_.bolChangesMade = true;
            const NameKeys removed{{QStringLiteral("TNAME"), table}};
            while (inGroup(oldDef, removed)) {
                yieldToEvents();
                if (!s_.bolRunning)
                    return;
                oldDef.moveNext();
            }
        }
    }
}

void TargetUpdate::indexCreationPass() {
    ReferenceRows& newIndexes = tables_.newIndexes;
    const NameKeys database{{QStringLiteral("DBNAME"), s_.dbName}};
    file_.readTogether();
    if (!newIndexes.seekGroup(database))
        return;
    while (newIndexes.inGroup(database) && targetUsable()) {
        file_.readTogether();
        trapIndexFailure([&] { createIndexFromRow(); });
        newIndexes.moveNext();
    }
}

void TargetUpdate::createIndexFromRow() {
    ReferenceRows& newIndexes = tables_.newIndexes;
    filedb::Recordset& oldIndexes = tables_.oldIndexes;
    const QString table = newIndexes.text(QStringLiteral("TNAME"));
    const QString index = newIndexes.text(QStringLiteral("IName"));
    const QString keyText = newIndexes.text(QStringLiteral("KEYSTRING"));
    const QStringList referenceKeys =
        keyNames([&](const QString& field) { return newIndexes.text(field); });

    // The same index: same name and key text, and (since the key text has no separator) the
    // same key names one by one.
    oldIndexes.setIndex(QStringLiteral("OLDINDEXES"));
    oldIndexes.seek(QStringLiteral("="),
                    {filedb::Value(table), filedb::Value(index), filedb::Value(keyText)});
    if (!oldIndexes.noMatch() &&
        sameKeys(keyNames([&](const QString& field) { return fieldText(oldIndexes, field); }),
                 referenceKeys))
        return;

    // An index made again under a name the table had keeps that index's flags while the rows
    // allow them, and is made plain, as a new one is, when they refuse them: a key the data
    // cannot satisfy must not fail this index on every later update.
    KeptIndex flags = flagsForNewIndex(table, index);
    QString action = QStringLiteral("Created New Index.");
    const NameKeys sameIndex{{QStringLiteral("TNAME"), table}, {QStringLiteral("IName"), index}};
    const bool otherKeys = seekGroup(oldIndexes, QStringLiteral("OLDINDEXES"), sameIndex);
    const bool stopped = stoppableInOneTransaction([&] {
        filedb::TableDef tableDef = dbTARGET_.tableDef(table);
        if (otherKeys) {
            filedb::IndexDefs indexes = tableDef.indexes();
            const int count = indexes.count();
            for (int i = 0; i < count; ++i) {
                const filedb::IndexDef live = indexes[i];
                if (sameName(live.name(), index)) {
                    flags.primary = live.primary();
                    flags.unique = live.unique();
                    flags.ignoreNulls = live.ignoreNulls();
                    indexes.remove(live.name());
                    break;
                }
            }
            action = QStringLiteral("Changed Index Keys.");
        }
        logOnTable(table, index, kBlank, action);
        QStringList keys;
        for (int k = 1; k <= 10; ++k) {
            const QString key = newIndexes.text(keyColumn(k));
            if (toolkit::zqHasText(key)) {
                logOnTable(table, index, key, QStringLiteral("Added Field to Index Key."));
                keys << key;
            }
        }
        const FlagsTaken taken =
            appendIndexAsRowsAllow(dbTARGET_.tableDef(table), index, keys, flags);
        const QString flagsAction = flagsTakenAction(taken, flags);
        if (!flagsAction.isEmpty())
            logOnTable(table, index, kBlank, flagsAction);
    });
    if (!stopped && !referenceKeys.isEmpty())
        s_.bolChangesMade = true;
}

std::vector<KeptIndex> TargetUpdate::dropIndexesTheReferenceChanges(const QString& table) {
    std::vector<KeptIndex> dropped;
    filedb::IndexDefs indexes = dbTARGET_.tableDef(table).indexes();
    std::vector<filedb::IndexDef> live;
    for (int i = 0; i < indexes.count(); ++i)
        live.push_back(indexes[i]);
    ReferenceRows& newIndexes = tables_.newIndexes;
    for (const filedb::IndexDef& index : live) {
        const NameKeys reference{{QStringLiteral("DBNAME"), s_.dbName},
                                 {QStringLiteral("TNAME"), table},
                                 {QStringLiteral("IName"), index.name()}};
        if (newIndexes.seekGroup(reference) &&
            sameKeys(keyNames([&](const QString& field) { return newIndexes.text(field); }),
                     index.fieldNames()))
            continue;
        dropped.push_back({index.name(), index.fieldNames(), index.primary(), index.unique(),
                           index.ignoreNulls()});
        indexes.remove(index.name());
    }
    return dropped;
}

KeptIndex TargetUpdate::flagsForNewIndex(const QString& table, const QString& index) const {
    const auto found = setAside_.find(table.toUpper() + u'|' + index.toUpper());
    return found == setAside_.end() ? KeptIndex{} : found->second;
}

void TargetUpdate::indexRemovalPass() {
    filedb::Recordset& oldIndexes = tables_.oldIndexes;
    if (oldIndexes.recordCount() == 0)
        return;
    oldIndexes.setIndex(QStringLiteral("OLDINDEXES"));
    oldIndexes.moveFirst();
    while (!oldIndexes.eof() && targetUsable()) {
        file_.readTogether();
        trapIndexFailure([&] {
            const QString table = fieldText(oldIndexes, QStringLiteral("TNAME"));
            const QString index = fieldText(oldIndexes, QStringLiteral("IName"));
            const NameKeys reference{{QStringLiteral("DBNAME"), s_.dbName},
                                     {QStringLiteral("TNAME"), table},
                                     {QStringLiteral("IName"), index}};
            if (!tables_.newIndexes.seekGroup(reference)) {
                filedb::TableDefs tables = dbTARGET_.tableDefs();
                const int tableCount = tables.count();
                for (int t = 0; t < tableCount; ++t) {
                    filedb::TableDef tableDef = tables[t];
                    if (!sameName(tableDef.name(), table))
                        continue;
                    filedb::IndexDefs indexes = tableDef.indexes();
                    const int indexCount = indexes.count();
                    for (int i = 0; i < indexCount; ++i) {
                        const QString name = indexes[i].name();
                        if (sameName(name, index)) {
                            inOneTransaction([&] {
                                indexes.remove(name);
                                logOnTable(table, index, kBlank, QStringLiteral("Index Removed."));
                            });
                            s_.bolChangesMade = true;
                            break;
                        }
                    }
                    break;
                }
            }
        });
        oldIndexes.moveNext();
    }
}

void TargetUpdate::UpdateOPOS() {
    QString table = kBlank;
    try {
        ReferenceRows& newDef = tables_.newDef;
        const NameKeys database{{QStringLiteral("DBNAME"), s_.dbName}};
        if (!newDef.seekGroup(database))
            return;
        while (newDef.inGroup(database)) {
            table = newDef.text(QStringLiteral("TNAME"));
            setTableLabel(table);
            const NameKeys thisTable{database[0], {QStringLiteral("TNAME"), table}};
            filedb::TableDef tableDef = dbTARGET_.tableDef(table);
            while (newDef.inGroup(thisTable)) {
                const QString fieldName = newDef.text(QStringLiteral("FNAME"));
                const int position = newDef.number(QStringLiteral("OPOS"));
                // A position already held is left alone: setting it again writes the same.
                filedb::FieldDef field = tableDef.fields().item(fieldName);
                if (field.ordinalPosition() != position) {
                    file_.settleCapture();
                    field.setOrdinalPosition(position);
                }
                yieldToEvents();
                if (!s_.bolRunning)
                    return;
                newDef.moveNext();
            }
        }
    } catch (...) {
        reportFailure(QStringLiteral("UpdateOPOS Table: ") + table);
    }
}

} // namespace dbupdate
