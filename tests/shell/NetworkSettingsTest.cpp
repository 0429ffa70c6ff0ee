// The network settings window: the suite-module table and the copy of a path database onto a
// missing location file, the user's number, changing the location, and adding the user to the
// network user list, also while another program writes.
#include "OtherProgram.h"
#include "ShellFixture.h"
#include "TableBuilder.h"

#include "shell/LocationFile.h"
#include "shell/frmDBPSearch.h"
#include "shell/frmNETSET.h"

#include "framework/TextBox.h"
#include "platform/LogonName.h"
#include "platform/Paths.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

using shell::frmNETSET;
using testsupport::Row;

namespace {

// Each test opens frmNETSET through openWindow and then checks it against the files beneath it.
// The helpers below open the network database or a work-folder file through the fixture's
// workspace, read or change one table, and close the database again before they return.
class NetworkSettings : public shelltest::ShellFixture {
protected:
    // The module ID and the user-name source are set before ensureLoaded, so the load sees this
    // name instead of the real logon. The default module NET is the window's own.
    std::unique_ptr<frmNETSET> openWindow(const QString& userName,
                                          const QString& moduleId = QStringLiteral("NET")) {
        auto window = std::make_unique<frmNETSET>();
        window->strModuleID = moduleId;
        window->setUserNameSource([userName] { return userName; });
        window->ensureLoaded();
        return window;
    }

