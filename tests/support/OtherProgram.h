// What another program does to a database file, outside the data layer: SQL run the way the
// sqlite3 shell runs it, and the file's bytes for checks that nothing was written.
#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {

// Runs `sql` on the file through its own SQLite connection; fails the test when SQLite refuses it.
void otherProgramSql(const QString& path, const char* sql);

// The whole file, or nothing when it cannot be read.
QByteArray fileBytes(const QString& path);

} // namespace testsupport
