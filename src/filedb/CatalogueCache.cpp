/*
 * Serves table lists and checked definitions from memory while the connection's commit and write
 * counts hold still, and falls back to plain catalogue reads otherwise. Each call opens one read
 * scope, then asks current whether kept entries still apply.
 */
#include "CatalogueCache.h"

#include "Sqlite.h"
#include "TextKeys.h"

namespace filedb::detail {

bool CatalogueCache::current(Connection& c) {
    // Inside a write transaction even checked_ is dropped, since rows checked there may roll back.
    if (sqlite3_txn_state(c.handle(), "main") == SQLITE_TXN_WRITE) {
        version_.reset();
        names_.reset();
        tables_.clear();
        checked_.clear();
        return false;
    }
    // A changed pair drops names_ and tables_ but keeps checked_, so an unchanged table can skip
    // the costly check.
    const Version now{c.dataVersion(), c.localWrites()};
    if (version_ != now) {
        version_ = now;
        names_.reset();
        tables_.clear();
    }
    return true;
}

QStringList CatalogueCache::tableNames(Connection& c) {
    ReadTogether read(c);
    if (!current(c))
        return catalogue::tableNames(c);
    if (!names_)
        names_ = catalogue::tableNames(c);
    return *names_;
}

TableInfo CatalogueCache::requireTable(Connection& c, const QString& name) {
    ReadTogether read(c);
    if (!current(c))
        return catalogue::requireTable(c, name);
    const QString key = nocaseFolded(name); // the catalogue's names compare NOCASE
    if (const auto kept = tables_.constFind(key); kept != tables_.cend())
        return *kept;
    std::optional<TableInfo> table = catalogue::readTable(c, name);
    if (!table)
        return catalogue::requireTable(c, name); // the layer's own failure for a missing table
    std::int64_t cookie = 0;
    {
        auto q = c.use(QStringLiteral("PRAGMA schema_version"));
        if (q.step())
            cookie = q.int64(0);
    }
    const auto before = checked_.constFind(key);
    // The check reruns for a first read, changed catalogue rows or a moved schema cookie.
    if (before == checked_.cend() || before->schemaCookie != cookie || before->table != *table) {
        catalogue::checkAgainstFile(c, *table);
        checked_.insert(key, {*table, cookie});
    }
    tables_.insert(key, *table);
    return *table;
}

} // namespace filedb::detail
