// Shared state behind the handle classes (Workspace, Database, Recordset, definitions).
//
// Ownership: a Database's state owns its SQLite connection; a workspace's state holds weak
// references to the databases opened through it; a recordset's state holds its database's state.
// Closing a database (directly or through its workspace) drops the connection, and every handle
// that still points at it then fails with ObjectClosed instead of touching freed memory.
#pragma once

#include "Catalogue.h"
#include "CatalogueCache.h"
#include "Sqlite.h"
#include "Value.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace filedb::detail {

struct RecordsetState;

struct DatabaseState;

struct WorkspaceState {
    QString name;
    bool open = true;
    bool inTransaction = false;
    std::vector<std::weak_ptr<DatabaseState>> databases;

    // A workspace that goes away with its transaction open rolls it back, so that no lock
    // outlives the workspace that took it.
    ~WorkspaceState();

    std::vector<std::shared_ptr<DatabaseState>> openDatabases();
};

struct DatabaseState {
    std::unique_ptr<Connection> connection; // null once closed
    QString path;                           // canonical path of the file
    std::weak_ptr<WorkspaceState> workspace;
    std::vector<std::weak_ptr<RecordsetState>> recordsets;
    std::uint64_t schemaGeneration = 0; // bumped by every schema change and rollback
    CatalogueCache catalogue;           // definitions read while the file is unchanged

    Connection& live(); // the connection, or ObjectClosed
    void close();
    // Records a schema change made through this connection.
    void schemaChanged();
};

// Tables held open by recordsets of this process, so that a table is not dropped under them.
namespace openTables {
void add(const QString& file, const QString& table);
void remove(const QString& file, const QString& table);
bool isOpen(const QString& file, const QString& table);
} // namespace openTables

} // namespace filedb::detail
