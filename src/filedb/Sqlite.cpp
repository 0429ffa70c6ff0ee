#include "Sqlite.h"

#include "LockWait.h"

#include <QFile>
#include <array>

namespace filedb::detail {

QString quoteIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

namespace {

QString fileName(sqlite3* db) {
    return db ? QString::fromUtf8(sqlite3_db_filename(db, "main")) : QString();
}

} // namespace

void throwSqlite(sqlite3* db, int rc, const QString& context, bool reading) {
    const QString message =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    const QString detail = context.isEmpty() ? message : context + QStringLiteral(": ") + message;
    const int extended = db ? sqlite3_extended_errcode(db) : rc;
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        // Another program's lock or a duplicate key is a passing state of the shared file, told
        // in the layer's own words: SQLite's ("database is locked", "UNIQUE constraint failed")
        // would reach the user's box as they stand.
        noteLockRefused();
        if (reading)
            throw DbError(
                ErrorCode::FileLocked,
                QStringLiteral("Could not read the file '%1': it is locked by another program.")
                    .arg(fileName(db)));
        throw DbError(ErrorCode::CouldNotUpdateLocked,
                      QStringLiteral("Could not update the file '%1'; currently locked by another "
                                     "program.")
                          .arg(fileName(db)));
    case SQLITE_CONSTRAINT:
        if (extended == SQLITE_CONSTRAINT_UNIQUE || extended == SQLITE_CONSTRAINT_PRIMARYKEY)
            throw DbError(ErrorCode::DuplicateKey,
                          QStringLiteral("The changes were not successful because they would "
                                         "create duplicate values in an index."));
        throw DbError(ErrorCode::Engine, detail);
    case SQLITE_NOTADB:
        throw DbError(ErrorCode::UnrecognizedFormat,
                      QStringLiteral("Unrecognized database format (%1)").arg(detail));
    case SQLITE_CORRUPT:
        throw DbError(ErrorCode::Corrupt,
                      QStringLiteral("The database is damaged (%1)").arg(detail));
    case SQLITE_READONLY:
        // SQLite's own words ("readonly database") would send the user to the file's rights.
        if (extended == SQLITE_READONLY_DBMOVED)
            throw DbError(ErrorCode::FileGone,
                          QStringLiteral("Could not write the file '%1': it was removed or "
                                         "replaced by another program.")
                              .arg(fileName(db)));
        throw DbError(ErrorCode::ReadOnly,
                      QStringLiteral("The database cannot be written (%1)").arg(detail));
    case SQLITE_CANTOPEN:
        throw DbError(ErrorCode::FileNotFound,
                      QStringLiteral("Cannot open the database (%1)").arg(detail));
    default:
        throw DbError(ErrorCode::Engine, detail);
    }
}

StatementUse::~StatementUse() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

void StatementUse::bindNull(int index) {
    sqlite3_bind_null(stmt_, index);
}
void StatementUse::bindInt64(int index, std::int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
}
void StatementUse::bindDouble(int index, double value) {
    sqlite3_bind_double(stmt_, index, value);
}

void StatementUse::bindText(int index, const QString& value) {
    // SQLite copies the text. Most texts are ASCII, whose UTF-8 is made on the stack: a run of
    // writes or moves makes no heap copy of its own first.
    const qsizetype n = value.size();
    if (n <= 512) {
        std::array<char, 512> ascii;
        qsizetype i = 0;
        for (const QChar c : value) {
            if (c.unicode() >= 0x80)
                break;
            ascii[i++] = static_cast<char>(c.unicode());
        }
        if (i == n) {
            sqlite3_bind_text(stmt_, index, ascii.data(), static_cast<int>(n), SQLITE_TRANSIENT);
            return;
        }
    }
    const QByteArray utf8 = value.toUtf8();
    sqlite3_bind_text(stmt_, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

void StatementUse::bindBlob(int index, const QByteArray& value) {
    sqlite3_bind_blob(stmt_, index, value.constData(), value.size(), SQLITE_TRANSIENT);
}

bool StatementUse::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throwSqlite(db_, rc, {}, sqlite3_stmt_readonly(stmt_) != 0);
}

void StatementUse::run() {
    while (step()) {
    }
}

QString StatementUse::text(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(stmt_, column));
}

QByteArray StatementUse::blob(int column) const {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    return QByteArray(data, sqlite3_column_bytes(stmt_, column));
}

StoredDatum StatementUse::datum(int column) const {
    // Read through the column's value: each sqlite3_column_* call takes the connection's mutex,
    // and a datum asks up to three questions. The value is read on the thread that stepped the
    // statement and before the next step, as the layer reads every column.
    return storedDatum(sqlite3_column_value(stmt_, column));
}

StoredDatum storedDatum(sqlite3_value* v) {
    StoredDatum d;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        d.storage = StorageClass::Integer;
        d.integer = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT:
        d.storage = StorageClass::Real;
        d.real = sqlite3_value_double(v);
        break;
    case SQLITE_TEXT:
        d.storage = StorageClass::Text;
        d.bytes = QByteArrayView(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                 sqlite3_value_bytes(v));
        break;
    case SQLITE_BLOB:
        d.storage = StorageClass::Blob;
        d.bytes =
            QByteArrayView(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
        break;
    default:
        break;
    }
    return d;
}

