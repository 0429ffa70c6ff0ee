// What another program does to a database file, outside the data layer: SQL run the way the
// sqlite3 shell runs it, a transaction it holds open, and the file's bytes for checks that nothing
// was written.
#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3;

namespace testsupport {

// Runs `sql` on the file through its own SQLite connection; fails the test when SQLite refuses it.
void otherProgramSql(const QString& path, const char* sql);

// The whole file, or nothing when it cannot be read.
QByteArray fileBytes(const QString& path);

// Another program inside a transaction on the file for the life of the object, or until
// release(). `begin` is "BEGIN IMMEDIATE" (it holds the write lock, others still read) or
// "BEGIN EXCLUSIVE" (nobody else reads or writes). Fails the test when the lock is not granted.
class OtherProgramLock {
public:
    OtherProgramLock(const QString& path, const char* begin);
    ~OtherProgramLock();
    OtherProgramLock(const OtherProgramLock&) = delete;
    OtherProgramLock& operator=(const OtherProgramLock&) = delete;

    // Rolls the transaction back and closes the connection.
    void release();

private:
    sqlite3* db_ = nullptr;
};

} // namespace testsupport
