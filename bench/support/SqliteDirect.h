// Owned SQLite handles and the few calls the hand-written sides of the benchmarks make, written
// directly on SQLite's C API. Every function throws std::runtime_error on failure.
#pragma once

#include <QString>
#include <memory>
#include <sqlite3.h>

namespace bench {

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Opens `path` read-write (creating it only when `create` is set) with the busy timeout the
// layer uses. Throws std::runtime_error on failure, as do the functions below.
Connection openConnection(const QString& path, bool create);
Statement prepare(sqlite3* db, const char* sql);
void execute(sqlite3* db, const char* sql);
// Steps once; true when a row is available.
bool step(sqlite3* db, sqlite3_stmt* stmt);
void bindText(sqlite3_stmt* stmt, int index, const QString& text);

// The text of a result column.
QString columnText(sqlite3_stmt* stmt, int column);

} // namespace bench
