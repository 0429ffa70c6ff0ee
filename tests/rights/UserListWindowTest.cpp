// The user list window: names stored lower-cased and unique (also when another program adds the
// same name at the same moment), the administrator option, the access rule held inside every
// write, the user number from the counter (0 when its column has no value), the delete cascade
// over the user's rights, the rights command, and a network folder without its database.
#include "RacingWindow.h"
#include "RightsFixture.h"
#include "ScriptedBoxes.h"
#include "WidgetDriver.h"

#include "framework/TextBox.h"
#include "platform/Twips.h"
#include "rights/frmPLKURL01.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>

using platform::BoxAnswer;
using rights::frmPLKURL01;
using rightstest::RightsFixture;
using testsupport::click;
using testsupport::control;
using testsupport::focusName;
using testsupport::press;
using testsupport::ScriptedBoxes;
using testsupport::type;

namespace {

const QStringList kUserFields{QStringLiteral("USERTAG"), QStringLiteral("UserName"),
                              QStringLiteral("REMARKS"), QStringLiteral("ADMIN")};

class UserListWindowTest : public ::testing::Test {
protected:
    ~UserListWindowTest() override {
        if (window)
            delete window.data();
    }
    void addUser(int tag, const char* name, bool admin) {
        fixture.addRow(
            QStringLiteral("USERLIST"),
            {{"USERTAG", tag}, {"UserName", name}, {"REMARKS", "Remarks"}, {"ADMIN", admin}});
    }
    void addRight(int user, int item) {
        fixture.addRow(QStringLiteral("USERRIGHTS"),
                       {{"USERTAG", user}, {"UAITAG", item}, {"ALLOWED", true}});
    }
    template <class Window = frmPLKURL01> Window* open() {
        auto* opened = new Window;
        window = opened;
        window->setLogonNameSource([this] { return logon; });
        window->strPathText = fixture.folder();
        window->lngMAINHeight = 9000;
        window->lngMAINWidth = 12000;
        window->load();
        testsupport::showActive(window);
        return opened;
    }
    QString row(int r) {
        auto& list = window->list();
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << list.caption(r, c).trimmed();
        return (list.isRowHighlighted(r) ? QStringLiteral("*") : QString()) + cells.join(u'|');
    }
    QPushButton* button(const char* name) {
        return control<QPushButton>(window, QString::fromLatin1(name));
    }
    QStringList users() {
        return fixture.rows(QStringLiteral("USERLIST"), QStringLiteral("USERNAME"), kUserFields);
    }
    void addThroughWindow(const QString& name, const QString& admin) {
        press(Qt::Key_A);
        window->txtUSERNAME()->setText(name);
        window->txtADMIN()->setText(admin);
        click(button("cmdUpdate"));
    }

    ScriptedBoxes boxes;
    RightsFixture fixture;
    QPointer<frmPLKURL01> window;
    QString logon = QStringLiteral("admin"); // the logon name every write is checked for
};

TEST_F(UserListWindowTest, ListsTheUsersInNameOrder) {
    addUser(2, "kpatel", false);
    addUser(40000, "admin", true);
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("User List (Assign User Rights)"));
    EXPECT_EQ(window->size(), platform::twipsToPixels(QSize(9420, 3405)));
    EXPECT_EQ(row(0), QStringLiteral("*40000|admin|Remarks|Yes"));
    EXPECT_EQ(row(1), QStringLiteral("2|kpatel|Remarks|No"));
    EXPECT_EQ(row(2), QStringLiteral("||End of List.|"));
    testsupport::shoot(window, QStringLiteral("frmPLKURL01"));
}

TEST_F(UserListWindowTest, UpdateRefusesWhatTheChecksRefuse) {
    struct Case {
        const char* name;
        const char* admin;
        const char* message;
        const char* refusedBox;
    };
    const Case cases[] = {
        {"   ", "Y", "Empty User Name Detected", "txtUSERNAME"},
        {"KPatel", "Y",
         "Duplicate User Name Detected.\nThe User Name you have entered already exists.",
         "txtUSERNAME"},
        {"newone", " ", "Blank 'ADMIN?' Option Detected.", "txtADMIN"},
        {"newone", "x", "'ADMIN' Option Must Be 'Y/N'.", "txtADMIN"},
    };
    addUser(2, "kpatel", false);
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        boxes.expect(QString::fromLatin1(c.message));
        addThroughWindow(QString::fromLatin1(c.name), QString::fromLatin1(c.admin));
        EXPECT_EQ(boxes.shown().last().title, QStringLiteral("Cannot Update Record"));
        EXPECT_EQ(focusName(), QString::fromLatin1(c.refusedBox));
        click(button("cmdExit"));
    }
    EXPECT_EQ(users(), QStringList{QStringLiteral("2|kpatel|Remarks|False")});
}

