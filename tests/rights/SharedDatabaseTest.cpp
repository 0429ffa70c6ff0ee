// The rights windows while another program changes the network database between a window's load
// and its write: no right is stored for a deleted user, no item for a deleted template, a fill
// stops when its user or template goes, a counter behind the tags in use never blocks an add,
// and a template deleted elsewhere meets Edit and Delete with the window's own box. Every case
// ends with the database's invariants checked.
#include "BatchPacingScope.h"
#include "RightsFixture.h"
#include "ScriptedBoxes.h"
#include "WidgetDriver.h"

#include "framework/TextBox.h"
#include "rights/frmPLKURL01.h"
#include "rights/frmPLKURL02.h"
#include "rights/frmPLKURT01.h"
#include "rights/frmPLKURT02.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using platform::BoxAnswer;
using rightstest::RightsFixture;
using testsupport::click;
using testsupport::control;
using testsupport::press;
using testsupport::ScriptedBoxes;
using testsupport::type;

namespace {

// The columns rights() reads, in this order, so each USERRIGHTS row comes back as
// "user|item|template"; the hand-entered right from addUser reads "7|5|0".
const QStringList kRightFields{QStringLiteral("USERTAG"), QStringLiteral("UAITAG"),
                               QStringLiteral("URTTAG")};
// The columns items() reads, so each URTITEMS row comes back as "template|item".
const QStringList kItemFields{QStringLiteral("URTTAG"), QStringLiteral("UAITAG")};

// Each test starts with access items 1 to 5, and templates ADMIN (tag 1, holding items 1 to 4, all
// allowed) and EST (tag 2, holding none). It also has user 7 with a single right and one NETTAGS
// row.
class SharedDatabaseTest : public ::testing::Test {
protected:
    SharedDatabaseTest() {
        for (int i = 1; i <= 5; ++i)
            fixture.addAccessItem(i, QStringLiteral("ITEM%1").arg(i, 2, 10, QLatin1Char('0')),
                                  QStringLiteral("Item %1").arg(i));
        fixture.addTemplate(1, QStringLiteral("ADMIN"), QStringLiteral("Administrators"));
        fixture.addTemplate(2, QStringLiteral("EST"), QStringLiteral("Estimators"));
        for (int item = 1; item <= 4; ++item)
            fixture.addTemplateItem(1, item, true);
        addUser();
        // Each counter is one past the highest tag the constructor uses: items go to 5, templates
        // to 2 and users to 7. CountersBehindTheTagsInUseDoNotBlockAnAdd replaces this row with
        // counters at or below those tags.
        fixture.addRow(QStringLiteral("NETTAGS"), {{"UAITAG", 6}, {"URTTAG", 3}, {"USERTAG", 8}});
    }
    // A window that closed itself is already destroyed, so its QPointer yields null and deleting
    // null does nothing. Only windows still open are deleted here, and this happens before the
    // invariants are checked.
    ~SharedDatabaseTest() override {
        for (QWidget* w :
             {static_cast<QWidget*>(rightsWindow.data()), static_cast<QWidget*>(itemsWindow.data()),
              static_cast<QWidget*>(templatesWindow.data()),
              static_cast<QWidget*>(usersWindow.data())})
            delete w;
        EXPECT_EQ(fixture.breaches(), QStringList());
    }

    // Each opener calls this before load().
    template <typename Window> void place(Window* window) {
        window->strPathText = fixture.folder();
        window->lngMAINHeight = 9000;
        window->lngMAINWidth = 12000;
    }
    // The chooser stands in for the template dialog and returns `choice` at once. A zero-time
    // single shot cannot run until the event loop gets control, so the queued duringFill waits for
    // the fill to yield rather than running inside the chooser.
    void openRights(rights::TemplateChoice choice = {}) {
        rightsWindow = new rights::frmPLKURL02;
        place(rightsWindow.data());
        // addUser leaves user 7 as the only USERLIST row, so the first bookmark in USERNAME order
        // is that user.
        rightsWindow->strUSERBOOKMARK =
            fixture.bookmarks(QStringLiteral("USERLIST"), QStringLiteral("USERNAME"))[0];
        rightsWindow->setChooser([this, choice](const QString&) {
            if (duringFill)
                QTimer::singleShot(0, duringFill); // at the copy's first yield
            return choice;
        });
        rightsWindow->load();
        testsupport::showActive(rightsWindow);
    }
    void openItems() {
        itemsWindow = new rights::frmPLKURT02;
        place(itemsWindow.data());
        // ADMIN comes before EST in URTCODE order, so the window opens on ADMIN, the template
        // deleteTemplate removes.
        itemsWindow->strURTBOOKMARK =
            fixture.bookmarks(QStringLiteral("URTEMPLATES"), QStringLiteral("URTCODE"))[0];
        itemsWindow->load();
        testsupport::showActive(itemsWindow);
    }
    void openTemplates() {
        templatesWindow = new rights::frmPLKURT01;
        place(templatesWindow.data());
        templatesWindow->load();
        testsupport::showActive(templatesWindow);
    }

