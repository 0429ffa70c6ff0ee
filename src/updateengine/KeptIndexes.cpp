/*
 * Sets a table's indexes aside while its fields change, makes them again afterwards, and adds
 * indexes whose primary, unique and ignore-nulls flags hold only when the rows allow them.
 * setIndexesAside records each index's name, keys and flags as it takes it off the table.
 * restoreIndexes makes those records again through appendIndex, which is also the step
 * appendIndexAsRowsAllow uses. appendIndexAsRowsAllow retries an index without its flags when the
 * data refuses them, and flagsTakenAction turns its answer into log text. nullsLeftUnkeyed is a
 * separate scan for a unique key that ignores Nulls.
 */
#include "KeptIndexes.h"

namespace dbupdate {

void appendIndex(filedb::TableDef table, filedb::IndexDef index, const KeptIndex& flags,
                 QString& failedIndex) {
    index.setPrimary(flags.primary);
    index.setUnique(flags.unique);
    index.setIgnoreNulls(flags.ignoreNulls);
    try {
        table.indexes().append(index);
    } catch (const filedb::DbError& e) {
        // Only a duplicate key names the index in failedIndex; any other DbError leaves
        // failedIndex as it was.
        if (e.code() == filedb::ErrorCode::DuplicateKey)
            failedIndex = index.name();
        // Every error is rethrown unchanged, so the caller decides whether the run goes on.
        throw;
    }
}

FlagsTaken appendIndexAsRowsAllow(filedb::TableDef table, const QString& name,
                                  const QStringList& keys, const KeptIndex& flags) {
    // Each call creates a new index definition named `name` over `keys`, so the plain retry does
    // not reuse the definition whose append failed.
    const auto append = [&](const KeptIndex& with) {
        filedb::IndexDef index = table.createIndex(name);
        for (const QString& key : keys)
            index.appendField(key);
        // failedIndex is not passed on from here: the caller learns the outcome from the returned
        // FlagsTaken or from the rethrown error.
        QString unused;
        appendIndex(table, index, with, unused);
    };
    // ignoreNulls alone counts as flagged, so such an index is also retried plain and loses that
    // flag.
    const bool flagged = flags.primary || flags.unique || flags.ignoreNulls;
    try {
        append(flags);
        return flagged ? FlagsTaken::Kept : FlagsTaken::None;
    } catch (const filedb::DbError& e) {
        // The failed append changed nothing: each live change of a definition is its own
        // savepoint.
        if (!flagged || (e.code() != filedb::ErrorCode::DuplicateKey &&
                         e.code() != filedb::ErrorCode::NullInPrimaryKey))
            throw;
        // The retry clears all three flags. If this plain append throws too, that error leaves the
        // function from inside the catch.
        append(KeptIndex{});
        // For example, a unique key over two rows that both hold "A" fails with DuplicateKey, is
        // made plain here, and answers DuplicateKey.
        return e.code() == filedb::ErrorCode::NullInPrimaryKey ? FlagsTaken::NullInKey
                                                               : FlagsTaken::DuplicateKey;
    }
}

QString flagsTakenAction(FlagsTaken taken, const KeptIndex& flags) {
    switch (taken) {
    case FlagsTaken::None:
        return {};
    case FlagsTaken::Kept: {
        QStringList kept;
        if (flags.primary)
            kept << QStringLiteral("Primary");
        if (flags.unique)
            kept << QStringLiteral("Unique");
        if (flags.ignoreNulls)
            kept << QStringLiteral("Ignore Nulls");
        // For example, primary and ignoreNulls give "Kept Index Flags: Primary, Ignore Nulls.".
        return QStringLiteral("Kept Index Flags: ") + kept.join(QStringLiteral(", ")) + u'.';
    }
    case FlagsTaken::NullInKey:
        return QStringLiteral("Index Made Neither Primary Nor Unique: A Key Field Holds Nulls.");
    case FlagsTaken::DuplicateKey:
        return QStringLiteral("Index Made Neither Primary Nor Unique: Duplicate Keys.");
    }
    // Reached only by a value outside the four enumerators.
    return {};
}

bool nullsLeftUnkeyed(const filedb::Database& db, const QString& table, const QString& field) {
    const filedb::IndexDefs indexes = db.tableDef(table).indexes();
    for (int i = 0; i < indexes.count(); ++i) {
        const filedb::IndexDef index = indexes[i];
        // The field is matched case-insensitively against each index's key names, and the first
        // match answers.
        if (index.unique() && index.ignoreNulls() &&
            index.fieldNames().contains(field, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

std::vector<KeptIndex> setIndexesAside(const filedb::Database& db, const QString& table) {
    std::vector<KeptIndex> kept;
    for (;;) {
        // The definition is read afresh on every pass and position 0 is always taken, so shifting
        // positions never skip an index; the loop ends once the table reports no index.
        filedb::IndexDefs indexes = db.tableDef(table).indexes();
        if (indexes.count() == 0)
            break;
        const filedb::IndexDef index = indexes[0];
        kept.push_back({index.name(), index.fieldNames(), index.primary(), index.unique(),
                        index.ignoreNulls()});
        indexes.remove(index.name());
    }
    return kept;
}

std::vector<KeptIndex> restoreIndexes(const filedb::Database& db, const QString& table,
                                      const std::vector<KeptIndex>& kept, QString& failedIndex) {
    std::vector<KeptIndex> gone;
    filedb::TableDef def = db.tableDef(table);
    for (const KeptIndex& k : kept) {
        bool keysExist = true;
        // Every key field must still exist; a single missing one disqualifies the index.
        for (const QString& key : k.keys)
            keysExist = keysExist && def.fields().contains(key);
        if (!keysExist) {
            // An index whose key field is gone is answered in `gone`, and the remaining indexes
            // are still made.
            gone.push_back(k);
            continue;
        }
        filedb::IndexDef index = def.createIndex(k.name);
        for (const QString& key : k.keys)
            index.appendField(key);
        // A throw here leaves the loop: later indexes in `kept` are not made and `gone` is not
        // returned.
        appendIndex(def, index, k, failedIndex);
    }
    return gone;
}

} // namespace dbupdate
