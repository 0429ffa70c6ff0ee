// Who may open the windows that change the network database: the rule, what it does when the file
// is missing, damaged or held by another program, and the main window's notices.
#include "OtherProgram.h"
#include "ShellFixture.h"
#include "TableBuilder.h"
#include "TestWindows.h"

#include "shell/ChildWindowOpening.h"
#include "shell/frmPLKMAIN.h"
#include "toolkit/NetworkAccess.h"

#include "filedb/DbError.h"
#include "framework/frmzqNETNoAccess.h"

#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>

using toolkit::NetworkAccess;

namespace {

// One row of the rule table. label names the instantiated test, administrators become the sample's
// USERLIST entries with ADMIN set, and logonName is checked against them.
struct AccessCase {
    const char* label;
    QStringList administrators; // users of the sample whose ADMIN is set
    QString logonName;
    NetworkAccess expected;
};

// Prints only the label, so a failure names its case instead of dumping the struct's bytes.
void PrintTo(const AccessCase& c, std::ostream* os) {
    *os << c.label;
}

class AccessRule : public shelltest::ShellFixture,
                   public ::testing::WithParamInterface<AccessCase> {};

// Writes the administrators, then runs the check. Among these results, opensWindow is false only
// for NotAdministrator.
TEST_P(AccessRule, DecidesFromTheAdministratorsOfUserList) {
    const AccessCase& c = GetParam();
    setAdministrators(c.administrators);
    const NetworkAccess access = toolkit::checkNetworkAccess(networkDatabasePath(), c.logonName);
    EXPECT_EQ(access, c.expected);
    EXPECT_EQ(toolkit::opensWindow(access), c.expected != NetworkAccess::NotAdministrator);
}

// With an empty administrator list anyone gets in, even with an empty logon name. A logon of
// "ADMIN" matches "admin", so case does not matter. A name missing from the list, or an empty
// name, is refused. The name generator turns each label into the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccessRule,
    ::testing::Values(
        AccessCase{"no_administrators", {}, "kpatel", NetworkAccess::NoAdministrators},
        AccessCase{"no_administrators_no_name", {}, "", NetworkAccess::NoAdministrators},
        AccessCase{"user_is_one", {"admin", "lchen"}, "lchen", NetworkAccess::Administrator},
        AccessCase{"logon_lower_cased", {"admin"}, "ADMIN", NetworkAccess::Administrator},
        AccessCase{"user_is_none", {"admin"}, "kpatel", NetworkAccess::NotAdministrator},
        AccessCase{"unknown_user", {"admin"}, "stranger", NetworkAccess::NotAdministrator},
        AccessCase{"no_logon_name", {"admin"}, "", NetworkAccess::NotAdministrator}),
    [](const auto& info) { return std::string(info.param.label); });

class AccessRuleFiles : public shelltest::ShellFixture {};

// A blank path, the text "ERROR" and a removed file all give NoDatabase. That lets the window open
// and report the missing database itself.
TEST_F(AccessRuleFiles, NoNetworkDatabaseLetsTheWindowReportIt) {
    EXPECT_EQ(toolkit::checkNetworkAccess(QStringLiteral(" "), "kpatel"),
              NetworkAccess::NoDatabase);
    EXPECT_EQ(toolkit::checkNetworkAccess(QStringLiteral("ERROR"), "kpatel"),
              NetworkAccess::NoDatabase);
    ASSERT_TRUE(QFile::remove(networkDatabasePath()));
    EXPECT_EQ(toolkit::checkNetworkAccess(networkDatabasePath(), "kpatel"),
              NetworkAccess::NoDatabase);
}

// A file that is there but cannot be read says nothing about its administrators: refused.
TEST_F(AccessRuleFiles, ADamagedNetworkDatabaseRefuses) {
    // Overwriting the file with plain text gives Unreadable, keeps the window shut and leaves a
    // nonzero error number in the trapped error.
    QFile damaged(networkDatabasePath());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("not a database at all, just some bytes that fill the header");
    damaged.close();
    toolkit::TrappedError failure;
    const NetworkAccess access =
        toolkit::checkNetworkAccess(networkDatabasePath(), "admin", &failure);
    EXPECT_EQ(access, NetworkAccess::Unreadable);
    EXPECT_FALSE(toolkit::opensWindow(access));
    EXPECT_NE(failure.number, 0);
}