    // User 7 with one right entered by hand, in place of any users and rights there were.
    void addUser() {
        // Emptying both tables first lets the loops call addUser again for each case without
        // leaving a second user 7 or a stale right.
        fixture.empty(QStringLiteral("USERRIGHTS"));
        fixture.empty(QStringLiteral("USERLIST"));
        fixture.addRow(
            QStringLiteral("USERLIST"),
            {{"USERTAG", 7}, {"UserName", "jmorrow"}, {"REMARKS", "Estimator"}, {"ADMIN", false}});
        fixture.addRow(QStringLiteral("USERRIGHTS"),
                       {{"USERTAG", 7}, {"UAITAG", 5}, {"ALLOWED", true}, {"URTTAG", 0}});
    }
    // Another program deletes the user and his rights.
    void deleteUser() {
        fixture.deleteWhere(QStringLiteral("USERRIGHTS"), QStringLiteral("USERTAG"), 7);
        fixture.deleteWhere(QStringLiteral("USERLIST"), QStringLiteral("USERTAG"), 7);
    }
    // Another program deletes the ADMIN template and its items.
    void deleteTemplate() {
        fixture.deleteWhere(QStringLiteral("URTITEMS"), QStringLiteral("URTTAG"), 1);
        fixture.deleteWhere(QStringLiteral("URTEMPLATES"), QStringLiteral("URTTAG"), 1);
    }
    // The Add of an item row, typed but not yet stored.
    void typeItemRow(const QString& code) {
        // A starts an Add, Tab leaves the code box, and "y" answers Allowed. Nothing is stored
        // until cmdUpdate is clicked.
        press(Qt::Key_A);
        type(code);
        press(Qt::Key_Tab);
        type(QStringLiteral("y"));
    }
    void expectRefusal(const QString& text) {
        // Looks only at the last box shown; the title and icon are the same for every refused
        // Update here, and only the text differs.
        const platform::BoxRequest box = boxes.last();
        EXPECT_EQ(box.title, QStringLiteral("Cannot Update Record"));
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.icon, platform::BoxIcon::Critical);
    }
    QStringList rights() {
        return fixture.rows(QStringLiteral("USERRIGHTS"), QStringLiteral("USERRIGHTS"),
                            kRightFields);
    }
    QStringList items() {
        return fixture.rows(QStringLiteral("URTITEMS"), QStringLiteral("URTITEMS"), kItemFields);
    }

    ScriptedBoxes boxes;
    RightsFixture fixture;
    QPointer<rights::frmPLKURL02> rightsWindow;
    QPointer<rights::frmPLKURT02> itemsWindow;
    QPointer<rights::frmPLKURT01> templatesWindow;
    QPointer<rights::frmPLKURL01> usersWindow;
    // Set only by AFillForAUserDeletedElsewhereStoresNothing; openRights' chooser queues it when
    // it is non-null.
    std::function<void()> duringFill;
};

TEST_F(SharedDatabaseTest, NoRightIsStoredForAUserDeletedAfterTheWindowOpened) {
    struct Case {
        const char* name;
        bool editing;
    };
    // Add types a new row, while Edit opens row 0 (user 7's item-5 right) and types a new code
    // over it. Each case rebuilds user 7 because the previous case deleted him.
    for (const Case c : {Case{"Add", false}, Case{"Edit", true}}) {
        SCOPED_TRACE(c.name);
        addUser();
        openRights();
        if (c.editing) {
            press(Qt::Key_E);
            type(QStringLiteral("item02"));
            press(Qt::Key_Tab);
        } else {
            typeItemRow(QStringLiteral("item02"));
        }
        // The user goes after the typing and before Update, between the window's load and its
        // write.
        deleteUser();
        // The box is expected before the click that shows it.
        boxes.expect(QStringLiteral("User No Longer Exists."));
        click(control<QPushButton>(rightsWindow, QStringLiteral("cmdUpdate")));
        expectRefusal(QStringLiteral("User No Longer Exists."));
        // The list is empty because deleteUser took the hand-entered right as well, and the
        // refused Update added nothing.
        EXPECT_EQ(rights(), QStringList());
        // Because the window is gone, the next case's openRights builds a new one and the
        // destructor skips it.
        EXPECT_TRUE(rightsWindow.isNull()); // the window closes: there is no user to show
    }
}

