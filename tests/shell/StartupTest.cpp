// Start-up: the required files and their boxes, and the network folder read from NETPATH.MDB.
#include "ShellFixture.h"

#include "shell/Program.h"
#include "shell/frmPLKMAIN.h"
#include "shell/frmPLKSplash.h"

#include "filedb/FileDb.h"
#include "platform/Paths.h"

#include <QFile>
#include <QTimer>

using shell::frmPLKMAIN;

namespace {

// One case of missing start-up files: each flag removes one file before load(), and the label
// becomes the name of the test.
struct MissingFiles {
    const char* label;
    bool netPath;
    bool dbPaths;
    bool userDatabase;
};

// Makes gtest print the label in failure messages instead of the struct's raw bytes.
void PrintTo(const MissingFiles& c, std::ostream* os) {
    *os << c.label;
}

class StartupFiles : public shelltest::ShellFixture,
                     public ::testing::WithParamInterface<MissingFiles> {};

// The line the box gives for one missing location file. The path is built from the current folder,
// because the sample folder is the current folder. Each line ends in a newline, so two lines
// joined give the text for two missing files.
QString missingLine(const QString& name) {
    return QStringLiteral("The database file ") + platform::currentFolder() + u'/' + name +
           QStringLiteral(" is missing.\n");
}

TEST_P(StartupFiles, EachMissingFileGivesItsBoxAndEndsTheProgram) {
    const MissingFiles missing = GetParam();
    if (missing.netPath)
        removeWorkFile(QStringLiteral("NETPATH.MDB"));
    if (missing.dbPaths)
        removeWorkFile(QStringLiteral("DBPATHS.MDB"));
    if (missing.userDatabase)
        removeLocalUserDatabase();

    QString expectedTitle;
    QString expectedText;
    // The location files are checked first. For example, in "netpath_and_user_database" only the
    // NETPATH line is expected, under "Startup Error"; the missing user database gets no box of
    // its own.
    if (missing.netPath || missing.dbPaths) {
        // One box lists every missing location file, NETPATH first; the local user database is
        // then not looked at.
        expectedTitle = QStringLiteral("Startup Error");
        if (missing.netPath)
            expectedText += missingLine(QStringLiteral("NETPATH.MDB"));
        if (missing.dbPaths)
            expectedText += missingLine(QStringLiteral("DBPATHS.MDB"));
    } else if (missing.userDatabase) {
        expectedTitle = QStringLiteral("A Required Database is Missing.");
        expectedText = QStringLiteral("This application requires the database file: "
                                      "VKTUSER.MDB.\nThe database must be in the local user "
                                      "folder: ") +
                       tmp.localUserFolder();
    }
    // The expected title is queued before load(), so the script answers that one box. When nothing
    // is queued, any box at all fails the test.
    if (!expectedTitle.isEmpty())
        boxes.expect(expectedTitle);

    frmPLKMAIN main;
    const std::optional<int> ended = main.load();

    // With every file present, load() answers no value, meaning start-up goes on: the splash
    // window stands and Timer1 runs.
    if (expectedTitle.isEmpty()) {
        EXPECT_FALSE(ended.has_value());
        EXPECT_TRUE(boxes.shown().isEmpty());
        EXPECT_NE(main.splashWindow(), nullptr);
        EXPECT_TRUE(main.timer1()->isActive());
        return;
    }
    ASSERT_EQ(boxes.shown().size(), 1);
    const platform::BoxRequest& box = boxes.shown().front();
    EXPECT_EQ(box.title, expectedTitle);
    EXPECT_EQ(box.text, expectedText);
    EXPECT_EQ(box.icon, platform::BoxIcon::Critical);
    EXPECT_EQ(box.buttons, platform::BoxButtons::Ok);
    // load() answers an exit status when start-up ends; it must not be 0.
    ASSERT_TRUE(ended.has_value());
    EXPECT_NE(*ended, 0);
    // The splash window was closed before the box, and no tick can follow.
    EXPECT_EQ(main.splashWindow(), nullptr);
    EXPECT_FALSE(main.timer1()->isActive());
    EXPECT_FALSE(main.isVisible());
}

// Seven combinations. Every case where NETPATH or DBPATHS is missing expects "Startup Error"; only
// "user_database" expects the user-database box.
INSTANTIATE_TEST_SUITE_P(Combinations, StartupFiles,
                         ::testing::Values(MissingFiles{"none", false, false, false},
                                           MissingFiles{"netpath", true, false, false},
                                           MissingFiles{"dbpaths", false, true, false},
                                           MissingFiles{"both_location_files", true, true, false},
                                           MissingFiles{"user_database", false, false, true},
                                           MissingFiles{"netpath_and_user_database", true, false,
                                                        true},
                                           MissingFiles{"all", true, true, true}),
                         [](const auto& info) { return std::string(info.param.label); });

class StartupProgram : public shelltest::ShellFixture {};

// runProgram() answers kStartupFailed straight away; if it ran the event loop instead, this test
// would never return.
TEST_F(StartupProgram, AnswersANonZeroExitStatusWithoutRunningTheEventLoop) {
    removeWorkFile(QStringLiteral("DBPATHS.MDB"));
    boxes.expect(QStringLiteral("Startup Error"));
    EXPECT_EQ(shell::runProgram(), frmPLKMAIN::kStartupFailed);
}

// The files are renamed in the current folder, and load() must still find both of them and read
// the network folder.
TEST_F(StartupProgram, FindsTheFilesWithoutRegardToLetterCase) {
    ASSERT_TRUE(QFile::rename(QStringLiteral("NETPATH.MDB"), QStringLiteral("netpath.mdb")));
    ASSERT_TRUE(QFile::rename(QStringLiteral("DBPATHS.MDB"), QStringLiteral("DbPaths.Mdb")));
    frmPLKMAIN main;
    EXPECT_FALSE(main.load().has_value());
    EXPECT_EQ(main.networkFolder(), folder.networkFolder);
}

// A location file without its table: reported, and the program goes on with no network folder.
TEST_F(StartupProgram, AFailedReadIsReportedAndTheMainWindowStillOpens) {
    removeWorkFile(QStringLiteral("NETPATH.MDB"));
    // An empty database stands where NETPATH.MDB was, with no NETPATH table in it, so the read
    // fails with TableNotFound rather than a missing file.
    filedb::DbEngine::createDatabase(QStringLiteral("NETPATH.MDB")).close();
    boxes.expect(QStringLiteral("Error Loading Quorvane"));

    frmPLKMAIN main;
    EXPECT_FALSE(main.load().has_value());

    ASSERT_EQ(boxes.shown().size(), 1);
    const platform::BoxRequest& box = boxes.shown().front();
    EXPECT_EQ(box.icon, platform::BoxIcon::Information);
    // The number in the box is the integer value of the error code. Only the text up to "Error
    // Description: " is compared, because the description that follows is left unchecked.
    const QString number = QString::number(static_cast<int>(filedb::ErrorCode::TableNotFound));
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Error Loading Quorvane.\n\nError Number:  ") +
                                    number + QStringLiteral("\n\nError Description: ")))
        << box.text;
    EXPECT_EQ(main.networkFolder(), QString());
    EXPECT_EQ(main.splashWindow(), nullptr);
    EXPECT_FALSE(main.timer1()->isActive());
    EXPECT_EQ(main.versionText(), QStringLiteral("Version 1.1.1"));
}