Connection::Connection(const QString& path, bool create) : path_(path) {
    // Never a URI, never created by accident: only a create request may make a new file.
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const QByteArray encoded = QFile::encodeName(path);
    const int rc = sqlite3_open_v2(encoded.constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw DbError(ErrorCode::FileNotFound,
                      QStringLiteral("Could not find file '%1' (%2)").arg(path, message));
    }
    sqlite3_extended_result_codes(db_, 1);
    // A kept change counter is good only for the write transaction it was read in.
    sqlite3_commit_hook(
        db_,
        [](void* self) {
            static_cast<Connection*>(self)->writeVersionKnown_ = false;
            return 0; // the commit goes ahead
        },
        this);
    sqlite3_rollback_hook(
        db_, [](void* self) { static_cast<Connection*>(self)->writeVersionKnown_ = false; }, this);
}

Connection::~Connection() {
    recent_ = {};
    cache_.clear();
    sqlite3_close_v2(db_);
}

StatementUse Connection::use(const QString& sql) {
    for (const RecentStatement& r : recent_) {
        if (r.stmt && r.sql.constData() == sql.constData() && r.sql.size() == sql.size())
            return StatementUse(db_, r.stmt);
    }
    auto it = cache_.find(sql);
    if (it == cache_.end()) {
        const QByteArray utf8 = sql.toUtf8();
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db_, utf8.constData(), utf8.size(),
                                          SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        if (rc != SQLITE_OK)
            throwSqlite(db_, rc, {}, true); // preparing reads the schema; it writes nothing
        it = cache_.emplace(sql, StatementPtr(raw)).first;
    }
    recent_[recentNext_] = {sql, it->second.get()};
    recentNext_ = (recentNext_ + 1) % recent_.size();
    return StatementUse(db_, it->second.get());
}

void Connection::exec(const QString& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error);
    sqlite3_free(error);
    if (rc != SQLITE_OK)
        throwSqlite(db_, rc, {});
}

void Connection::setBusyTimeout(int milliseconds) {
    lockWait_ = std::chrono::milliseconds(milliseconds);
    sqlite3_busy_handler(
        db_,
        [](void* self, int attempts) -> int {
            auto* c = static_cast<Connection*>(self);
            return waitForLock(attempts, c->lockWait_, c->waitingSince_) ? 1 : 0;
        },
        this);
}

std::int64_t Connection::dataVersion() {
    if (readScopes_ > 0 && scopeVersionKnown_)
        return scopeVersion_;
    const bool writing = sqlite3_txn_state(db_, "main") == SQLITE_TXN_WRITE;
    if (writing && writeVersionKnown_)
        return writeVersion_;
    std::int64_t version = 0;
    {
        auto q = use(QStringLiteral("PRAGMA data_version"));
        q.step();
        version = q.int64(0);
    }
    if (readScopes_ > 0) {
        scopeVersion_ = version;
        scopeVersionKnown_ = true;
    }
    if (writing) {
        writeVersion_ = version;
        writeVersionKnown_ = true;
    }
    return version;
}

bool Connection::fileMoved() {
    int moved = 0;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK)
        return false;
    return moved != 0;
}

void Connection::beginReadScope() {
    if (readScopes_ == 0) {
        // Deferred: the shared lock is taken by the first read and held to the scope's end.
        scopeOwnsTransaction_ = !inTransaction();
        if (scopeOwnsTransaction_)
            use(QStringLiteral("BEGIN")).run(); // prepared once: a scope opens on every key
        scopeVersionKnown_ = false;
    }
    ++readScopes_;
}

void Connection::endReadScope() noexcept {
    if (readScopes_ == 0 || --readScopes_ > 0)
        return;
    scopeVersionKnown_ = false;
    if (scopeOwnsTransaction_ && inTransaction()) {
        try {
            use(QStringLiteral("COMMIT")).run();
        } catch (const DbError&) {
            // A read transaction has nothing to lose: give up its lock.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    scopeOwnsTransaction_ = false;
}

Savepoint::Savepoint(Connection& connection) : connection_(connection) {
    connection_.exec(QStringLiteral("SAVEPOINT qv_operation"));
}

Savepoint::~Savepoint() {
    if (done_)
        return;
    try {
        connection_.exec(QStringLiteral("ROLLBACK TO qv_operation"));
        connection_.exec(QStringLiteral("RELEASE qv_operation"));
    } catch (const DbError&) {
        // The connection is unusable; the error that brought us here is the one to report.
    }
}

void Savepoint::release() {
    connection_.exec(QStringLiteral("RELEASE qv_operation"));
    done_ = true;
}

WriteTogether::WriteTogether(Connection& connection) : connection_(connection) {
    if (connection_.inTransaction())
        return;
    connection_.use(QStringLiteral("BEGIN IMMEDIATE")).run();
    owns_ = true;
}

WriteTogether::~WriteTogether() {
    if (owns_ && connection_.inTransaction())
        sqlite3_exec(connection_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void WriteTogether::commit() {
    if (!owns_)
        return;
    connection_.use(QStringLiteral("COMMIT")).run();
    owns_ = false;
}

} // namespace filedb::detail