TEST_F(SharedDatabaseTest, AFillForAUserDeletedElsewhereStoresNothing) {
    // With batches of one row, the copy yields after its first row, and that is where duringFill
    // runs.
    testsupport::BatchPacingScope pacing(1);
    // Deleted before the fill starts, and deleted while the copy yields after its first row.
    for (bool duringCopy : {false, true}) {
        SCOPED_TRACE(duringCopy ? "during the copy" : "before the fill");
        addUser();
        openRights({true, 1});
        // Stays -1 in the before-the-fill case, whose check below is skipped.
        int rowsWhenDeleted = -1;
        // Cleared for each case so that only the during-copy case deletes during its fill.
        duringFill = nullptr;
        if (duringCopy) {
            duringFill = [&] {
                // 2 is expected: user 7's hand-entered item-5 right plus the single row copied by
                // the first batch.
                rowsWhenDeleted = static_cast<int>(rights().size());
                deleteUser();
            };
        } else {
            deleteUser();
        }
        boxes.expect(QStringLiteral("User No Longer Exists."));
        click(rightsWindow->cmdURTFill);
        expectRefusal(QStringLiteral("User No Longer Exists."));
        if (duringCopy) {
            EXPECT_EQ(rowsWhenDeleted, 2) << "the copy yields after each batch (one row here)";
        }
        // The window may already be gone; the guard avoids dereferencing a null QPointer before
        // the isNull check below.
        if (rightsWindow) {
            EXPECT_FALSE(rightsWindow->bolRunning);
        }
        // Nothing survives: deleteUser removed the copied row with the rest, and the fill stored
        // nothing after it.
        EXPECT_EQ(rights(), QStringList());
        EXPECT_TRUE(rightsWindow.isNull());
    }
}

TEST_F(SharedDatabaseTest, AFillFromATemplateDeletedElsewhereStoresNothingAndKeepsTheWindow) {
    // A row left by an earlier fill from template 1: item 1, not allowed.
    fixture.addRow(QStringLiteral("USERRIGHTS"),
                   {{"USERTAG", 7}, {"UAITAG", 1}, {"ALLOWED", false}, {"URTTAG", 1}});
    openRights({true, 1});
    // Only the template and its items go; the user and both rights remain, so the refusal keeps
    // the window open.
    deleteTemplate();
    boxes.expect(QStringLiteral("User Rights Template No Longer Exists."));
    click(rightsWindow->cmdURTFill);
    expectRefusal(QStringLiteral("User Rights Template No Longer Exists."));
    // Index order puts item 1 before item 5, and the earlier row is still "7|1|1".
    EXPECT_EQ(rights(), (QStringList{QStringLiteral("7|1|1"), QStringLiteral("7|5|0")}))
        << "the earlier fill's rows stay as they were";
    ASSERT_FALSE(rightsWindow.isNull());
    // A blank mode shows the window back in browsing, with the list still showing both rights by
    // their access item codes.
    EXPECT_EQ(rightsWindow->strMode, QStringLiteral(" "));
    EXPECT_EQ(rightsWindow->list().caption(0, 0).trimmed(), QStringLiteral("ITEM01"));
    EXPECT_EQ(rightsWindow->list().caption(1, 0).trimmed(), QStringLiteral("ITEM05"));
}

TEST_F(SharedDatabaseTest, NoItemIsStoredForATemplateDeletedAfterTheWindowOpened) {
    openItems();
    typeItemRow(QStringLiteral("item05"));
    // ADMIN's four items go with it, so items() below expects nothing at all, not just no typed
    // row.
    deleteTemplate();
    boxes.expect(QStringLiteral("User Rights Template No Longer Exists."));
    click(control<QPushButton>(itemsWindow, QStringLiteral("cmdUpdate")));
    expectRefusal(QStringLiteral("User Rights Template No Longer Exists."));
    EXPECT_EQ(items(), QStringList());
    EXPECT_TRUE(itemsWindow.isNull());
}

TEST_F(SharedDatabaseTest, NoItemIsStoredForATemplateThatTheTemplatesWindowDeleted) {
    openItems();
    openTemplates();
    // The templates window opens on top, and its D deletes the first row, ADMIN, once the
    // confirmation is answered OK.
    boxes.expect(QStringLiteral("Confirm Delete"), BoxAnswer::Ok);
    press(Qt::Key_D); // ADMIN, the first row
    // The templates window's Delete takes ADMIN's four items with it.
    EXPECT_EQ(items(), QStringList());

    // The items window, still open on ADMIN, is brought back before the Add is typed.
    testsupport::showActive(itemsWindow);
    typeItemRow(QStringLiteral("item05"));
    boxes.expect(QStringLiteral("User Rights Template No Longer Exists."));
    click(control<QPushButton>(itemsWindow, QStringLiteral("cmdUpdate")));
    EXPECT_EQ(items(), QStringList());
    EXPECT_TRUE(itemsWindow.isNull());
}