// The name is stored lower-cased, remarks as typed (blanks kept); the number comes from
// NETTAGS.USERTAG, a column without a value giving user number 0.
TEST_F(UserListWindowTest, ANewUserIsStoredLowerCasedWithTheNextNumber) {
    fixture.addRow(QStringLiteral("NETTAGS"), {{"URTTAG", 4}});
    logon = QStringLiteral("jsmith"); // the administrator once the first add is stored
    open();
    addThroughWindow(QStringLiteral("JSmith"), QStringLiteral("y"));
    addThroughWindow(QStringLiteral("Second"), QStringLiteral("n"));
    EXPECT_EQ(
        users(),
        (QStringList{QStringLiteral("0|jsmith|") + QString(40, u' ') + QStringLiteral("|True"),
                     QStringLiteral("1|second|") + QString(40, u' ') + QStringLiteral("|False")}));
    EXPECT_EQ(fixture.rows(QStringLiteral("NETTAGS"), QString(),
                           {QStringLiteral("URTTAG"), QStringLiteral("USERTAG")}),
              QStringList{QStringLiteral("4|2")});
}

TEST_F(UserListWindowTest, DeleteTakesTheUsersRightsFirst) {
    addUser(1, "admin", true);
    addUser(2, "kpatel", false);
    for (int i = 0; i < 12; ++i)
        addRight(2, i + 1);
    addRight(1, 5);
    open();
    press(Qt::Key_Down);
    boxes.expect(QStringLiteral("OK to Delete User: kpatel\n and All Related Detail?"));
    press(Qt::Key_D);
    EXPECT_EQ(users(), QStringList{QStringLiteral("1|admin|Remarks|True")});
    EXPECT_EQ(fixture.rows(QStringLiteral("USERRIGHTS"), QStringLiteral("USERRIGHTS"),
                           {QStringLiteral("USERTAG"), QStringLiteral("UAITAG")}),
              QStringList{QStringLiteral("1|5")});
    EXPECT_EQ(row(0), QStringLiteral("*1|admin|Remarks|Yes")) << "the previous user is selected";
}

