// The user-rights templates window driven by its keys, buttons and boxes: the code and
// description checks (blank, duplicate in another letter case, a template keeping its own code),
// the tag a new template takes from the counter, the delete cascade over the template's items
// (which yields, yet lets no close through), the detail and print commands, and a network
// database that cannot be opened.
#include "BatchPacingScope.h"
#include "RacingWindow.h"
#include "RightsFixture.h"
#include "ScriptedBoxes.h"
#include "WidgetDriver.h"

#include "framework/BrowseListView.h"
#include "framework/TextBox.h"
#include "platform/Twips.h"
#include "rights/frmPLKURT01.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

using platform::BoxAnswer;
using rights::frmPLKURT01;
using rightstest::RightsFixture;
using testsupport::click;
using testsupport::control;
using testsupport::focusName;
using testsupport::press;
using testsupport::ScriptedBoxes;
using testsupport::type;

namespace {

// The columns read back for each stored template, which the helpers join with "|" in this order,
// so a row reads as "tag|code|description", e.g. "1|ADMIN|Administrators".
const QStringList kTemplateFields{QStringLiteral("URTTAG"), QStringLiteral("URTCODE"),
                                  QStringLiteral("URTNAME")};

class TemplatesWindowTest : public ::testing::Test {
protected:
    TemplatesWindowTest() { fixture = std::make_unique<RightsFixture>(); }
    // The QPointer goes null once the window is destroyed, so a window that has already closed
    // itself is not deleted a second time.
    ~TemplatesWindowTest() override {
        if (window)
            delete window.data();
    }

    // Window defaults to the real form, but a subclass such as RacingWindow can be opened instead.
    // The typed pointer is returned so the test can set the subclass's hooks, while `window` keeps
    // it as the base form. The path and main size are set before load(), and the window is shown
    // active so the key presses reach it.
    template <class Window = frmPLKURT01> Window* open() {
        auto* opened = new Window;
        window = opened;
        window->strPathText = fixture->folder();
        window->lngMAINHeight = 9000;
        window->lngMAINWidth = 12000;
        window->load();
        testsupport::showActive(window);
        return opened;
    }

    // Screen row r as "code|description", with "*" in front when highlighted.
    QString row(int r) {
        // The two captions are joined and then trimmed as a whole, so a code's leading blank is
        // dropped. A stored " EST" therefore reads "*EST|...", and the end marker reads "|End of
        // List.".
        auto& list = window->list();
        return (list.isRowHighlighted(r) ? QStringLiteral("*") : QString()) +
               (list.caption(r, 0) + u'|' + list.caption(r, 1)).trimmed();
    }
    QPushButton* button(const char* name) {
        return control<QPushButton>(window, QString::fromLatin1(name));
    }
    QStringList templates() {
        return fixture->rows(QStringLiteral("URTEMPLATES"), QStringLiteral("URTCODE"),
                             kTemplateFields);
    }
    // The NETTAGS counter as "URTTAG|USERTAG" strings; the tests expect exactly one row.
    QStringList counter() {
        return fixture->rows(QStringLiteral("NETTAGS"), QString(),
                             {QStringLiteral("URTTAG"), QStringLiteral("USERTAG")});
    }
    // Add from the list, both boxes typed over, then Update clicked.
    void addTemplate(const QString& code, const QString& name) {
        // A starts an add. The code is typed, Tab moves to the description, and Update stores the
        // record or shows a refusal box.
        press(Qt::Key_A);
        type(code);
        press(Qt::Key_Tab);
        type(name);
        click(button("cmdUpdate"));
    }

    ScriptedBoxes boxes;
    std::unique_ptr<RightsFixture> fixture;
    QPointer<frmPLKURT01> window;
};

TEST_F(TemplatesWindowTest, ListsTheTemplatesInCodeOrder) {
    // PAYROLL is added before ADMIN, so ADMIN listed first proves the list follows code order, not
    // insertion order.
    fixture->addTemplate(2, QStringLiteral("PAYROLL"), QStringLiteral("Payroll office"));
    fixture->addTemplate(1, QStringLiteral("ADMIN"), QStringLiteral("Administrators"));
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("User Rights Templates"));
    EXPECT_EQ(window->size(), platform::twipsToPixels(QSize(7215, 3525)));
    EXPECT_EQ(row(0), QStringLiteral("*ADMIN|Administrators"));
    EXPECT_EQ(row(1), QStringLiteral("PAYROLL|Payroll office"));
    EXPECT_EQ(row(2), QStringLiteral("|End of List."));
    EXPECT_EQ(control<QWidget>(window, QStringLiteral("lblHURTNAME"))->property("text"),
              QStringLiteral(" Template Description"));
    EXPECT_EQ(button("cmdDetail")->text(), QStringLiteral("&Browse URT Detail"));
    EXPECT_EQ(button("cmdDetail")->geometry(), platform::twipsToPixels(3555, 2880, 1710, 375));
    EXPECT_EQ(button("cmdUpdate")->geometry(), platform::twipsToPixels(5400, 2880, 750, 375));
    EXPECT_EQ(control<QWidget>(window, QStringLiteral("cmdZQBHOME"))->x(),
              platform::twipsToPixels(6735));
    EXPECT_EQ(focusName(), QStringLiteral("hsbMAIN"));
    testsupport::shoot(window, QStringLiteral("frmPLKURT01"));
}