// Every network database is made with its user list: one without it is damaged, and a rule that
// cannot be read lets nobody in, the administrator that the list named included.
TEST_F(AccessRuleFiles, ANetworkDatabaseWithoutUserListRefusesEveryone) {
    // With the USERLIST table dropped, every logon, admin and empty included, gets Unreadable. The
    // trapped error carries the TableNotFound code and a description that names the table.
    filedb::Database db = ws.openDatabase(networkDatabasePath());
    db.tableDefs().remove(QStringLiteral("USERLIST"));
    db.close();
    for (const char* user : {"kpatel", "admin", ""}) {
        SCOPED_TRACE(user);
        toolkit::TrappedError failure;
        const NetworkAccess access =
            toolkit::checkNetworkAccess(networkDatabasePath(), user, &failure);
        EXPECT_EQ(access, NetworkAccess::Unreadable);
        EXPECT_FALSE(toolkit::opensWindow(access));
        EXPECT_EQ(failure.number, static_cast<int>(filedb::ErrorCode::TableNotFound));
        EXPECT_TRUE(failure.description.contains("USERLIST")) << failure.description.toStdString();
    }
}

// Another program's transaction across the check. Its write lock leaves USERLIST readable, and
// the rule decides from what it reads; its exclusive lock leaves nothing to read, and nobody is
// let in, whoever it would have been.
TEST_F(AccessRuleFiles, AnotherProgramsLockNeverLetsTheWindowOpenUnread) {
    // In each case a second connection holds its transaction open across the check. Under BEGIN
    // IMMEDIATE the rule gives its usual result. Under BEGIN EXCLUSIVE every logon gets Busy, with
    // the FileLocked code.
    struct Case {
        const char* begin;
        QStringList administrators;
        const char* logonName;
        NetworkAccess expected;
    };
    const Case cases[] = {
        {"BEGIN IMMEDIATE", {"admin"}, "kpatel", NetworkAccess::NotAdministrator},
        {"BEGIN IMMEDIATE", {"admin"}, "admin", NetworkAccess::Administrator},
        {"BEGIN IMMEDIATE", {}, "kpatel", NetworkAccess::NoAdministrators},
        {"BEGIN EXCLUSIVE", {"admin"}, "kpatel", NetworkAccess::Busy},
        {"BEGIN EXCLUSIVE", {"admin"}, "admin", NetworkAccess::Busy},
        {"BEGIN EXCLUSIVE", {}, "kpatel", NetworkAccess::Busy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.begin) + " " + c.logonName);
        setAdministrators(c.administrators);
        // The lock lasts until the end of the iteration, so it is released before the next case
        // writes its administrators.
        testsupport::OtherProgramLock lock(networkDatabasePath(), c.begin);
        toolkit::TrappedError failure;
        const NetworkAccess access =
            toolkit::checkNetworkAccess(networkDatabasePath(), c.logonName, &failure);
        EXPECT_EQ(access, c.expected);
        if (access == NetworkAccess::Busy) {
            EXPECT_FALSE(toolkit::opensWindow(access));
            EXPECT_EQ(failure.number, static_cast<int>(filedb::ErrorCode::FileLocked));
        }
    }
}

TEST_F(AccessRuleFiles, AnEmptyUserListHasNoAdministrators) {
    filedb::Database db = ws.openDatabase(networkDatabasePath());
    filedb::Recordset users = db.openRecordset(QStringLiteral("USERLIST"));
    // Deletes the current first row until recordCount reaches zero, so every user row goes
    // whatever the count was.
    while (users.recordCount() > 0) {
        users.moveFirst();
        users.deleteRecord();
    }
    users.close();
    db.close();
    EXPECT_EQ(toolkit::checkNetworkAccess(networkDatabasePath(), "kpatel"),
              NetworkAccess::NoAdministrators);
}

// --- The main window ---

class AccessCheck : public shelltest::ShellFixture {
protected:
    // The logon lambda reads the logon member at call time, so a test can change it after
    // construction. The modal hook stands in for the access-denied notice: it records the user and
    // process labels and clicks OK, and any other dialog fails its ASSERT. Five list commands are
    // replaced with test windows so open windows can be counted.
    AccessCheck() {
        main.setLogonNameSource([this] { return logon; });
        main.setModalShow([this](QDialog& dialog) {
            auto* notice = dynamic_cast<framework::frmzqNETNoAccess*>(&dialog);
            ASSERT_NE(notice, nullptr);
            noticeUser = notice->lblUSERNAME->text();
            noticeProcess = notice->lblProcess->text();
            notice->cmdOK->click();
        });
        EXPECT_FALSE(main.load().has_value());
        main.timer1()->stop(); // the splash stays: no tick can slip in on a slow machine
        main.showCentred();
        for (const char* control :
             {"miPLKURL01", "miPLKURT01", "miPLKUAI01", "miPLKMOD01", "miPLKRLKS01"})
            main.setCommandOpener(QString::fromLatin1(control),
                                  shell::openListWindow<shelltest::TestListWindow>);
    }

