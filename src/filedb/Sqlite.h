// Owned SQLite objects: a connection, prepared statements, savepoints and transactions.
//
// Invariants:
//  1. Every sqlite3_stmt is owned by a Statement (finalised by its deleter); every sqlite3 by a
//     Connection (closed by its deleter, after its statements).
//  2. A statement is reset as soon as its caller has read what it needs (StatementUse resets in
//     its destructor), so no statement stays active between calls of the layer: an active
//     statement would hold a shared lock and block every other connection's writer.
//  3. Identifiers reach SQL only through quoteIdentifier(); values only through bindings.
//  4. Every SQLite failure becomes a DbError that carries SQLite's own message.
#pragma once

#include "DbError.h"
#include "StoredValue.h"
#include "Value.h"

#include <QString>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <unordered_map>

namespace filedb::detail {

// "name" with inner quotes doubled.
QString quoteIdentifier(const QString& name);

// Throws the DbError for an SQLite result code, with the connection's message when it has one.
// `reading` marks a statement that only reads: a lock that refuses it is a read refused, not an
// update.
[[noreturn]] void throwSqlite(sqlite3* db, int rc, const QString& context, bool reading = false);

// A function argument as stored, for reading it as a field's type.
StoredDatum storedDatum(sqlite3_value* value);

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// One use of a prepared statement: bind, step, read columns; reset and clear on destruction.
class StatementUse {
public:
    StatementUse(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    ~StatementUse();
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    void bindNull(int index);
    void bindInt64(int index, std::int64_t value);
    void bindDouble(int index, double value);
    void bindText(int index, const QString& value);
    void bindBlob(int index, const QByteArray& value);

    // Steps once; true when a row is available.
    bool step();
    // Steps until done; for statements that return no rows.
    void run();

    int columnType(int column) const { return sqlite3_column_type(stmt_, column); }
    bool isNull(int column) const { return columnType(column) == SQLITE_NULL; }
    std::int64_t int64(int column) const { return sqlite3_column_int64(stmt_, column); }
    double real(int column) const { return sqlite3_column_double(stmt_, column); }
    QString text(int column) const;
    QByteArray blob(int column) const;
    // The column as stored, for reading it as a field's type.
    StoredDatum datum(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

// An open SQLite connection with a cache of prepared statements.
class Connection {
public:
    // Opens an existing file read-write (never creating it) unless `create` is set, in which
    // case the file must not exist yet.
    Connection(const QString& path, bool create);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return db_; }
    const QString& path() const { return path_; }

    // A cached prepared statement for `sql`, ready to bind.
    StatementUse use(const QString& sql);
    // Runs SQL text with no parameters (transaction control, pragmas on our own names).
    void exec(const QString& sql);

    // How long a statement may wait for another program's lock (LockWait.h: a user action's
    // statements share one such wait).
    void setBusyTimeout(int milliseconds);
    bool inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }
    std::int64_t lastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }
    int changes() const { return sqlite3_changes(db_); }
    // Changes committed by other connections since the last call show as a new value. Inside a
    // read scope or a write transaction the value read first is kept: no other connection can
    // commit while either lasts.
    std::int64_t dataVersion();
    // The file at the connection's path is no longer the file it has open (removed, or another
    // file put in its place).
    bool fileMoved();

    // A read scope: one read transaction (unless a transaction is already open) whose statements
    // share one shared lock and one look at the file's change counter. Scopes nest.
    void beginReadScope();
    void endReadScope() noexcept;

    // Counts writes made through this connection, so recordsets on it can tell that a sibling
    // changed a table (data_version only counts other connections).
    std::uint64_t localWrites() const { return localWrites_; }
    void noteLocalWrite() { ++localWrites_; }

    // Work of several statements that may each run long (a table rebuilt, indexes dropped and
    // built) looks between them as the progress handler looks inside them: a ProgressWatch sets
    // what the look is while it lives, and the look throws to stop the work.
    void setLookBetweenStatements(std::function<void()> look) { between_ = std::move(look); }
    void lookBetweenStatements() const {
        if (between_)
            between_();
    }

private:
    std::function<void()> between_;
    sqlite3* db_ = nullptr;
    QString path_;
    std::unordered_map<QString, StatementPtr> cache_;
    // The statements used last, by the texts' storage: a walk or a run of adds uses the same few
    // kept texts again and again, and is spared hashing and comparing them whole. Holding the
    // text keeps its storage from being freed and reused for another.
    struct RecentStatement {
        QString sql;
        sqlite3_stmt* stmt = nullptr;
    };
    std::array<RecentStatement, 4> recent_;
    size_t recentNext_ = 0;
    std::uint64_t localWrites_ = 0;
    std::chrono::milliseconds lockWait_{0};
    std::chrono::steady_clock::time_point waitingSince_;
    int readScopes_ = 0;
    bool scopeOwnsTransaction_ = false;
    bool scopeVersionKnown_ = false;
    std::int64_t scopeVersion_ = 0;
    bool writeVersionKnown_ = false; // until the write transaction commits or rolls back
    std::int64_t writeVersion_ = 0;
};

// A write transaction (BEGIN IMMEDIATE) for one layer write, unless the connection is already in
// a transaction: what the write checks first and what it writes then see one state of the file.
// Rolls back unless committed.
class WriteTogether {
public:
    explicit WriteTogether(Connection& connection);
    ~WriteTogether();
    WriteTogether(const WriteTogether&) = delete;
    WriteTogether& operator=(const WriteTogether&) = delete;
    void commit();

private:
    Connection& connection_;
    bool owns_ = false;
};

// A read scope on a connection for as long as it lives: the reads of one layer operation see one
// state of the file and take its lock once. ReadScope is the same scope for callers, over a
// Database handle that they may close inside it; the layer's catalogue reads have the bare
// connection alone, alive for the whole operation.
class ReadTogether {
public:
    explicit ReadTogether(Connection& connection) : connection_(connection) {
        connection_.beginReadScope();
    }
    ~ReadTogether() { connection_.endReadScope(); }
    ReadTogether(const ReadTogether&) = delete;
    ReadTogether& operator=(const ReadTogether&) = delete;

private:
    Connection& connection_;
};

// A savepoint that rolls back unless released: makes one layer operation atomic, inside or
// outside a workspace transaction.
class Savepoint {
public:
    explicit Savepoint(Connection& connection);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    void release();

private:
    Connection& connection_;
    bool done_ = false;
};

} // namespace filedb::detail
