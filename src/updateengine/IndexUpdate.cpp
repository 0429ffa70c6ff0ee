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
#include "DefinitionUpdate.h"
#include "NameMatch.h"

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

template <class Step> void DefinitionUpdate::trapIndexFailure(Step&& step) {
    try {
        step();
    } catch (...) {
        reportFailure(QStringLiteral("UpdateIndexDefs"));
        logIndexFailure();
    }
}

void DefinitionUpdate::UpdateIndexDefs() {
    const NameKeys database{{QStringLiteral("DBNAME"), s_.dbName}};
    bool haveReference = false;
    trapIndexFailure([&] {
        readDefinitionsTogether();
        haveReference = newDef_.seekGroup(database);
        if (haveReference)
            removalPass();
    });
    if (!targetUsable())
        return;
    trapIndexFailure([&] { indexCreationPass(); });
    if (haveReference && targetUsable())
        trapIndexFailure([&] { indexRemovalPass(); });
}

void DefinitionUpdate::removalPass() {
    if (rsOLDDEF_.recordCount() == 0)
        return;
    rsOLDDEF_.setIndex(QStringLiteral("OLDDEF"));
    rsOLDDEF_.moveFirst();
    while (!rsOLDDEF_.eof()) {
        readDefinitionsTogether();
        currentTable_ = fieldText(rsOLDDEF_, QStringLiteral("TNAME"));
        currentField_ = fieldText(rsOLDDEF_, QStringLiteral("FNAME"));
        const NameKeys referenceTable{{QStringLiteral("DBNAME"), s_.dbName},
                                      {QStringLiteral("TNAME"), currentTable_}};
        if (newDef_.seekGroup(referenceTable)) {
            NameKeys referenceField = referenceTable;
            referenceField.push_back({QStringLiteral("FNAME"), currentField_});
            if (toolkit::zqHasText(currentField_) && !newDef_.seekGroup(referenceField)) {
                DropTableIndexes(currentTable_, currentField_);
                if (!s_.bolRunning)
                    return;
                s_.bolChangesMade = true;
            }
            rsOLDDEF_.moveNext();
        } else {
            const bool stopped = stoppableInOneTransaction([&] {
                dbTARGET_.tableDefs().remove(currentTable_);
                logOnTable(kBlank, kBlank,
                           QStringLiteral("Table: ") + currentTable_ + QStringLiteral(" Removed."));
            });
            if (stopped)
                return;
            s_.bolChangesMade = true;
            const NameKeys removed{{QStringLiteral("TNAME"), currentTable_}};
            while (inGroup(rsOLDDEF_, removed)) {
                yieldToEvents();
                if (!s_.bolRunning)
                    return;
                rsOLDDEF_.moveNext();
            }
        }
    }
}

void DefinitionUpdate::indexCreationPass() {
    const NameKeys database{{QStringLiteral("DBNAME"), s_.dbName}};
    readDefinitionsTogether();
    if (!newIndexes_.seekGroup(database))
        return;
    while (newIndexes_.inGroup(database) && targetUsable()) {
        readDefinitionsTogether();
        trapIndexFailure([&] { createIndexFromRow(); });
        newIndexes_.moveNext();
    }
}

void DefinitionUpdate::createIndexFromRow() {
    currentTable_ = newIndexes_.text(QStringLiteral("TNAME"));
    currentIndex_ = newIndexes_.text(QStringLiteral("IName"));
    currentKeys_ = newIndexes_.text(QStringLiteral("KEYSTRING"));
    const QStringList referenceKeys =
        keyNames([&](const QString& field) { return newIndexes_.text(field); });

    // The same index: same name and key text, and (since the key text has no separator) the
    // same key names one by one.
    rsOLDINDEXES_.setIndex(QStringLiteral("OLDINDEXES"));
    rsOLDINDEXES_.seek(
        QStringLiteral("="),
        {filedb::Value(currentTable_), filedb::Value(currentIndex_), filedb::Value(currentKeys_)});
    if (!rsOLDINDEXES_.noMatch() &&
        sameKeys(keyNames([&](const QString& field) { return fieldText(rsOLDINDEXES_, field); }),
                 referenceKeys))
        return;

    // An index made again under a name the table had keeps that index's flags while the rows
    // allow them, and is made plain, as a new one is, when they refuse them: a key the data
    // cannot satisfy must not fail this index on every later update.
    KeptIndex flags = flagsForNewIndex();
    QString action = QStringLiteral("Created New Index.");
    const NameKeys sameIndex{{QStringLiteral("TNAME"), currentTable_},
                             {QStringLiteral("IName"), currentIndex_}};
    const bool otherKeys = seekGroup(rsOLDINDEXES_, QStringLiteral("OLDINDEXES"), sameIndex);
    const bool stopped = stoppableInOneTransaction([&] {
        currentTableDef_ = dbTARGET_.tableDef(currentTable_);
        if (otherKeys) {
            filedb::IndexDefs indexes = currentTableDef_.indexes();
            const int count = indexes.count();
            for (int i = 0; i < count; ++i) {
                const filedb::IndexDef live = indexes[i];
                if (sameName(live.name(), currentIndex_)) {
                    flags.primary = live.primary();
                    flags.unique = live.unique();
                    flags.ignoreNulls = live.ignoreNulls();
                    indexes.remove(live.name());
                    break;
                }
            }
            action = QStringLiteral("Changed Index Keys.");
        }
        logOnTable(currentIndex_, kBlank, action);
        QStringList keys;
        for (int k = 1; k <= 10; ++k) {
            const QString key = newIndexes_.text(keyColumn(k));
            if (toolkit::zqHasText(key)) {
                logOnTable(currentIndex_, key, QStringLiteral("Added Field to Index Key."));
                keys << key;
            }
        }
        const FlagsTaken taken =
            appendIndexAsRowsAllow(dbTARGET_.tableDef(currentTable_), currentIndex_, keys, flags);
        const QString flagsAction = flagsTakenAction(taken, flags);
        if (!flagsAction.isEmpty())
            logOnTable(currentIndex_, kBlank, flagsAction);
    });
    if (!stopped && !referenceKeys.isEmpty())
        s_.bolChangesMade = true;
}

