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
