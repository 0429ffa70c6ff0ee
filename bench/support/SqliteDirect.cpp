/*
 * Thin wrappers over SQLite's C API: each checks the result code and turns a failure into
 * std::runtime_error through fail, carrying the connection's error message. Connections and
 * statements come back in owning unique_ptrs, so they are closed or finalized when leaving scope,
 * also while an exception unwinds.
 */
#include "SqliteDirect.h"

#include <stdexcept>
#include <string>

namespace bench {

namespace {

// A null db occurs only when sqlite3_open_v2 could not allocate a handle, hence the out-of-memory
// text.
[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    throw std::runtime_error(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

} // namespace

QString columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    // The byte length is read after the text pointer, so it measures the same UTF-8 conversion.
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt, column));
}

Connection openConnection(const QString& path, bool create) {
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw, flags, nullptr);
    // Wrapped before the check so a handle returned with a failed open is still closed when fail
    // throws.
    Connection db(raw);
    if (rc != SQLITE_OK)
        fail(raw, "open " + path.toStdString());
    sqlite3_busy_timeout(raw, 2000);
    return db;
}

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be reused many times.
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK)
        fail(db, std::string("prepare ") + sql);
    return Statement(raw);
}

void execute(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(db, sql);
}

bool step(sqlite3* db, sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        fail(db, "step");
    return false;
}

void bindText(sqlite3_stmt* stmt, int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is destroyed on return.
    sqlite3_bind_text(stmt, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

} // namespace bench
