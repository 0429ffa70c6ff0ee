/*
 * Keeps workspaces and the database files opened in them, and runs one transaction across all of a
 * workspace's open databases. Workspace, Database and ReadScope are handles over a shared
 * WorkspaceState or DatabaseState. A workspace holds its databases only through weak pointers, so
 * one whose handles are all gone drops out of openDatabases. openState is where every connection
 * here is made: it applies the process-wide lock wait, creates or checks the catalogue, and sets
 * the journal and sync modes. beginTrans, a database opened mid-transaction, commitTrans and
 * rollback each issue SQL on every live connection and keep inTransaction in step.
 */
#include "Workspace.h"

#include "DbError.h"
#include "Recordset.h"
#include "State.h"

#include "platform/Paths.h"

#include <QFileInfo>
#include <atomic>

namespace filedb {

using detail::DatabaseState;
using detail::WorkspaceState;

namespace detail {

WorkspaceState::~WorkspaceState() {
    // Only a workspace destroyed inside a transaction has anything to undo. Each database is
    // rolled back on its own, so one that fails does not stop the rest.
    if (!inTransaction)
        return;
    for (const auto& db : openDatabases()) {
        try {
            if (db->connection->inTransaction())
                db->connection->exec(QStringLiteral("ROLLBACK"));
            db->schemaChanged();
        } catch (const DbError&) {
            // Nothing to report to: the connection will roll back when it closes.
        }
    }
}

std::vector<std::shared_ptr<DatabaseState>> WorkspaceState::openDatabases() {
    std::vector<std::shared_ptr<DatabaseState>> live;
    // Entries whose handles are gone, or whose connection was closed, are skipped; the list itself
    // is cleared only by close().
    for (const auto& weak : databases) {
        if (auto db = weak.lock(); db && db->connection)
            live.push_back(db);
    }
    return live;
}

Connection& DatabaseState::live() {
    // Every use of a connection through live() turns a closed database into ObjectClosed instead
    // of a null dereference.
    if (!connection)
        throw DbError(ErrorCode::ObjectClosed,
                      QStringLiteral("Object invalid or no longer set: the database is closed."));
    return *connection;
}

void DatabaseState::schemaChanged() {
    // The generation is bumped even on a closed database; only the connection call needs a
    // connection.
    ++schemaGeneration;
    if (connection) {
        connection->noteLocalWrite();
    }
}

} // namespace detail

namespace {

[[noreturn]] void throwClosedWorkspace() {
    throw DbError(ErrorCode::ObjectClosed,
                  QStringLiteral("Object invalid or no longer set: the workspace is closed."));
}

// Windows-style separators from stored configuration become "/"; a name without extension means
// the ".MDB" file.
QString withDefaultExtension(QString path) {
    // C:\Data\Sales becomes C:/Data/Sales.MDB. Only the last segment is checked, so a dot in a
    // folder name does not count, and a path ending in / is left as it is.
    path.replace(u'\\', u'/');
    const QString fileName = path.section(u'/', -1);
    if (!fileName.isEmpty() && !fileName.contains(u'.'))
        path += QStringLiteral(".MDB");
    return path;
}

// Read each time a connection is opened, so a new wait applies only to files opened afterwards,
// including those reopened by reopenIfReplaced.
std::atomic<int> lockWaitMs{2000};

std::shared_ptr<DatabaseState> openState(const QString& path, bool create) {
    auto state = std::make_shared<DatabaseState>();
    state->connection = std::make_unique<detail::Connection>(path, create);
    detail::Connection& c = *state->connection;
    c.setBusyTimeout(lockWaitMs.load());
    if (create) {
        // A new file gets its catalogue. For an existing file the catalogue is verified, and only
        // a Missing mark is written back.
        detail::catalogue::initialise(c);
    } else if (detail::catalogue::verify(c) == detail::catalogue::Mark::Missing) {
        // Marking the file is no reason to wait for another program's lock.
        c.setBusyTimeout(0);
        detail::catalogue::restoreMark(c);
        // The usual wait is restored for every later statement on this connection.
        c.setBusyTimeout(lockWaitMs.load());
    }
    // A rollback journal, never WAL: the network folder may be on a network file system.
    {
        QString mode;
        {
            auto q = c.use(QStringLiteral("PRAGMA journal_mode"));
            if (q.step())
                mode = q.text(0);
        }
        if (mode.compare(u"delete", Qt::CaseInsensitive) != 0)
            c.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
    }
    // This is a per-connection setting, so every open repeats it.
    c.exec(QStringLiteral("PRAGMA synchronous = FULL"));
    // The canonical path is what name() returns and what reopenIfReplaced resolves again.
    state->path = QFileInfo(path).canonicalFilePath();
    return state;
}

} // namespace

// ---- Workspace ----

Workspace::Workspace(std::shared_ptr<WorkspaceState> state) : state_(std::move(state)) {}

QString Workspace::name() const {
    return state_ ? state_->name : QString();
}

bool Workspace::isOpen() const {
    return state_ && state_->open;
}

Database Workspace::openDatabase(const QString& path) {
    if (!isOpen())
        throwClosedWorkspace();
    // The file is looked up ignoring case and with the default extension, and the error quotes the
    // path in that form.
    const QString resolved = DbEngine::resolveDatabasePath(path);
    if (resolved.isEmpty())
        throw DbError(ErrorCode::FileNotFound,
                      QStringLiteral("Could not find file '%1'.").arg(withDefaultExtension(path)));
    auto db = openState(resolved, false);
    db->workspace = state_;
    // A file opened during a transaction joins it, so the workspace's commit or rollback covers
    // it. If BEGIN fails, the state is dropped before it is registered.
    if (state_->inTransaction)
        db->live().exec(QStringLiteral("BEGIN IMMEDIATE"));
    state_->databases.push_back(db);
    return Database(db);
}

void Workspace::beginTrans() {
    if (!isOpen())
        throwClosedWorkspace();
    if (state_->inTransaction)
        throw DbError(ErrorCode::TransactionState,
                      QStringLiteral("A transaction is already in progress in workspace '%1'.")
                          .arg(state_->name));
    const auto dbs = state_->openDatabases();
    std::vector<std::shared_ptr<DatabaseState>> begun;
    try {
        for (const auto& db : dbs) {
            // BEGIN IMMEDIATE takes the write lock now, so a file another program holds fails
            // here, after the lock wait, rather than at the first write.
            db->live().exec(QStringLiteral("BEGIN IMMEDIATE"));
            begun.push_back(db);
        }
    } catch (const DbError&) {
        // Databases already begun are rolled back, so a failed beginTrans leaves none of them
        // inside a transaction.
        for (const auto& db : begun)
            db->live().exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    // Set only after every database has begun.
    state_->inTransaction = true;
}

void Workspace::commitTrans(int /*options: every commit is flushed to disk*/) {
    if (!isOpen())
        throwClosedWorkspace();
    if (!state_->inTransaction)
        throw DbError(
            ErrorCode::TransactionState,
            QStringLiteral("Commit without a transaction in workspace '%1'.").arg(state_->name));
    for (const auto& db : state_->openDatabases()) {
        // A COMMIT that throws leaves inTransaction set, so a later rollback still reaches the
        // databases not yet committed.
        if (db->live().inTransaction())
            db->live().exec(QStringLiteral("COMMIT"));
    }
    state_->inTransaction = false;
}

void Workspace::rollback() {
    if (!isOpen())
        throwClosedWorkspace();
    if (!state_->inTransaction)
        throw DbError(
            ErrorCode::TransactionState,
            QStringLiteral("Rollback without a transaction in workspace '%1'.").arg(state_->name));
    // Cleared before the loop, so if a ROLLBACK throws, the workspace is already out of its
    // transaction.
    state_->inTransaction = false;
    for (const auto& db : state_->openDatabases()) {
        if (db->live().inTransaction())
            db->live().exec(QStringLiteral("ROLLBACK"));
        db->schemaChanged(); // definitions and rows may both have gone back
    }
}

bool Workspace::inTransaction() const {
    return state_ && state_->inTransaction;
}

void Workspace::close() {
    if (!state_ || !state_->open)
        return;
    // Closing a connection rolls back what it has not committed.
    for (const auto& db : state_->openDatabases())
        db->close();
    // With the flag cleared, the WorkspaceState destructor finds nothing to roll back; Database
    // handles the caller still holds report the database as closed.
    state_->inTransaction = false;
    state_->open = false;
    state_->databases.clear();
}

// ---- Database ----

Database::Database(std::shared_ptr<DatabaseState> state) : state_(std::move(state)) {}

QString Database::name() const {
    return state_ ? state_->path : QString();
}

bool Database::isOpen() const {
    return state_ && state_->connection;
}

void Database::close() {
    if (state_)
        state_->close();
}

FileVersion Database::fileVersion() const {
    if (!state_)
        throw DbError(ErrorCode::ObjectClosed,
                      QStringLiteral("Object invalid or no longer set: the database is not open."));
    // Both figures come from the live connection; a closed database raises ObjectClosed.
    detail::Connection& c = state_->live();
    return {c.dataVersion(), c.localWrites()};
}

bool Database::reopenIfReplaced() {
    if (!state_)
        throw DbError(ErrorCode::ObjectClosed,
                      QStringLiteral("Object invalid or no longer set: the database is not open."));
    detail::Connection& c = state_->live();
    // The file is never swapped during a transaction, nor when the connection reports that it has
    // not moved.
    if (c.inTransaction() || !c.fileMoved())
        return false;
    const QString resolved = DbEngine::resolveDatabasePath(state_->path);
    if (resolved.isEmpty())
        throw DbError(ErrorCode::FileGone,
                      QStringLiteral("Could not read the file '%1': it was removed or replaced by "
                                     "another program.")
                          .arg(state_->path));
    // If this open throws, the old connection is still in place.
    auto fresh = openState(resolved, false);
    // Only the connection is moved into the existing state, so every Database handle sharing it
    // reads the new file. The old connection is destroyed by the assignment, and the catalogue
    // cache is emptied.
    state_->connection = std::move(fresh->connection);
    state_->catalogue = detail::CatalogueCache();
    state_->schemaChanged(); // every recordset reads its definition again, from the new file
    return true;
}

// ---- ReadScope ----

ReadScope::ReadScope(const Database& database) {
    // A closed database gives an empty scope whose destructor does nothing.
    if (!database.isOpen())
        return;
    database.state_->connection->beginReadScope();
    state_ = database.state_;
}

ReadScope::~ReadScope() {
    // The connection is checked again because the database may have been closed inside the scope.
    if (state_ && state_->connection)
        state_->connection->endReadScope();
}

// ---- DbEngine ----

Workspace DbEngine::createWorkspace(const QString& name, const QString&, const QString&, int) {
    // The other arguments are accepted and ignored.
    auto state = std::make_shared<WorkspaceState>();
    state->name = name;
    return Workspace(state);
}

Database DbEngine::createDatabase(const QString& path) {
    const QString target = withDefaultExtension(path);
    // An existing file matched ignoring case, such as sales.mdb for SALES.MDB, is refused rather
    // than opened.
    if (!platform::findIgnoringCase(target).isEmpty())
        throw DbError(ErrorCode::DatabaseExists,
                      QStringLiteral("Database '%1' already exists.").arg(target));
    // Outside any workspace: a new file takes part in no transaction.
    return Database(openState(target, true));
}

QString DbEngine::resolveDatabasePath(const QString& path) {
    // A blank path, like a directory or a path with no match below, resolves to an empty string,
    // which callers take as not found.
    if (path.trimmed().isEmpty())
        return {};
    const QString found = platform::findIgnoringCase(withDefaultExtension(path));
    if (found.isEmpty() || !QFileInfo(found).isFile())
        return {};
    return found;
}

void DbEngine::setLockWait(std::chrono::milliseconds wait) {
    // The count is narrowed to int when stored.
    lockWaitMs.store(static_cast<int>(wait.count()));
}

std::chrono::milliseconds DbEngine::lockWait() {
    return std::chrono::milliseconds(lockWaitMs.load());
}

} // namespace filedb