// Two programs add the same name at the same moment: the other program's add lands between this
// window's check and its store. The name is stored once; this window shows its duplicate box and
// stays in its add with the name box focused.
TEST_F(UserListWindowTest, TwoProgramsAddingOneNameAtOnceStoreItOnce) {
    fixture.addRow(QStringLiteral("NETTAGS"), {{"USERTAG", 10}});
    auto* racing = open<testsupport::RacingWindow<frmPLKURL01>>();
    racing->betweenCheckAndStore = [this] {
        frmPLKURL01 other;
        other.setLogonNameSource([this] { return logon; });
        other.strPathText = fixture.folder();
        other.load();
        other.Add();
        other.txtUSERNAME()->setText(QStringLiteral("jsmith"));
        other.txtREMARKS()->setText(QStringLiteral("Theirs"));
        other.txtADMIN()->setText(QStringLiteral("N"));
        other.Update();
        EXPECT_EQ(other.strMode, QStringLiteral(" "));
    };
    press(Qt::Key_A);
    type(QStringLiteral("JSmith"));
    press(Qt::Key_Tab);
    type(QStringLiteral("Mine"));
    press(Qt::Key_Tab);
    type(QStringLiteral("N"));
    boxes.expect(
        QStringLiteral("Duplicate User Name Detected.\nThe User Name you have entered already "
                       "exists."));
    click(button("cmdUpdate"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("Cannot Update Record"));
    EXPECT_EQ(window->strMode, QStringLiteral("A"));
    EXPECT_EQ(focusName(), QStringLiteral("txtUSERNAME"));
    const QStringList stored = users();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_TRUE(stored[0].startsWith(QStringLiteral("10|jsmith|Theirs")))
        << stored[0].toStdString();
    EXPECT_EQ(fixture.rows(QStringLiteral("NETTAGS"), QString(), {QStringLiteral("USERTAG")}),
              QStringList{QStringLiteral("11")});
}

// The window opened while nobody was an administrator; meanwhile another program made "admin"
// one. Every write of the user list holds the rule as the list then stands: kpatel can neither
// make himself an administrator, nor add or delete a user, and nothing is stored.
TEST_F(UserListWindowTest, AWriteHoldsTheAccessRuleAsTheListStandsThen) {
    addUser(1, "admin", false);
    addUser(2, "kpatel", false);
    logon = QStringLiteral("kpatel");
    open();
    fixture.deleteWhere(QStringLiteral("USERLIST"), QStringLiteral("USERTAG"), 1);
    addUser(1, "admin", true);
    const QStringList before = users();
    const auto expectDenied = [this](const char* title) {
        const platform::BoxRequest box = boxes.last();
        EXPECT_EQ(box.title, QString::fromLatin1(title));
        EXPECT_EQ(box.text, QStringLiteral("Access Denied.\nThe User kpatel is denied access to "
                                           "this process.  For permission to access this "
                                           "process contact your network administrator."));
        EXPECT_EQ(box.icon, platform::BoxIcon::Critical);
    };

    press(Qt::Key_Down); // kpatel
    press(Qt::Key_E);
    window->txtADMIN()->setText(QStringLiteral("Y"));
    boxes.expect(QStringLiteral("Access Denied."));
    click(button("cmdUpdate"));
    expectDenied("Cannot Update Record");
    EXPECT_EQ(window->strMode, QStringLiteral("E"));
    click(button("cmdExit"));

    boxes.expect(QStringLiteral("Access Denied."));
    addThroughWindow(QStringLiteral("newone"), QStringLiteral("Y"));
    expectDenied("Cannot Update Record");
    click(button("cmdExit"));

    press(Qt::Key_Home); // admin
    boxes.expect(QStringLiteral("OK to Delete User: admin"));
    boxes.expect(QStringLiteral("Access Denied."));
    press(Qt::Key_D);
    expectDenied("Cannot Delete Record");
    EXPECT_EQ(users(), before);

    // The administrator, in the same window, may.
    logon = QStringLiteral("ADMIN");
    addThroughWindow(QStringLiteral("newone"), QStringLiteral("N"));
    EXPECT_EQ(window->strMode, QStringLiteral(" "));
    EXPECT_EQ(users().size(), before.size() + 1);
}

// At first use nobody is an administrator, and the first user may make himself one; from then
// on the rule holds for the others.
TEST_F(UserListWindowTest, AtFirstUseAUserMayMakeHimselfTheAdministrator) {
    addUser(2, "kpatel", false);
    addUser(4, "lchen", false);
    logon = QStringLiteral("kpatel");
    open();
    press(Qt::Key_E); // kpatel, the first in name order
    window->txtADMIN()->setText(QStringLiteral("Y"));
    click(button("cmdUpdate"));
    EXPECT_EQ(window->strMode, QStringLiteral(" "));
    EXPECT_EQ(users(), (QStringList{QStringLiteral("2|kpatel|Remarks|True"),
                                    QStringLiteral("4|lchen|Remarks|False")}));

    logon = QStringLiteral("lchen");
    press(Qt::Key_Down);
    press(Qt::Key_E);
    window->txtADMIN()->setText(QStringLiteral("Y"));
    boxes.expect(QStringLiteral("Access Denied."));
    click(button("cmdUpdate"));
    EXPECT_EQ(users()[1], QStringLiteral("4|lchen|Remarks|False"));
    click(button("cmdExit"));
}

TEST_F(UserListWindowTest, BrowseUserRightsOpensTheSelectedUserAlsoWhileEditing) {
    addUser(1, "admin", true);
    open();
    QStringList opened;
    window->setRightsOpener(
        [&opened](frmPLKURL01&, const QString& bookmark) { opened << bookmark; });
    press(Qt::Key_Space);
    press(Qt::Key_E);
    click(button("cmdDetail"));
    EXPECT_EQ(window->strMode, QStringLiteral("E")) << "the edit stays open";
    EXPECT_EQ(opened, (QStringList(2, fixture.bookmarks(QStringLiteral("USERLIST"),
                                                        QStringLiteral("USERNAME"))[0])));
}

TEST_F(UserListWindowTest, AMissingNetworkDatabaseIsAnInvalidLocation) {
    QFile::remove(fixture.path());
    boxes.expect(QStringLiteral("Cannot Access"));
    boxes.expect(QStringLiteral("Error Displaying Form"));
    open();
    const QString failure = boxes.shown().last().text;
    EXPECT_TRUE(failure.contains(QStringLiteral("frmPLKURL01")));
    EXPECT_TRUE(failure.contains(QStringLiteral("Error Number: 0")));
    EXPECT_TRUE(failure.contains(QStringLiteral("Invalid Network Database Location Detected.")));
    EXPECT_TRUE(window->loadFailed());
    EXPECT_FALSE(QFile::exists(fixture.path()));
    for (QPushButton* b : window->findChildren<QPushButton*>())
        EXPECT_EQ(b->isVisible(), b->objectName() == QLatin1String("cmdExit"))
            << b->objectName().toStdString();
    press(Qt::Key_A);
    press(Qt::Key_Space);
}

} // namespace
