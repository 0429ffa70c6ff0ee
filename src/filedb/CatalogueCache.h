// Table definitions read from the catalogue and checked against the file, kept for reuse: loading
// and checking one definition takes a dozen statements, and a caller that compares definitions
// reads the same tables many times over.
//
// Invariants:
//  1. A kept definition or table list is served as it is only while the connection's
//     PRAGMA data_version (moved by every commit of any other connection) and its count of its
//     own writes are what they were when it was read.
//  2. Once either has moved, a table's catalogue rows are read again. Its check against the
//     file's SQLite schema is skipped only when those rows equal the rows last checked and the
//     schema cookie (PRAGMA schema_version, moved by every schema change of any connection) is
//     the one they were checked under: the check depends on nothing else.
//  3. Nothing is kept or served while this connection holds a write transaction on the file: a
//     rollback takes uncommitted changes back without moving either count.
//  4. Each read is one read transaction (unless the caller's transaction or read scope already
//     holds one), so its statements see one state of the file and take its lock once.
#pragma once

#include "Catalogue.h"

#include <QHash>
#include <QStringList>
#include <optional>

namespace filedb::detail {

class CatalogueCache {
public:
    // catalogue::tableNames and catalogue::requireTable, served from what was kept when allowed.
    QStringList tableNames(Connection& connection);
    TableInfo requireTable(Connection& connection, const QString& name);

private:
    struct Version {
        std::int64_t committed = -1;
        std::uint64_t localWrites = 0;
        bool operator==(const Version&) const = default;
    };
    struct Checked {
        TableInfo table;
        std::int64_t schemaCookie = 0;
    };
    // True when kept entries may be used and new ones kept; drops what another version read.
    bool current(Connection& connection);

    std::optional<Version> version_;
    std::optional<QStringList> names_;
    QHash<QString, TableInfo> tables_; // read at version_, by name folded as NOCASE folds it
    QHash<QString, Checked> checked_;  // checked at some earlier version, by folded name
};

} // namespace filedb::detail