// Update runs every check in field order: each refuses with its own box and gives the focus to
// the refused box; nothing is stored.
TEST_F(TemplatesWindowTest, UpdateRefusesWhatTheChecksRefuse) {
    struct Case {
        const char* code;
        const char* name;
        const char* message;
        const char* refusedBox;
    };
    // Eight blanks count as an empty code. Lower-case "admin" clashes with the stored "ADMIN", so
    // the duplicate check ignores letter case. The blank description is refused only once the code
    // has passed.
    const Case cases[] = {
        {"        ", "Anything", "Empty User Rights Template Code Detected", "txtURTCODE"},
        {"admin", "Another",
         "Duplicate User Rights Template Code Detected.\nThe User Rights Template Code you have "
         "entered already exists.",
         "txtURTCODE"},
        {"NEW", "   ", "Blank User Rights Template Description Detected.", "txtURTNAME"},
    };
    fixture->addTemplate(1, QStringLiteral("ADMIN"), QStringLiteral("Administrators"));
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        press(Qt::Key_A);
        // The boxes are filled directly rather than typed, so only Update's own checks run.
        window->txtURTCODE()->setText(QString::fromLatin1(c.code));
        window->txtURTNAME()->setText(QString::fromLatin1(c.name));
        boxes.expect(QString::fromLatin1(c.message));
        click(button("cmdUpdate"));
        EXPECT_EQ(boxes.shown().last().title, QStringLiteral("Cannot Update Record"));
        EXPECT_EQ(focusName(), QString::fromLatin1(c.refusedBox));
        EXPECT_EQ(window->strMode, QStringLiteral("A"));
        // After a refusal the mode stays "A"; Exit cancels the add and resets the mode to " ", so
        // each case starts from the plain list.
        click(button("cmdExit")); // Cancel
        EXPECT_EQ(window->strMode, QStringLiteral(" "));
    }
    EXPECT_EQ(templates(), QStringList{QStringLiteral("1|ADMIN|Administrators")});
}

TEST_F(TemplatesWindowTest, ACodeIsStoredUpperCasedWithItsLeadingBlank) {
    open();
    addTemplate(QStringLiteral(" est"), QStringLiteral("estimators, as typed"));
    // The code is upper-cased with its leading blank kept, the description is stored exactly as
    // typed, and the first tag drawn is 1.
    EXPECT_EQ(templates(), QStringList{QStringLiteral("1| EST|estimators, as typed")});
    EXPECT_EQ(row(0), QStringLiteral("*EST|estimators, as typed"));
}

TEST_F(TemplatesWindowTest, AnEditedTemplateMayKeepItsOwnCodeButNotTakeAnother) {
    fixture->addTemplate(1, QStringLiteral("ADMIN"), QStringLiteral("Administrators"));
    fixture->addTemplate(2, QStringLiteral("PAYROLL"), QStringLiteral("Payroll office"));
    open();
    // E edits the highlighted first row, ADMIN. Leaving its own code unchanged is not treated as a
    // duplicate.
    press(Qt::Key_E);
    EXPECT_EQ(window->txtURTCODE()->text().trimmed(), QStringLiteral("ADMIN"));
    press(Qt::Key_Tab);
    type(QStringLiteral("Admins"));
    click(button("cmdUpdate"));
    EXPECT_EQ(window->strMode, QStringLiteral(" "));

    press(Qt::Key_E);
    type(QStringLiteral("payroll"));
    // The duplicate box is expected before Tab: leaving the code box runs the check, not only
    // Update. Focus then returns to the code box.
    boxes.expect(QStringLiteral("Duplicate User Rights Template Code Detected."));
    press(Qt::Key_Tab);
    EXPECT_EQ(focusName(), QStringLiteral("txtURTCODE"));
    click(button("cmdExit"));
    // Exit cancelled the second edit, so only the first edit's description change is stored.
    EXPECT_EQ(templates(), (QStringList{QStringLiteral("1|ADMIN|Admins"),
                                        QStringLiteral("2|PAYROLL|Payroll office")}));
}