// A template deleted by another program, met by the templates window's Edit and Delete.
TEST_F(SharedDatabaseTest, ATemplateDeletedElsewhereIsReportedAndTheListRefreshed) {
    struct Case {
        Qt::Key key;
        const char* title;
    };
    for (const Case c :
         {Case{Qt::Key_E, "Cannot Edit Record"}, Case{Qt::Key_D, "Cannot Delete Record"}}) {
        SCOPED_TRACE(c.title);
        // After the first case only EST is left, so a single row means ADMIN must be added back
        // with tag 1.
        if (fixture.rows(QStringLiteral("URTEMPLATES"), QString(), {QStringLiteral("URTTAG")})
                .size() == 1)
            fixture.addTemplate(1, QStringLiteral("ADMIN"), QStringLiteral("Administrators"));
        openTemplates();
        deleteTemplate();
        boxes.expect(QString::fromLatin1(c.title));
        press(c.key);
        // Both keys report the same text; only the title, checked by the expected box, differs.
        EXPECT_EQ(boxes.last().text, QStringLiteral("Record No Longer Exists."));
        EXPECT_EQ(templatesWindow->strMode, QStringLiteral(" "));
        // The refreshed list starts at EST, the only template left, and its second row shows End
        // of List. in the description column.
        EXPECT_EQ(templatesWindow->list().caption(0, 0).trimmed(), QStringLiteral("EST"));
        EXPECT_EQ(templatesWindow->list().caption(1, 1).trimmed(), QStringLiteral("End of List."));
        // Deleted here so the next case's openTemplates builds a fresh window and the destructor
        // finds this QPointer null.
        delete templatesWindow.data();
    }
}

// NETTAGS counters at or below the tags in use: the next add takes a tag above all of them and
// leaves the counter past it.
TEST_F(SharedDatabaseTest, CountersBehindTheTagsInUseDoNotBlockAnAdd) {
    fixture.empty(QStringLiteral("NETTAGS"));
    // The template counter 2 and the user counter 7 equal the highest tags in use, so taken as
    // they stand they would name tags already taken. The item counter 6 is already past item 5.
    fixture.addRow(QStringLiteral("NETTAGS"), {{"UAITAG", 6}, {"URTTAG", 2}, {"USERTAG", 7}});

    usersWindow = new rights::frmPLKURL01;
    place(usersWindow.data());
    usersWindow->load();
    testsupport::showActive(usersWindow);
    press(Qt::Key_A);
    // The boxes are filled directly instead of typed.
    usersWindow->txtUSERNAME()->setText(QStringLiteral("newcomer"));
    usersWindow->txtADMIN()->setText(QStringLiteral("N"));
    click(control<QPushButton>(usersWindow, QStringLiteral("cmdUpdate")));
    // The new user takes 8, one past user 7, not the counter's 7.
    EXPECT_EQ(fixture.rows(QStringLiteral("USERLIST"), QStringLiteral("USERNAME"),
                           {QStringLiteral("USERTAG"), QStringLiteral("UserName")}),
              (QStringList{QStringLiteral("7|jmorrow"), QStringLiteral("8|newcomer")}));

    openTemplates();
    press(Qt::Key_A);
    // Typed in lower case; it is stored as PAY.
    type(QStringLiteral("pay"));
    press(Qt::Key_Tab);
    type(QStringLiteral("Payroll"));
    click(control<QPushButton>(templatesWindow, QStringLiteral("cmdUpdate")));
    // The template takes 3, one past EST's 2.
    EXPECT_EQ(
        fixture.rows(QStringLiteral("URTEMPLATES"), QStringLiteral("URTCODE"),
                     {QStringLiteral("URTTAG"), QStringLiteral("URTCODE")}),
        (QStringList{QStringLiteral("1|ADMIN"), QStringLiteral("2|EST"), QStringLiteral("3|PAY")}));
    // Each counter ends one past the tag just taken: users 9 after 8 and templates 4 after 3. No
    // item was added, so UAITAG stays 6.
    EXPECT_EQ(fixture.rows(
                  QStringLiteral("NETTAGS"), QString(),
                  {QStringLiteral("UAITAG"), QStringLiteral("URTTAG"), QStringLiteral("USERTAG")}),
              QStringList{QStringLiteral("6|4|9")});
}

} // namespace
