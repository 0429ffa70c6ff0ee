// The user list window: names stored lower-cased and unique, the administrator option, the user
// number from the counter (0 when its column has no value), the delete cascade over the user's
// rights, the rights command, and a network folder without its database.
#include "RightsFixture.h"
#include "WindowDriver.h"

#include "platform/Twips.h"
#include "rights/frmPLKURL01.h"
#include "toolkit/TextBox.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>

using accesstest::click;
using accesstest::control;
using accesstest::focusName;
using accesstest::press;
using accesstest::ScriptedBoxes;
using accesstest::type;
using platform::BoxAnswer;
using rights::frmPLKURL01;
using rightstest::RightsFixture;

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
    void open() {
        window = new frmPLKURL01;
        window->strPathText = fixture.folder();
        window->lngMAINHeight = 9000;
        window->lngMAINWidth = 12000;
        window->load();
        accesstest::showActive(window);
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
    accesstest::shoot(window, QStringLiteral("frmPLKURL01"));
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
