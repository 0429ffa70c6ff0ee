// Workspaces and databases.
//
// A Workspace groups the databases opened through it and carries their transaction: BeginTrans
// starts a write transaction on every database of the workspace (and on databases opened later
// while it lasts), CommitTrans and Rollback end them all. Closing a workspace rolls back an open
// transaction and closes its databases; handles to them then fail with ObjectClosed. Workspace,
// Database and Recordset are cheap handles to shared state, so copies name the same object.
//
// A Database is one SQLite connection to one ".MDB" file. Opening never creates a file: a
// missing file, a file that is not a database of this layer, or a damaged one raises DbError and
// leaves the file untouched. A path without extension means the ".MDB" file; a bare name is
// looked for in the current folder; the file name is matched without regard to letter case.
#pragma once

#include "DataType.h"
#include "Value.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace filedb {

namespace detail {
struct WorkspaceState;
struct DatabaseState;
class Connection;
class StatementUse;
} // namespace detail

class Database;
class Recordset;
class SqlStatement;
class TableDef;
class TableDefs;

// Workspace type and recordset option values, as stored callers pass them.
constexpr int dbUseJet = 2;
constexpr int dbOpenTable = 1;
constexpr int dbSeeChanges = 512;
constexpr int dbPessimistic = 2;
constexpr int dbOptimistic = 3;
constexpr int dbForceOSFlush = 1;

// What a reader saw of a file: it moves whenever the file is written, through this connection or
// any other. Compare only versions taken from the same Database.
struct FileVersion {
    std::int64_t committed = -1;   // the connection's PRAGMA data_version
    std::uint64_t localWrites = 0; // writes made through this connection

    bool operator==(const FileVersion&) const = default;
};

class Workspace {
public:
    Workspace() = default; // a closed workspace

    QString name() const;
    bool isOpen() const;

    Database openDatabase(const QString& path);

    void beginTrans();
    void commitTrans(int options = 0);
    void rollback();
    bool inTransaction() const;

    void close();

private:
    friend class DbEngine;
    explicit Workspace(std::shared_ptr<detail::WorkspaceState> state);
    std::shared_ptr<detail::WorkspaceState> state_;
};

class Database {
public:
    Database() = default; // a closed database

    // The full path of the open file.
    QString name() const;
    bool isOpen() const;

    Recordset openRecordset(const QString& table, int type = dbOpenTable, int options = 0,
                            int lockEdit = dbOptimistic);
    // A table recordset over the named fields alone, in stored order: it reads, checks and writes
    // only those, so what another program stored in the table's other fields never refuses its
    // moves. It has no index and takes no new record (the other fields would be left Null).
    Recordset openRecordset(const QString& table, const QStringList& fields);

    TableDefs tableDefs() const;
    TableDef tableDef(const QString& name) const; // TableDefs(name)
    TableDef createTableDef(const QString& name) const;

    FileVersion fileVersion() const;

    // Reads `fields` of every record of `table` in one statement, calling `row` with their values
    // in the order asked, and never touches the table's other fields. A stored value foreign to
    // its field's type (StoredValue.h) reads as nothing instead of failing, so a decision that
    // needs only these fields is not stopped by damage elsewhere in the record; the caller decides
    // what a value it cannot read means. TableNotFound without the table, ItemNotFound without a
    // field.
    using FieldsRow = std::vector<std::optional<Value>>;
    void scanFields(const QString& table, const QStringList& fields,
                    const std::function<void(const FieldsRow& row)>& row) const;

    // When another program removed the open file or put another in its place, opens the file
    // now at the same path (its recordsets read their definitions and records from it at their
    // next step) and answers true; FileGone when no file is there. Nothing changes while the
    // connection is in a transaction or a read scope.
    bool reopenIfReplaced();

    void close();

private:
    friend class Workspace;
    friend class ReadScope;
    friend class DbEngine;
    friend class TableDefs;
    friend detail::Connection& nativeConnection(const Database& db);
    friend void replaceField(const Database&, const QString&, const QString&, DataType, int, bool,
                             const QString&, const std::function<void(SqlStatement&)>&,
                             const std::function<void()>&, QString&);
    explicit Database(std::shared_ptr<detail::DatabaseState> state);
    std::shared_ptr<detail::DatabaseState> state_;
};

// One read of a database for the statements of one user action: they share one read
// transaction, so one shared lock and one look at the file's change counter, and moves served
// from a recordset's read-ahead touch the file no more. No other program can commit while a
// scope lasts, so hold none across an event loop or a message box. Inside a workspace
// transaction the scope adds nothing but the kept change counter. Scopes nest; a closed
// database makes an empty scope.
class ReadScope {
public:
    explicit ReadScope(const Database& database);
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    std::shared_ptr<detail::DatabaseState> state_;
};

class DbEngine {
public:
    // User, password and type are accepted for the callers' sake; files are guarded by the file
    // system alone.
    static Workspace createWorkspace(const QString& name, const QString& user,
                                     const QString& password, int type = dbUseJet);

    // Creates a new, empty database file; fails when the file exists. For tools and tests.
    static Database createDatabase(const QString& path);

    // The file an OpenDatabase of `path` would open: the default ".MDB" extension applied, the
    // name found without regard to letter case. Empty when no such file exists.
    static QString resolveDatabasePath(const QString& path);

    // How long a statement waits for a lock that another connection holds before it fails:
    // two seconds unless changed. Databases opened afterwards use the new wait. A test process
    // holds every lock it meets itself, so tests make the wait short.
    static void setLockWait(std::chrono::milliseconds wait);
    static std::chrono::milliseconds lockWait();
};

} // namespace filedb