// --- The network folder ---

struct StoredPathCase {
    // Each case either sets the single row's Path, or deletes every row when noRow is set.
    const char* label;
    std::optional<QString> stored; // nullopt: Null
    bool noRow;
    QString folder;      // "." stands for the current working folder
    QString storedAfter; // likewise
};

void PrintTo(const StoredPathCase& c, std::ostream* os) {
    *os << c.label;
}

class NetworkFolderRule : public shelltest::ShellFixture,
                          public ::testing::WithParamInterface<StoredPathCase> {};

TEST_P(NetworkFolderRule, GivesTheFolderAndKeepsOrFillsTheStoredValue) {
    const StoredPathCase& c = GetParam();
    if (c.noRow)
        deleteStoredPathRows();
    else
        setStoredPath(c.stored);
    // "." stands for the current folder, which is a new temporary folder on each run, so it is
    // resolved here, at run time.
    const auto resolve = [](const QString& text) {
        return text == u"." ? platform::currentFolder() : text;
    };

    frmPLKMAIN main;
    ASSERT_FALSE(main.load().has_value());

    EXPECT_EQ(main.networkFolder(), resolve(c.folder));
    // After load() exactly one row is left. For Null, empty, blank-only text or no row at all,
    // that row holds the current folder; any other value is kept exactly as it was stored.
    EXPECT_EQ(storedPaths(), std::vector<QString>{resolve(c.storedAfter)});
}

// Blanks around the stored text are trimmed and one trailing separator is dropped from the folder.
// For example, "/srv/net//" gives "/srv/net/", because only one separator goes, and "/" stays "/".
// A trailing backslash is dropped the same way.
INSTANTIATE_TEST_SUITE_P(
    Values, NetworkFolderRule,
    ::testing::Values(
        StoredPathCase{"null", std::nullopt, false, ".", "."},
        StoredPathCase{"empty", QString(), false, ".", "."},
        StoredPathCase{"blanks", QStringLiteral("   "), false, ".", "."},
        StoredPathCase{"no_row", std::nullopt, true, ".", "."},
        StoredPathCase{"plain", QStringLiteral("/srv/net"), false, "/srv/net", "/srv/net"},
        StoredPathCase{"one_trailing", QStringLiteral("/srv/net/"), false, "/srv/net", "/srv/net/"},
        StoredPathCase{"two_trailing", QStringLiteral("/srv/net//"), false, "/srv/net/",
                       "/srv/net//"},
        StoredPathCase{"stored_backslash", QStringLiteral("\\\\server\\net\\"), false,
                       "\\\\server\\net", "\\\\server\\net\\"},
        StoredPathCase{"surrounding_blanks", QStringLiteral("  /srv/net  "), false, "/srv/net",
                       "  /srv/net  "},
        StoredPathCase{"blanks_and_trailing", QStringLiteral(" /srv/net/ "), false, "/srv/net",
                       " /srv/net/ "},
        StoredPathCase{"root", QStringLiteral("/"), false, "/", "/"}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
