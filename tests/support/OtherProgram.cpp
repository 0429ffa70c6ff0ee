/*
 * Acts as another program on a SQLite file through its own raw connections, apart from the data
 * layer. It offers a one-shot SQL run, a lock object that keeps a transaction open until release
 * or destruction, and a plain read of the file's bytes.
 */
#include "OtherProgram.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace testsupport {

void otherProgramSql(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    const int opened =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    char* error = nullptr;
    // When the open fails, its result becomes rc and the exec is skipped, so the expectation
    // reports the open failure.
    const int rc = opened == SQLITE_OK ? sqlite3_exec(db, sql, nullptr, nullptr, &error) : opened;
    // Copied now, before sqlite3_free and sqlite3_close free the texts it points at.
    const std::string message = error ? error : sqlite3_errmsg(db);
    sqlite3_free(error);
    // Closed even after a failed open, because sqlite3_open_v2 can still hand back a handle.
    sqlite3_close(db);
    EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << message;
}

OtherProgramLock::OtherProgramLock(const QString& path, const char* begin) {
    EXPECT_EQ(
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr),
        SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db_, begin, nullptr, nullptr, nullptr), SQLITE_OK)
        << begin << ": " << sqlite3_errmsg(db_);
}

OtherProgramLock::~OtherProgramLock() {
    release();
}

void OtherProgramLock::release() {
    // After the first call db_ is null, so the destructor's call does nothing.
    if (!db_)
        return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // An unreadable file gives an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace testsupport