// Two programs add the same code at the same moment: the other program's add lands between this
// window's check and its store. The code is stored once, with one tag drawn; this window shows
// its duplicate box and stays in its add.
TEST_F(TemplatesWindowTest, TwoProgramsAddingOneCodeAtOnceStoreItOnce) {
    // The counter starts at 5, so the other program's template takes tag 5. The final counter of 6
    // shows this window drew no tag of its own.
    fixture->addRow(QStringLiteral("NETTAGS"), {{"URTTAG", 5}, {"USERTAG", 1}});
    auto* racing = open<testsupport::RacingWindow<frmPLKURT01>>();
    // The hook runs after this window's duplicate check has passed and before it stores. The other
    // form adds "EST" to the same folder and finishes its update first.
    racing->betweenCheckAndStore = [this] {
        frmPLKURT01 other;
        other.strPathText = fixture->folder();
        other.load();
        other.Add();
        other.txtURTCODE()->setText(QStringLiteral("EST"));
        other.txtURTNAME()->setText(QStringLiteral("Theirs"));
        other.Update();
        EXPECT_EQ(other.strMode, QStringLiteral(" "));
    };
    press(Qt::Key_A);
    type(QStringLiteral("est"));
    press(Qt::Key_Tab);
    type(QStringLiteral("Mine"));
    boxes.expect(QStringLiteral("Duplicate User Rights Template Code Detected.\nThe User Rights "
                                "Template Code you have entered already exists."));
    click(button("cmdUpdate"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("Cannot Update Record"));
    EXPECT_EQ(window->strMode, QStringLiteral("A"));
    EXPECT_EQ(focusName(), QStringLiteral("txtURTCODE"));
    const QStringList stored = templates();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_TRUE(stored[0].startsWith(QStringLiteral("5|EST|Theirs"))) << stored[0].toStdString();
    // URTTAG moved on by one, and USERTAG stayed at 1.
    EXPECT_EQ(counter(), QStringList{QStringLiteral("6|1")});
}

// The template tag comes from NETTAGS.URTTAG and is never below 1; the counter keeps the next.
TEST_F(TemplatesWindowTest, ANewTemplateTakesItsTagFromTheCounter) {
    struct Case {
        const char* what;
        bool counterRow;
        filedb::Value urtTag;
        int expectedTag;
        int expectedNext;
    };
    // A missing row, a column without a value and a value below 1 each give tag 1 with 2 left as
    // the next. A stored 7 is used as it is, leaving 8.
    const Case cases[] = {
        {"no counter row", false, filedb::Value(), 1, 2},
        {"no value yet", true, filedb::Value(), 1, 2},
        {"below 1", true, filedb::Value(0), 1, 2},
        {"a later tag", true, filedb::Value(7), 7, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables are emptied on each pass, so a case sees only its own counter row.
        fixture->empty(QStringLiteral("URTEMPLATES"));
        fixture->empty(QStringLiteral("NETTAGS"));
        if (c.counterRow)
            fixture->addRow(QStringLiteral("NETTAGS"), {{"URTTAG", c.urtTag}, {"USERTAG", 5}});
        open();
        addTemplate(QStringLiteral("T"), QStringLiteral("Template"));
        EXPECT_EQ(templates(),
                  QStringList{QString::number(c.expectedTag) + QStringLiteral("|T|Template")});
        ASSERT_EQ(counter().size(), 1);
        EXPECT_EQ(counter()[0].section(u'|', 0, 0), QString::number(c.expectedNext));
        if (c.counterRow) {
            EXPECT_EQ(counter()[0].section(u'|', 1, 1), QStringLiteral("5")) << "other kinds stay";
        }
        // The window is deleted before the next pass, because open() replaces the pointer with a
        // new window.
        delete window.data();
    }
}

TEST_F(TemplatesWindowTest, DeleteTakesEveryItemOfTheTemplateFirstAndHoldsOffAClose) {
    fixture->addTemplate(1, QStringLiteral("ADMIN"), QStringLiteral("Administrators"));
    fixture->addTemplate(2, QStringLiteral("EST"), QStringLiteral("Estimators"));
    fixture->addTemplate(3, QStringLiteral("PAY"), QStringLiteral("Payroll"));
    // Template 2 has 40 items, plus one item each for templates 1 and 3, making 42 in all.
    for (int i = 0; i < 40; ++i)
        fixture->addTemplateItem(2, 100 + i, i % 2 == 0);
    fixture->addTemplateItem(1, 5, true);
    fixture->addTemplateItem(3, 6, false);
    open();
    press(Qt::Key_Down);

    boxes.expect(QStringLiteral("OK to Delete User Rights Template: \nEST - Estimators\n and All "
                                "Related Detail?"),
                 BoxAnswer::Cancel);
    // The first confirmation is answered Cancel, so all 42 items are still there afterwards.
    press(Qt::Key_D);
    EXPECT_EQ(fixture
                  ->rows(QStringLiteral("URTITEMS"), QStringLiteral("URTITEMS"),
                         {QStringLiteral("URTTAG")})
                  .size(),
              42);

    // A close asked for while the cascade yields between its batches is refused until the
    // cascade has ended.
    testsupport::BatchPacingScope pacing(1);
    bool closeAsked = false;
    bool stayedOpen = false;
    // A zero timer runs only when the event loop turns, so closeAsked being true after the press
    // shows the cascade yielded while it ran. Because `window` is the context object, the call is
    // dropped if the window is gone.
    QTimer::singleShot(0, window, [this, &closeAsked, &stayedOpen] {
        closeAsked = true;
        stayedOpen = !window->close();
    });
    boxes.expect(QStringLiteral("Confirm Delete"));
    press(Qt::Key_D);
    ASSERT_TRUE(closeAsked);
    EXPECT_TRUE(stayedOpen);
    // Only template 2's items are gone, and templates 1 and 3 keep theirs.
    EXPECT_EQ(fixture->rows(QStringLiteral("URTITEMS"), QStringLiteral("URTITEMS"),
                            {QStringLiteral("URTTAG"), QStringLiteral("UAITAG")}),
              (QStringList{QStringLiteral("1|5"), QStringLiteral("3|6")}));
    EXPECT_EQ(templates(), (QStringList{QStringLiteral("1|ADMIN|Administrators"),
                                        QStringLiteral("3|PAY|Payroll")}));
    EXPECT_EQ(boxes.shown().last().title, QStringLiteral("Confirm Delete"));
    // The refused close is carried out once the cascade ends, which leaves the QPointer null.
    EXPECT_TRUE(window.isNull()); // the close that waited
}

TEST_F(TemplatesWindowTest, DetailOpensTheSelectedTemplatesItemsOnlyWithATemplateSelected) {
    fixture->addTemplate(1, QStringLiteral("ADMIN"), QStringLiteral("Administrators"));
    open();
    QStringList opened;
    // The opener is replaced, so Detail records the bookmark it would open instead of opening a
    // window.
    window->setItemsOpener(
        [&opened](frmPLKURT01&, const QString& bookmark) { opened << bookmark; });
    press(Qt::Key_Space);
    click(button("cmdDetail"));
    // Two entries follow one Space and one click, so Space on a selected template opens the same
    // items that Detail does.
    EXPECT_EQ(opened, (QStringList(2, fixture->bookmarks(QStringLiteral("URTEMPLATES"),
                                                         QStringLiteral("URTCODE"))[0])));

    // Detail also acts while the template is being edited.
    press(Qt::Key_E);
    click(button("cmdDetail"));
    EXPECT_EQ(opened.size(), 3);
    click(button("cmdExit"));

    // With the end marker selected, Detail and Print do nothing.
    press(Qt::Key_Down);
    // Down moves the highlight onto the end marker row, which carries no template.
    EXPECT_EQ(row(1), QStringLiteral("*|End of List."));
    press(Qt::Key_Space);
    click(button("cmdDetail"));
    click(button("cmdPrint"));
    EXPECT_EQ(opened.size(), 3);
    // Print created no report child, and the opener count stayed at 3.
    EXPECT_TRUE(window->findChildren<QWidget*>(QStringLiteral("frmPLKURT03")).isEmpty());
}

TEST_F(TemplatesWindowTest, AMissingNetworkDatabaseLeavesOnlyExit) {
    // The database file is removed before loading, so both the access box and the display-error
    // box are expected, in that order.
    QFile::remove(fixture->path());
    boxes.expect(QStringLiteral("Cannot Access"));
    boxes.expect(QStringLiteral("Error Displaying Form"));
    window = new frmPLKURT01;
    window->strPathText = fixture->folder();
    window->load();
    testsupport::showActive(window);
    EXPECT_TRUE(window->loadFailed());
    EXPECT_FALSE(QFile::exists(fixture->path())) << "opening never creates the file";
    // After the failure only Exit stays visible. Pressing A changes nothing, and Exit closes the
    // window.
    for (QPushButton* b : window->findChildren<QPushButton*>())
        EXPECT_EQ(b->isVisible(), b->objectName() == QLatin1String("cmdExit"))
            << b->objectName().toStdString();
    press(Qt::Key_A);
    click(button("cmdExit"));
    EXPECT_TRUE(window.isNull());
}

} // namespace