std::vector<KeptIndex> DefinitionUpdate::dropIndexesTheReferenceChanges() {
    std::vector<KeptIndex> dropped;
    filedb::IndexDefs indexes = dbTARGET_.tableDef(currentTable_).indexes();
    std::vector<filedb::IndexDef> live;
    for (int i = 0; i < indexes.count(); ++i)
        live.push_back(indexes[i]);
    for (const filedb::IndexDef& index : live) {
        const NameKeys reference{{QStringLiteral("DBNAME"), s_.dbName},
                                 {QStringLiteral("TNAME"), currentTable_},
                                 {QStringLiteral("IName"), index.name()}};
        if (newIndexes_.seekGroup(reference) &&
            sameKeys(keyNames([&](const QString& field) { return newIndexes_.text(field); }),
                     index.fieldNames()))
            continue;
        dropped.push_back({index.name(), index.fieldNames(), index.primary(), index.unique(),
                           index.ignoreNulls()});
        indexes.remove(index.name());
    }
    return dropped;
}

KeptIndex DefinitionUpdate::flagsForNewIndex() const {
    const auto found = setAside_.find(currentTable_.toUpper() + u'|' + currentIndex_.toUpper());
    return found == setAside_.end() ? KeptIndex{} : found->second;
}

void DefinitionUpdate::indexRemovalPass() {
    if (rsOLDINDEXES_.recordCount() == 0)
        return;
    rsOLDINDEXES_.setIndex(QStringLiteral("OLDINDEXES"));
    rsOLDINDEXES_.moveFirst();
    while (!rsOLDINDEXES_.eof() && targetUsable()) {
        readDefinitionsTogether();
        trapIndexFailure([&] {
            currentTable_ = fieldText(rsOLDINDEXES_, QStringLiteral("TNAME"));
            currentIndex_ = fieldText(rsOLDINDEXES_, QStringLiteral("IName"));
            currentKeys_ = fieldText(rsOLDINDEXES_, QStringLiteral("KEYSTRING"));
            const NameKeys reference{{QStringLiteral("DBNAME"), s_.dbName},
                                     {QStringLiteral("TNAME"), currentTable_},
                                     {QStringLiteral("IName"), currentIndex_}};
            if (!newIndexes_.seekGroup(reference)) {
                filedb::TableDefs tables = dbTARGET_.tableDefs();
                const int tableCount = tables.count();
                for (int t = 0; t < tableCount; ++t) {
                    filedb::TableDef table = tables[t];
                    if (!sameName(table.name(), currentTable_))
                        continue;
                    filedb::IndexDefs indexes = table.indexes();
                    const int indexCount = indexes.count();
                    for (int i = 0; i < indexCount; ++i) {
                        const QString name = indexes[i].name();
                        if (sameName(name, currentIndex_)) {
                            inOneTransaction([&] {
                                indexes.remove(name);
                                logOnTable(currentIndex_, kBlank, QStringLiteral("Index Removed."));
                            });
                            s_.bolChangesMade = true;
                            break;
                        }
                    }
                    break;
                }
            }
        });
        rsOLDINDEXES_.moveNext();
    }
}

void DefinitionUpdate::UpdateOPOS() {
    currentTable_ = kBlank;
    try {
        const NameKeys database{{QStringLiteral("DBNAME"), s_.dbName}};
        if (!newDef_.seekGroup(database))
            return;
        while (newDef_.inGroup(database)) {
            currentTable_ = newDef_.text(QStringLiteral("TNAME"));
            setTableLabel(currentTable_);
            const NameKeys thisTable{database[0], {QStringLiteral("TNAME"), currentTable_}};
            filedb::TableDef table = dbTARGET_.tableDef(currentTable_);
            while (newDef_.inGroup(thisTable)) {
                currentField_ = newDef_.text(QStringLiteral("FNAME"));
                const int position = newDef_.number(QStringLiteral("OPOS"));
                // A position already held is left alone: setting it again writes the same.
                filedb::FieldDef field = table.fields().item(currentField_);
                if (field.ordinalPosition() != position) {
                    settleCapture();
                    field.setOrdinalPosition(position);
                }
                yieldToEvents();
                if (!s_.bolRunning)
                    return;
                newDef_.moveNext();
            }
        }
    } catch (...) {
        reportFailure(QStringLiteral("UpdateOPOS Table: ") + currentTable_);
    }
}

} // namespace dbupdate