    // Needed where a test sends keys or reads the focus widget. The expectation fails if the
    // window never becomes active.
    void showActive(frmNETSET& window) {
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // A path database of another module: one table `tableName` whose Path names `location`.
    void createPathDatabase(const QString& fileName, const QString& tableName,
                            const QString& location) {
        filedb::Database db = filedb::DbEngine::createDatabase(fileName);
        // OTHER is created ahead of the path table. The copy test expects both tables to survive,
        // in that order, with the path table renamed to NETPATH.
        testsupport::createTable(db, QStringLiteral("OTHER"),
                                 {{"Code", filedb::DataType::Text, 10}});
        testsupport::createTable(db, tableName, {{"Path", filedb::DataType::Text, 255}});
        // One row whose Path is `location`; the copy test reads that location back from the
        // window's label.
        testsupport::addRow(db.openRecordset(tableName), {{"Path", location}});
        db.close();
    }

    QStringList tableNames(const QString& file) {
        filedb::Database db = ws.openDatabase(file);
        const QStringList names = db.tableDefs().names();
        db.close();
        return names;
    }

    // USERTAG, UserName, REMARKS and ADMIN of the user, or nothing.
    std::optional<Row> userRow(const QString& name) {
        filedb::Database db = ws.openDatabase(networkDatabasePath());
        filedb::Recordset rs = db.openRecordset(QStringLiteral("USERLIST"));
        std::optional<Row> found;
        // Scans the whole table and compares UserName exactly, so letter case matters and a later
        // duplicate wins. The Row holds USERTAG, REMARKS and ADMIN at indices 0, 1 and 2, which
        // the add test reads by position.
        for (; !rs.eof(); rs.moveNext()) {
            if (rs.collect("UserName").toString() == name)
                found = Row{{"USERTAG", rs.collect("USERTAG")},
                            {"REMARKS", rs.collect("REMARKS")},
                            {"ADMIN", rs.collect("ADMIN")}};
        }
        db.close();
        return found;
    }

    // The users, with the rights and record locks that name them.
    void removeAllUsers() {
        filedb::Database db = ws.openDatabase(networkDatabasePath());
        // The rows that name users go before USERLIST itself. Each table is emptied by deleting
        // its first record until recordCount reaches zero.
        for (const char* table : {"USERRIGHTS", "RECORDLOCKS", "USERLIST"}) {
            filedb::Recordset rs = db.openRecordset(QString::fromLatin1(table));
            while (rs.recordCount() > 0) {
                rs.moveFirst();
                rs.deleteRecord();
            }
        }
        db.close();
    }

    long userCount() {
        filedb::Database db = ws.openDatabase(networkDatabasePath());
        const long count = db.openRecordset(QStringLiteral("USERLIST")).recordCount();
        db.close();
        return count;
    }

    // NETTAGS.USERTAG, or nothing when the table has no row.
    std::optional<int> userCounter() {
        filedb::Database db = ws.openDatabase(networkDatabasePath());
        filedb::Recordset rs = db.openRecordset(QStringLiteral("NETTAGS"));
        std::optional<int> counter;
        // An empty NETTAGS gives nullopt rather than zero. The value read by toLong is narrowed to
        // int.
        if (rs.recordCount() > 0)
            counter = rs.collect("USERTAG").toLong();
        db.close();
        return counter;
    }

    void setUserCounter(std::optional<int> counter) {
        filedb::Database db = ws.openDatabase(networkDatabasePath());
        filedb::Recordset rs = db.openRecordset(QStringLiteral("NETTAGS"));
        // Expects NETTAGS to hold a row. A nullopt deletes that first row and leaves the table
        // empty; a value overwrites its USERTAG.
        rs.moveFirst();
        if (counter) {
            rs.edit();
            rs.setCollect("USERTAG", *counter);
            rs.update();
        } else {
            rs.deleteRecord();
        }
        db.close();
    }

    QStringList visibleControls(const frmNETSET& window) {
        QStringList names;
        // isHidden reads each control's own hide flag, so this works on a window that was never
        // shown. The names of every descendant are collected, not only those of direct children.
        for (QWidget* control : window.findChildren<QWidget*>())
            if (!control->isHidden())
                names.append(control->objectName());
        return names;
    }
};

TEST_F(NetworkSettings, ShowsTheModuleTheLogonNameItsNumberAndTheLocation) {
    struct Case {
        const char* logon;
        const char* number;
    };
    // The logon name is looked up in the letter case it came in.
    for (const Case& c : {Case{"jmorrow", "2"}, Case{"JMorrow", "2"}, Case{"newcomer", "<none>"}}) {
        auto window = openWindow(QString::fromLatin1(c.logon));
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Network Settings - Quorvane"));
        EXPECT_EQ(window->lblUSERNAME->text(), QString::fromLatin1(c.logon));
        EXPECT_EQ(window->lblUSERTAG->text(), QString::fromLatin1(c.number)) << c.logon;
        EXPECT_EQ(window->lblNETPATH->text(), folder.networkFolder);
        EXPECT_TRUE(window->txtNETPATH->isHidden());
        EXPECT_TRUE(window->cmdSelectPath->isHidden());
        EXPECT_EQ(window->cmdNETPATH->text(), QStringLiteral("&Modify Network DB Location"));
        EXPECT_EQ(window->cmdAdd->text(), QStringLiteral("&Add This User to List"));
    }
}

TEST_F(NetworkSettings,
       AStoredLocationIsShownWithoutOneTrailingSeparatorAndABlankOneBecomesTheCurrentFolder) {
    struct Case {
        std::optional<QString> stored;
        QString shown;
        QString storedAfter;
    };
    const QString net = folder.networkFolder;
    // Worked cases: the network folder stored with a trailing '/' is shown without it and stays
    // stored as it was. Three blanks, or no stored value at all, both show the work folder and
    // write it back as the single stored location.
    const std::vector<Case> cases{
        {net + "/", net, net + "/"},
        {QStringLiteral("   "), folder.workFolder, folder.workFolder},
        {std::nullopt, folder.workFolder, folder.workFolder},
    };
    for (const Case& c : cases) {
        setStoredPath(c.stored);
        if (c.shown != net) // no VKTNET.MDB in the current folder
            boxes.expect(QStringLiteral("Cannot Access"));
        auto window = openWindow(QStringLiteral("jmorrow"));
        EXPECT_EQ(window->lblNETPATH->text(), c.shown);
        // storedPaths must end with exactly one entry, whatever the case started with.
        EXPECT_EQ(storedPaths(), std::vector<QString>{c.storedAfter});
    }
}

TEST_F(NetworkSettings, AMissingLocationFileIsCopiedFromTheCallingModulesPathDatabase) {
    struct Case {
        const char* moduleId;
        const char* captionEnd;
        const char* copiedFrom; // the file that is there to copy, or null
    };
    // The path table is the first three letters of the module ID plus PATH. So YGU reads a YGUPATH
    // table out of QBNPATH.MDB, and HVZ's source file is named in lower case.
    const std::vector<Case> cases{
        {"QBN", "Pellmoor", "QBNPATH.MDB"},
        {"YGU", "Lomberin", "QBNPATH.MDB"},
        {"HVZ", "Sarnfield", "hvzpath.mdb"},
    };
    for (const Case& c : cases) {
        // Each case starts without a location file, so the load has to copy one.
        removeWorkFile(QStringLiteral("NETPATH.MDB"));
        createPathDatabase(QString::fromLatin1(c.copiedFrom),
                           QString::fromLatin1(c.moduleId).left(3) + QStringLiteral("PATH"),
                           folder.networkFolder);
        auto window = openWindow(QStringLiteral("kpatel"), QString::fromLatin1(c.moduleId));
        EXPECT_EQ(window->windowTitle(),
                  QStringLiteral("Network Settings - ") + QString::fromLatin1(c.captionEnd));
        EXPECT_FALSE(window->netPathMissing());
        EXPECT_EQ(tableNames(QStringLiteral("NETPATH.MDB")),
                  (QStringList{QStringLiteral("OTHER"), QStringLiteral("NETPATH")}))
            << c.moduleId;
        EXPECT_EQ(window->lblNETPATH->text(), folder.networkFolder);
        // kpatel shows number 3, read from the network database after the copy.
        EXPECT_EQ(window->lblUSERTAG->text(), QStringLiteral("3"));
        // The window is destroyed before its source file is removed. The copied NETPATH.MDB is
        // left for the next case's removeWorkFile.
        window.reset();
        ASSERT_TRUE(QFile::remove(platform::joinPath(folder.workFolder, c.copiedFrom)));
    }
}

TEST_F(NetworkSettings, WithoutALocationFileToCopyTheWindowRefusesToChangeTheLocation) {
    removeWorkFile(QStringLiteral("NETPATH.MDB"));
    for (const char* id : {"KQF", "", "XYZ", "qbn"}) {
        auto window = openWindow(QStringLiteral("kpatel"), QString::fromLatin1(id));
        const QString end = QString::fromLatin1(id) == "KQF" ? "Vintreau" : "????";
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Network Settings - ") + end) << id;
        EXPECT_TRUE(window->netPathMissing());
        EXPECT_EQ(window->lblNETPATH->text(),
                  QStringLiteral("The Database NETPATH.mdb is Missing."));
        EXPECT_EQ(window->lblUSERTAG->text(), QString());
        boxes.expect(QStringLiteral("Cannot Continue"));
        // With the location file missing, Modify shows Cannot Continue and stays in browse mode
        // without creating NETPATH.MDB.
        window->cmdNETPATH->click();
        EXPECT_FALSE(window->editingLocation());
        EXPECT_FALSE(QFile::exists(platform::joinPath(folder.workFolder, "NETPATH.MDB")));
    }
}

TEST_F(NetworkSettings, AFailedLoadLeavesOnlyExit) {
    struct Case {
        const char* moduleId;
        std::function<void()> prepare;
    };
    // Each case expects Error Displaying Form and a window whose only visible control is cmdExit.
    const std::vector<Case> cases{
        // The window's own module copies NETPATH.MDB onto itself: there is nothing to copy.
        {"NET", [] {}},
        {"WVD", [] {}},
        // A path database without any table whose name holds "PATH".
        {"GVJ", [this] { createPathDatabase(QStringLiteral("GVJPATH.MDB"), "Locations", "/x"); }},
    };
    removeWorkFile(QStringLiteral("NETPATH.MDB"));
    for (const Case& c : cases) {
        c.prepare();
        boxes.expect(QStringLiteral("Error Displaying Form"));
        auto window = openWindow(QStringLiteral("kpatel"), QString::fromLatin1(c.moduleId));
        EXPECT_EQ(visibleControls(*window), QStringList{QStringLiteral("cmdExit")}) << c.moduleId;
        // Drops any NETPATH.MDB a failed load left behind, so the next case again starts without
        // one.
        QFile::remove(platform::joinPath(folder.workFolder, "NETPATH.MDB"));
    }
}

TEST_F(NetworkSettings, TheCopyNeverReplacesALocationFileThatIsThere) {
    createPathDatabase(QStringLiteral("QBNPATH.MDB"), "QBNPATH", "/elsewhere");
    // The location file is renamed to lower case. The copy must still find it there, throw DbError
    // and leave the stored location as the network folder.
    QFile::rename(platform::joinPath(folder.workFolder, "NETPATH.MDB"),
                  platform::joinPath(folder.workFolder, "netpath.mdb"));
    EXPECT_THROW(shell::copyPathDatabase(QStringLiteral("QBNPATH.MDB")), filedb::DbError);
    EXPECT_EQ(storedPaths(), std::vector<QString>{folder.networkFolder});
}

TEST_F(NetworkSettings, ModifyUpdatesTheLocationFileOnlyAndCancelWritesNothing) {
    auto window = openWindow(QStringLiteral("jmorrow"));
    showActive(*window);
    // The first click switches to edit mode: the label and Exit hide, the box and the picker
    // button show, and the box starts from the current location.
    window->cmdNETPATH->click();
    EXPECT_TRUE(window->editingLocation());
    EXPECT_EQ(window->cmdNETPATH->text(), QStringLiteral("&Update Location Setting"));
    EXPECT_EQ(window->cmdAdd->text(), QStringLiteral("&Cancel"));
    EXPECT_TRUE(window->lblNETPATH->isHidden());
    EXPECT_TRUE(window->cmdExit->isHidden());
    EXPECT_FALSE(window->txtNETPATH->isHidden());
    EXPECT_FALSE(window->cmdSelectPath->isHidden());
    EXPECT_EQ(window->txtNETPATH->text(), folder.networkFolder);

    // Esc belongs to the hidden Exit button: it does nothing now.
    QTest::keyClick(window->txtNETPATH, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());

    window->txtNETPATH->setText(QStringLiteral("  /typed/elsewhere  "));
    // Cancel discards the typed text; the label, the button caption and the stored location all
    // stay as they were.
    window->cmdAdd->click(); // Cancel
    EXPECT_FALSE(window->editingLocation());
    EXPECT_EQ(window->lblNETPATH->text(), folder.networkFolder);
    EXPECT_EQ(window->cmdNETPATH->text(), QStringLiteral("&Modify Network DB Location"));
    EXPECT_EQ(storedPaths(), std::vector<QString>{folder.networkFolder});

    // Stored trimmed, unchecked, with its trailing separator; the next load drops it.
    window->cmdNETPATH->click();
    window->txtNETPATH->setText(QStringLiteral("  /typed/elsewhere/  "));
    window->cmdNETPATH->click();
    EXPECT_FALSE(window->editingLocation());
    EXPECT_EQ(window->lblNETPATH->text(), QStringLiteral("/typed/elsewhere/"));
    EXPECT_FALSE(window->cmdExit->isHidden());
    EXPECT_EQ(storedPaths(), std::vector<QString>{QStringLiteral("/typed/elsewhere/")});
    // A fresh window reads the new location, reports Cannot Access for the folder that isn't
    // there, and shows it without its trailing slash.
    boxes.expect(QStringLiteral("Cannot Access"));
    EXPECT_EQ(openWindow(QStringLiteral("jmorrow"))->lblNETPATH->text(),
              QStringLiteral("/typed/elsewhere"));

    // An empty box stores an empty location; the next reader puts the current folder there.
    window->cmdNETPATH->click();
    window->txtNETPATH->clear();
    window->cmdNETPATH->click();
    // The stored list holds one empty entry, not the work folder, until a window loads again.
    EXPECT_EQ(storedPaths(), std::vector<QString>{QString()});
    boxes.expect(QStringLiteral("Cannot Access"));
    EXPECT_EQ(openWindow(QStringLiteral("jmorrow"))->lblNETPATH->text(), folder.workFolder);
    EXPECT_EQ(storedPaths(), std::vector<QString>{folder.workFolder});

    // Esc presses Exit in browse mode.
    QTest::keyClick(window->cmdExit, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(NetworkSettings, ThePickersAnswerReplacesTheBoxTextWholeAndACancelKeepsIt) {
    const QString longFolder = QStringLiteral("/") + QString(150, u'd');
    struct Case {
        QString answer;
        QString boxAfter;
    };
    auto window = openWindow(QStringLiteral("jmorrow"));
    window->cmdNETPATH->click();
    // A blank answer counts as a cancel and keeps the box text. A 151-character folder ('/' plus
    // 150 letters) replaces the box text in full, without truncation.
    for (const Case& c : {Case{" ", folder.networkFolder}, Case{longFolder, longFolder}}) {
        QString handedIn;
        // The fake picker records the text it is handed; only that text and the answer are
        // checked, and its two int arguments are ignored.
        window->setFolderPicker([&](QWidget*, const QString& current, int, int) {
            handedIn = current;
            return c.answer;
        });
        const QString before = window->txtNETPATH->text();
        window->cmdSelectPath->click();
        EXPECT_EQ(handedIn, before);
        EXPECT_EQ(window->txtNETPATH->text(), c.boxAfter);
    }
    // Update then stores the long folder as the single location.
    window->cmdNETPATH->click();
    EXPECT_EQ(storedPaths(), std::vector<QString>{longFolder});
}

TEST_F(NetworkSettings, AddingTheUserTakesTheNextNumberAndStoresTheNameInLowerCase) {
    struct Case {
        std::optional<int> counter; // NETTAGS.USERTAG before; nothing for an empty table
        int number;
        int counterAfter;
    };
    // The first two start from a network database without users.
    const std::vector<Case> cases{{std::nullopt, 1, 2}, {0, 0, 1}, {6, 6, 7}};
    removeAllUsers();
    int users = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // The second case empties the list again. The third adds beside the second case's user, so
        // the user count goes 1, 1, 2.
        if (i == 1) {
            removeAllUsers();
            users = 0;
        }
        setUserCounter(c.counter);
        // The mixed-case logons check that the name is stored and announced in lower case.
        const QString logon = QStringLiteral("New.Comer%1").arg(i);
        auto window = openWindow(logon);
        EXPECT_EQ(window->lblUSERTAG->text(), QStringLiteral("<none>"));
        boxes.expect(QStringLiteral("User List Updated"));
        window->cmdAdd->click();
        EXPECT_EQ(boxes.shown().back().text,
                  QStringLiteral("The User Name: new.comer%1\nhas been added to the list of users.")
                      .arg(i));
        EXPECT_EQ(window->lblUSERTAG->text(), QString::number(c.number));
        const std::optional<Row> row = userRow(logon.toLower());
        ASSERT_TRUE(row.has_value()) << i;
        // The new user's remarks start with the date text, and the user is not an administrator.
        EXPECT_EQ((*row)[0].second.toLong(), c.number);
        EXPECT_TRUE((*row)[1].second.toString().startsWith(QStringLiteral("Added on: ")));
        EXPECT_FALSE((*row)[2].second.toBool());
        EXPECT_EQ(userCounter(), c.counterAfter);
        EXPECT_EQ(userCount(), ++users);
    }
}

TEST_F(NetworkSettings, AddingRefusesADuplicateABlankNameAndReportsAFailedStore) {
    struct Case {
        QString logon;
        QString boxTitle;
        QString numberAfter;
    };
    // JMORROW finds jmorrow's number 2 on load but is refused as a duplicate. The empty name is
    // refused without any number being drawn.
    const std::vector<Case> cases{
        {QStringLiteral("JMORROW"), QStringLiteral("Cannot Update Record"), QStringLiteral("2")},
        {QString(), QStringLiteral("Cannot Update Record"), QStringLiteral("<none>")},
        // Longer than UserName holds: reported, and the number goes back to the counter.
        {QString(25, u'x'), QStringLiteral("Error During Processing"), QStringLiteral("<none>")},
    };
    for (const Case& c : cases) {
        // The count and the counter are taken per case, so each refusal or failure must leave both
        // untouched.
        const long users = userCount();
        const std::optional<int> counter = userCounter();
        auto window = openWindow(c.logon);
        // The window is shown active so the focus check below has meaning: after each box the
        // focus must rest on Exit.
        showActive(*window);
        boxes.expect(c.boxTitle);
        window->cmdAdd->click();
        EXPECT_EQ(window->lblUSERTAG->text(), c.numberAfter) << c.logon;
        EXPECT_EQ(userCount(), users);
        EXPECT_EQ(userCounter(), counter);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->focusWidget(), window->cmdExit);
    }
    // The first two boxes belong to the duplicate case and the empty-name case, in case order.
    EXPECT_EQ(boxes.shown()[0].text,
              QStringLiteral("Duplicate User Name Detected.\nThe User Name you have entered "
                             "already exists."));
    EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("Empty User Name Detected"));
}

// Two programs open on the same logon name: the second add finds the first's row inside its own
// write and refuses; under another program's write lock the add says the database is busy.
// Either way the name is stored once and the counter drawn once.
TEST_F(NetworkSettings, AddingWhileAnotherProgramWritesStoresTheNameOnce) {
    const long users = userCount();
    const std::optional<int> counter = userCounter();
    auto first = openWindow(QStringLiteral("newcomer"));
    auto second = openWindow(QStringLiteral("newcomer"));
    // Only the second window is shown; the first is driven while hidden.
    showActive(*second);
    {
        // The lock lasts for this block. Inside it, the second add must report the busy database
        // and store nothing.
        testsupport::OtherProgramLock lock(networkDatabasePath(), "BEGIN IMMEDIATE");
        boxes.expect(QStringLiteral("Cannot Update Record"));
        second->cmdAdd->click();
        EXPECT_TRUE(
            boxes.shown().back().text.startsWith(QStringLiteral("The network database is busy")))
            << boxes.shown().back().text;
        EXPECT_EQ(userCount(), users);
    }
    boxes.expect(QStringLiteral("User List Updated"));
    // Once the lock ends, the first window adds newcomer. The second window, opened while newcomer
    // was absent, then meets the duplicate check.
    first->cmdAdd->click();
    boxes.expect(QStringLiteral("Duplicate User Name Detected."));
    second->cmdAdd->click();
    EXPECT_EQ(userCount(), users + 1);
    // Dereferencing the counter needs NETTAGS to hold a row before the test; the counter must have
    // risen by exactly one.
    EXPECT_EQ(userCounter(), *counter + 1);
}

TEST_F(NetworkSettings, WithoutTheNetworkDatabaseTheNumberStaysEmptyAndNothingIsAdded) {
    // With the network database file gone, both the load and the add show Cannot Access, and the
    // number stays empty.
    ASSERT_TRUE(QFile::remove(networkDatabasePath()));
    boxes.expect(QStringLiteral("Cannot Access"));
    auto window = openWindow(QStringLiteral("newcomer"));
    EXPECT_EQ(window->lblUSERTAG->text(), QString());
    boxes.expect(QStringLiteral("Cannot Access"));
    window->cmdAdd->click();
    EXPECT_EQ(window->lblUSERTAG->text(), QString());
}

// The window opened at first use, when anyone may add himself; then another program made admin
// the administrator. The add holds the rule as the user list stands at the moment of the write.
TEST_F(NetworkSettings, AddingHoldsTheAdministratorRuleAsTheListStandsThen) {
    removeAllUsers();
    // The platform logon name is kpatel for the span of the test, matching the name the window was
    // given.
    const platform::LogonNameOverride logon(QStringLiteral("kpatel"));
    auto window = openWindow(QStringLiteral("kpatel"));
    // Written behind the open window's back, after its load saw an empty list.
    testsupport::otherProgramSql(networkDatabasePath(),
                                 "INSERT INTO USERLIST (USERTAG, UserName, ADMIN) "
                                 "VALUES (1, 'admin', 1)");
    boxes.expect(QStringLiteral("Access Denied."));
    // The add must re-read the list: kpatel is refused, and admin remains the single user.
    window->cmdAdd->click();
    EXPECT_EQ(boxes.shown().back().title, QStringLiteral("Cannot Update Record"));
    EXPECT_FALSE(userRow(QStringLiteral("kpatel")).has_value());
    EXPECT_EQ(userCount(), 1);
}

} // namespace
