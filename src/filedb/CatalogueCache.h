// Table definitions read from the catalogue and checked against the file, kept for reuse while
// the file is unchanged: loading and checking one definition takes a dozen statements, and a
// caller that compares definitions reads the same tables many times over.
//
// Invariants:
//  1. A kept definition or table list is served only while the connection's PRAGMA data_version
//     (moved by every commit of any other connection) and its count of its own writes are what
//     they were when it was read. Any change by another program, or through this connection,
//     makes the next read load and check the catalogue again.
//  2. Nothing is kept or served while this connection holds a write transaction on the file: a
//     rollback takes uncommitted changes back without moving either count.
//  3. Each read is one read transaction (unless the caller's transaction or read scope already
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
    // True when kept entries may be served and new ones kept; drops entries of another version.
    bool current(Connection& connection);

    std::optional<Version> version_;
    std::optional<QStringList> names_;
    QHash<QString, TableInfo> tables_; // by name folded as COLLATE NOCASE folds it
};

} // namespace filedb::detail