    int openWindows() const { return static_cast<int>(main.mdiArea()->subWindowList().size()); }

    QString logon = QStringLiteral("kpatel");
    QString noticeUser;
    QString noticeProcess;
    shell::frmPLKMAIN main;
};

TEST_F(AccessCheck, AUserWhoIsNoAdministratorSeesTheNoticeAndNoWindow) {
    main.runCommand(QStringLiteral("miPLKMOD01"));
    EXPECT_EQ(openWindows(), 0);
    EXPECT_EQ(noticeUser, QStringLiteral("kpatel"));
    // The process label is the menu item text without its "&" accelerator: "&2 - Modules" becomes
    // "2 - Modules".
    EXPECT_EQ(noticeProcess, QStringLiteral("2 - Modules"));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// The non-administrator gets a notice for each of the eight commands and no window opens. The Help
// command shows its "Option Not Ready" box and no notice.
TEST_F(AccessCheck, GuardsEveryCommandThatChangesTheNetworkDatabaseAndNoOther) {
    for (const char* control : {"miPLKURL01", "miPLKURT01", "miPLKUAI01", "miPLKMOD01", "miDBUDDU",
                                "miPLKUTL01", "miPLKRLKS01", "miNETSET"}) {
        noticeProcess.clear();
        main.runCommand(QString::fromLatin1(control));
        EXPECT_FALSE(noticeProcess.isEmpty()) << control;
    }
    EXPECT_EQ(openWindows(), 0);
    noticeProcess.clear();
    for (const char* control : {"miHelpContents"}) {
        boxes.expect(QStringLiteral("Option Not Ready"));
        main.runCommand(QString::fromLatin1(control));
    }
    EXPECT_TRUE(noticeProcess.isEmpty());
}

TEST_F(AccessCheck, AnAdministratorOpensTheWindow) {
    // "Admin" in mixed case still matches the stored administrator.
    logon = QStringLiteral("Admin");
    main.runCommand(QStringLiteral("miPLKMOD01"));
    EXPECT_EQ(openWindows(), 1);
    EXPECT_TRUE(noticeUser.isEmpty());
}

TEST_F(AccessCheck, WithoutAdministratorsAnyUserOpensTheWindow) {
    setAdministrators({});
    main.runCommand(QStringLiteral("miPLKUAI01"));
    EXPECT_EQ(openWindows(), 1);
}

// Under an exclusive lock even an administrator gets no window and no notice. A critical box
// saying the database is busy appears instead. Once the block ends the lock is released, and the
// same command opens the window.
TEST_F(AccessCheck, AnotherProgramsExclusiveLockKeepsTheWindowShutAndSaysTheDatabaseIsBusy) {
    logon = QStringLiteral("admin");
    {
        testsupport::OtherProgramLock lock(networkDatabasePath(), "BEGIN EXCLUSIVE");
        boxes.expect(QStringLiteral("Cannot Access"));
        main.runCommand(QStringLiteral("miPLKURL01"));
        EXPECT_EQ(openWindows(), 0);
        EXPECT_TRUE(noticeUser.isEmpty());
    }
    const platform::BoxRequest busy = boxes.shown().last();
    EXPECT_TRUE(busy.text.startsWith(QStringLiteral("The network database is busy"))) << busy.text;
    EXPECT_EQ(busy.icon, platform::BoxIcon::Critical);
    // Once the other program is done, the same command opens the window.
    main.runCommand(QStringLiteral("miPLKURL01"));
    EXPECT_EQ(openWindows(), 1);
}

TEST_F(AccessCheck, UnderAnotherProgramsWriteLockTheRuleStillDecides) {
    testsupport::OtherProgramLock lock(networkDatabasePath(), "BEGIN IMMEDIATE");
    main.runCommand(QStringLiteral("miPLKMOD01"));
    EXPECT_EQ(openWindows(), 0);
    EXPECT_EQ(noticeUser, QStringLiteral("kpatel"));
    // Released first, because setAdministrators then writes to the same file.
    lock.release();
    setAdministrators({});
    testsupport::OtherProgramLock again(networkDatabasePath(), "BEGIN IMMEDIATE");
    main.runCommand(QStringLiteral("miPLKMOD01"));
    EXPECT_EQ(openWindows(), 1);
}

// A damaged file shows an error box whose text begins with the form and command name. No notice
// appears and no window opens.
TEST_F(AccessCheck, ADamagedNetworkDatabaseIsReportedAndTheWindowStaysShut) {
    QFile damaged(networkDatabasePath());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("not a database at all, just some bytes that fill the header");
    damaged.close();
    boxes.expect(QStringLiteral("Error During Processing"));
    main.runCommand(QStringLiteral("miPLKUAI01"));
    EXPECT_EQ(openWindows(), 0);
    EXPECT_TRUE(noticeUser.isEmpty());
    EXPECT_TRUE(boxes.shown().last().text.startsWith(
        QStringLiteral("Error Encountered In Form: frmPLKMAIN miPLKUAI01\n")))
        << boxes.shown().last().text;
}

// A network database without its user list is damaged: the administrator named in it before is
// refused like everyone, with the box naming the table that is missing.
TEST_F(AccessCheck, ANetworkDatabaseWithoutUserListKeepsEveryWindowShutAndNamesIt) {
    {
        // The separate workspace is closed at the end of the block, so it holds nothing on the
        // file when the commands run.
        filedb::Workspace ws = testsupport::newWorkspace("wksDAMAGE");
        filedb::Database db = ws.openDatabase(networkDatabasePath());
        db.tableDefs().remove(QStringLiteral("USERLIST"));
        ws.close();
    }
    logon = QStringLiteral("admin");
    // The list and modal commands alike each report the missing table in quotes.
    for (const char* control : {"miPLKURL01", "miDBUDDU", "miNETSET"}) {
        SCOPED_TRACE(control);
        boxes.expect(QStringLiteral("Error During Processing"));
        main.runCommand(QString::fromLatin1(control));
        EXPECT_TRUE(boxes.shown().last().text.contains(QStringLiteral("'USERLIST'")))
            << boxes.shown().last().text;
    }
    EXPECT_EQ(openWindows(), 0);
    EXPECT_TRUE(noticeUser.isEmpty());
}

// A missing file lets the window open, with no notice, so that the window can report it.
TEST_F(AccessCheck, AMissingNetworkDatabaseLetsTheWindowOpenAndReportIt) {
    ASSERT_TRUE(QFile::remove(networkDatabasePath()));
    main.runCommand(QStringLiteral("miPLKURL01"));
    EXPECT_EQ(openWindows(), 1);
    EXPECT_TRUE(noticeUser.isEmpty());
}

// On its own, the notice shows its design captions, empty value labels and a twips-based size, and
// it has all seven named children. OK hides it.
TEST(AccessDeniedNotice, ShowsItsDesignTextsAndClosesOnOk) {
    framework::frmzqNETNoAccess notice;
    EXPECT_EQ(notice.windowTitle(), QStringLiteral("Access Denied"));
    EXPECT_EQ(notice.lblAccessDenied->text(), QStringLiteral("Access Denied"));
    EXPECT_EQ(notice.lblHUserName->text(), QStringLiteral("User Name: "));
    EXPECT_EQ(notice.lblHProcess->text(), QStringLiteral("Process: "));
    EXPECT_EQ(notice.lblExplain->text(),
              QStringLiteral("The above User is denied access to the above process.  For "
                             "permission to access the above process contact your network "
                             "administrator."));
    EXPECT_TRUE(notice.lblUSERNAME->text().isEmpty());
    EXPECT_TRUE(notice.lblProcess->text().isEmpty());
    EXPECT_EQ(notice.cmdOK->text(), QStringLiteral("OK"));
    EXPECT_EQ(notice.size(), platform::twipsToPixels(QSize(6435, 3285)));
    for (const char* name : {"lblAccessDenied", "lblHUserName", "lblUSERNAME", "lblHProcess",
                             "lblProcess", "lblExplain", "cmdOK"})
        EXPECT_NE(notice.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;

    notice.show();
    ASSERT_TRUE(notice.isVisible());
    notice.cmdOK->click();
    EXPECT_FALSE(notice.isVisible());
}

} // namespace
