// The network database path: the location file's road, the folder argument, the current
// folder, nothing anywhere, quiet mode, and a location file that cannot be read.
#include "toolkit/NetworkPath.h"
#include "ToolkitTest.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace {

using filedb::DataType;
using filedb::Value;
using namespace toolkittest;

// Each test runs with the fixture's folder as the current folder, as the answers built from
// folder.path() show, so the bare names NETPATH.MDB and VKTNET.MDB land there. net and empty are
// two subfolders, and only net ever receives a database.
class NetworkPathTest : public ToolkitTest {
protected:
    NetworkPathTest() {
        QDir().mkpath("net");
        QDir().mkpath("empty");
        netFolder = folder.file("net");
        emptyFolder = folder.file("empty");
    }

    // Creates an empty database at path and closes it at once, so only the file's existence
    // matters to zqNetPath.
    static void makeDatabase(const QString& path) {
        filedb::DbEngine::createDatabase(path).close();
    }

    // NETPATH.MDB in the current folder, with one record holding `path` unless it is Empty.
    static void makeLocationFile(const Value& path) {
        filedb::Database db = filedb::DbEngine::createDatabase("NETPATH.MDB");
        createTable(db, "NETPATH", {{"Path", DataType::Text, 255}});
        // An Empty value leaves the table with no record at all, which differs from a record whose
        // Path is Null; the two tests that use them show the difference.
        if (!path.isEmpty())
            addRows(db.openRecordset("NETPATH"), {{{"Path", path}}});
        db.close();
    }

    // Reads back every stored Path through a fresh workspace, to see what zqNetPath wrote into the
    // location file.
    static QStringList storedPaths() {
        filedb::Workspace ws = newWorkspace();
        const QStringList paths =
            column(ws.openDatabase("NETPATH.MDB").openRecordset("NETPATH"), "Path");
        ws.close();
        return paths;
    }

    // Checks the last box shown; shownPath is the full path zqNetPath looked for, or empty when
    // nothing pointed anywhere.
    void expectCannotAccess(const QString& shownPath) {
        const platform::BoxRequest box = boxes.last();
        EXPECT_EQ(box.title, "Cannot Access");
        EXPECT_EQ(box.icon, platform::BoxIcon::Critical);
        EXPECT_EQ(box.text, "Cannot Find the Database: " + shownPath +
                                "\n\nFind the correct location for VKTNET.mdb and update your "
                                "Network Database Location setting.");
    }

    QString netFolder;
    QString emptyFolder;
};

TEST_F(NetworkPathTest, TheLocationFileNamesTheFolderWithoutADoubledSeparator) {
    makeDatabase(netFolder + "/VKTNET.MDB");
    makeLocationFile(Value(netFolder + "/"));
    // The stored "net/" plus the file name gives one separator only, and the folder argument, the
    // empty subfolder, is not consulted.
    EXPECT_EQ(toolkit::zqNetPath(emptyFolder, false), netFolder + "/VKTNET.MDB");
}

TEST_F(NetworkPathTest, AStoredWindowsSeparatorIsReadAsASlash) {
    makeDatabase(netFolder + "/VKTNET.MDB");
    makeLocationFile(Value(netFolder + "\\"));
    EXPECT_EQ(toolkit::zqNetPath(" ", false), netFolder + "/VKTNET.MDB");
}

TEST_F(NetworkPathTest, AnEmptyLocationTableGetsTheCurrentFolder) {
    makeDatabase("VKTNET.MDB");
    makeLocationFile(Value());
    // With no record, the current folder becomes the answer as an absolute path and is also
    // written back as the stored location.
    EXPECT_EQ(toolkit::zqNetPath(emptyFolder, false), folder.path() + "/VKTNET.MDB");
    EXPECT_EQ(storedPaths(), QStringList({folder.path()}));
}

TEST_F(NetworkPathTest, ABlankStoredPathIsReplacedByTheCurrentFolder) {
    makeDatabase("VKTNET.MDB");
    makeLocationFile(Value::null());
    EXPECT_EQ(toolkit::zqNetPath(" ", false), folder.path() + "/VKTNET.MDB");
    EXPECT_EQ(storedPaths(), QStringList({folder.path()}));
}

TEST_F(NetworkPathTest, TheLocationFileWinsOverTheFolderArgument) {
    makeDatabase(netFolder + "/VKTNET.MDB");
    makeLocationFile(Value(emptyFolder));
    boxes.expect("Cannot Access");
    // The stored folder holds no database, so the call fails even though the folder argument holds
    // one; not being quiet, it shows the box and answers "ERROR".
    EXPECT_EQ(toolkit::zqNetPath(netFolder, false), "ERROR");
    expectCannotAccess(emptyFolder + "/VKTNET.MDB");
    EXPECT_EQ(toolkit::zqNetPath(netFolder, true), " ");
}

TEST_F(NetworkPathTest, WithoutALocationFileTheFolderArgumentThenTheCurrentFolder) {
    makeDatabase(netFolder + "/vktnet.mdb");
    // The file was created as vktnet.mdb, yet the answer spells the name in capitals; a trailing
    // backslash on the argument gives the same answer.
    EXPECT_EQ(toolkit::zqNetPath(netFolder, false), netFolder + "/VKTNET.MDB");
    EXPECT_EQ(toolkit::zqNetPath(netFolder + "\\", false), netFolder + "/VKTNET.MDB");

    makeDatabase("VKTNET.MDB");
    // With the database only in the current folder the answer is the bare relative name, unlike
    // the absolute path given when the location table is empty.
    EXPECT_EQ(toolkit::zqNetPath(emptyFolder, false), "VKTNET.MDB");
    EXPECT_EQ(toolkit::zqNetPath(" ", false), "VKTNET.MDB");
}

TEST_F(NetworkPathTest, NoDatabaseAnywhereShowsTheBoxUnlessQuiet) {
    boxes.expect("Cannot Access");
    EXPECT_EQ(toolkit::zqNetPath(emptyFolder, false), "ERROR");
    expectCannotAccess("");
    EXPECT_EQ(toolkit::zqNetPath(emptyFolder, true), " ");
    // Only the first, non-quiet call showed a box.
    EXPECT_EQ(boxes.shown().size(), 1);
}

TEST_F(NetworkPathTest, AnUnreadableLocationFileIsAProcessingError) {
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a damaged file",
         [] {
             QFile file("NETPATH.MDB");
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("this is no database at all, just some text in the file.");
         }},
        {"a file without its table",
         [] { filedb::DbEngine::createDatabase("NETPATH.MDB").close(); }},
    };
    for (const auto& c : cases) {
        // Removing the file first lets each case start from no location file.
        QFile::remove("NETPATH.MDB");
        c.make();
        // Unlike a missing database, an unreadable location file shows the processing box and
        // answers "ERROR" in quiet mode as well.
        for (const bool quiet : {false, true}) {
            boxes.expect("Error During Processing");
            EXPECT_EQ(toolkit::zqNetPath(netFolder, quiet), "ERROR") << c.what;
            // The box text has three lines: the form line, an "Error: " line and a third line that
            // is not empty.
            const QStringList lines = boxes.last().text.split('\n');
            ASSERT_EQ(lines.size(), 3) << c.what;
            EXPECT_EQ(lines[0], "Error Encountered In Form: zqNetPath ");
            EXPECT_TRUE(lines[1].startsWith("Error: ")) << lines[1].toStdString();
            EXPECT_FALSE(lines[2].isEmpty());
        }
    }
}

} // namespace
