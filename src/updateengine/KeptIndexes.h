// A table's indexes set aside while one of its fields is dropped or re-created (the database
// engine refuses to drop a field that an index names), and made again afterwards under the same
// names, with the same keys and the same primary, unique and ignore-nulls flags. Both steps run
// inside the caller's transaction, so no committed state ever shows the table without its keys.
#pragma once

#include "filedb/FileDb.h"

#include <vector>

namespace dbupdate {

struct KeptIndex {
    QString name;
    QStringList keys;
    bool primary = false;
    bool unique = false;
    bool ignoreNulls = false;
};

// What became of an index's primary and unique flags when it was made over the table's rows.
enum class FlagsTaken {
    None,         // it had none
    Kept,         // the rows allowed them
    NullInKey,    // a key field of a primary key held a Null: made neither primary nor unique
    DuplicateKey, // two rows held the same key: made neither primary nor unique
};

// Makes an index `name` of `table` over `keys` with the flags of `flags` when the rows allow them,
// and neither primary nor unique (nor ignoring Nulls) when they refuse them, as an index made
// from the reference definition is; answers which.
FlagsTaken appendIndexAsRowsAllow(filedb::TableDef table, const QString& name,
                                  const QStringList& keys, const KeptIndex& flags);

// The log row's text for what became of the flags; empty for an index that had none.
QString flagsTakenAction(FlagsTaken taken, const KeptIndex& flags);

// Gives a new index of `table` the flags of `flags` and appends it. A unique key that the data
// does not allow throws DbError, with `failedIndex` naming the index.
void appendIndex(filedb::TableDef table, filedb::IndexDef index, const KeptIndex& flags,
                 QString& failedIndex);

// True when a unique key that ignores Nulls names `field`: that key leaves out the rows whose
// key holds a Null, so a Null there must stay Null through a change of the field, where the
// default it would become could collide in the key.
bool nullsLeftUnkeyed(const filedb::Database& db, const QString& table, const QString& field);

// Drops every index of the table, first position first, and answers what each was.
std::vector<KeptIndex> setIndexesAside(const filedb::Database& db, const QString& table);

// Makes again every set-aside index whose key fields the table still has, and answers those it
// could not make because a key field is gone. A unique key that the data no longer allows (values
// that became equal) is never made plain instead: the DbError goes on to the caller, with
// `failedIndex` naming the index.
std::vector<KeptIndex> restoreIndexes(const filedb::Database& db, const QString& table,
                                      const std::vector<KeptIndex>& kept, QString& failedIndex);

} // namespace dbupdate
