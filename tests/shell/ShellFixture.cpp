/*
 * Builds a fresh sample working folder for each test and gives the helpers that read and change
 * its databases. The members are initialised in the order the header declares them, so the
 * temporary folder exists before the sample is built in it, and the box script is in place before
 * any program code runs. Every box the script did not expect becomes a test failure through
 * ADD_FAILURE. Each helper opens its database through the one shared workspace, works on one table
 * and closes it again, so nothing stays open between calls; the destructor closes the workspace
 * last.
 */
#include "ShellFixture.h"

#include "platform/Paths.h"

#include <QFile>

// Lets gtest stream a QString into failure messages by converting it to a std::string first.
std::ostream& operator<<(std::ostream& os, const QString& s) {
    return os << s.toStdString();
}

namespace shelltest {

// The folder is built from tmp.path(), which works only because tmp is declared before folder in
// the header: members are constructed in declaration order, whatever order this list gives.
ShellFixture::ShellFixture()
    : folder(sample::buildWorkingFolder(tmp.path())),
      boxes([](const QString& problem) { ADD_FAILURE() << problem.toStdString(); }),
      ws(filedb::DbEngine::createWorkspace(QStringLiteral("wksTEST"), QStringLiteral("admin"),
                                           QString())) {}

ShellFixture::~ShellFixture() {
    ws.close();
}

void ShellFixture::removeWorkFile(const QString& name) {
    ASSERT_TRUE(QFile::remove(platform::joinPath(folder.workFolder, name))) << name;
}

void ShellFixture::removeLocalUserDatabase() {
    ASSERT_TRUE(QFile::remove(platform::joinPath(folder.localUserFolder, "VKTUSER.MDB")));
}

// Edits the row the recordset is on when it opens, the first one; the header says NETPATH is
// expected to have a single row.
void ShellFixture::setStoredPath(const std::optional<QString>& path) {
    filedb::Database db = ws.openDatabase(QStringLiteral("NETPATH.MDB"));
    filedb::Recordset rs = db.openRecordset(QStringLiteral("NETPATH"));
    rs.edit();
    rs.setCollect(QStringLiteral("Path"), path ? filedb::Value(*path) : filedb::Value::null());
    rs.update();
    rs.close();
    db.close();
}

void ShellFixture::deleteStoredPathRows() {
    filedb::Database db = ws.openDatabase(QStringLiteral("NETPATH.MDB"));
    filedb::Recordset rs = db.openRecordset(QStringLiteral("NETPATH"));
    // Each pass goes back to the first row and deletes it, so the loop never steps on from a row
    // it has just deleted; it stops when recordCount() reaches 0.
    while (rs.recordCount() > 0) {
        rs.moveFirst();
        rs.deleteRecord();
    }
    rs.close();
    db.close();
}

std::vector<QString> ShellFixture::storedPaths() {
    std::vector<QString> paths;
    filedb::Database db = ws.openDatabase(QStringLiteral("NETPATH.MDB"));
    filedb::Recordset rs = db.openRecordset(QStringLiteral("NETPATH"));
    for (; !rs.eof(); rs.moveNext()) {
        const filedb::Value path = rs.collect(QStringLiteral("Path"));
        // A Null Path is turned into "<null>" so that a test can tell it apart from an empty text.
        paths.push_back(path.isNull() ? QStringLiteral("<null>") : path.toString());
    }
    rs.close();
    db.close();
    return paths;
}

// Every row is written, so a user who is not listed is set to false rather than left as it was;
// the names must match exactly.
void ShellFixture::setAdministrators(const QStringList& userNames) {
    filedb::Database db = ws.openDatabase(networkDatabasePath());
    filedb::Recordset rs = db.openRecordset(QStringLiteral("USERLIST"));
    for (; !rs.eof(); rs.moveNext()) {
        const QString name = rs.collect(QStringLiteral("UserName")).toString();
        rs.edit();
        rs.setCollect(QStringLiteral("ADMIN"), userNames.contains(name));
        rs.update();
    }
    rs.close();
    db.close();
}

QString ShellFixture::networkDatabasePath() const {
    return platform::joinPath(folder.networkFolder, QStringLiteral("VKTNET.MDB"));
}

} // namespace shelltest
