// The template items window: the list scoped to one template with its access items looked up
// (orphans shown with "?"), the checks of the code and Allowed boxes at Update, the access item a
// stored row names, an orphan opened for editing, and the code search on "?" and "/".
#include "RightsFixture.h"
#include "ScriptedBoxes.h"
#include "WidgetDriver.h"

#include "framework/TextBox.h"
#include "rights/frmPLKURT02.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <memory>

using platform::BoxAnswer;
using rights::frmPLKURT02;
using rightstest::RightsFixture;
using testsupport::click;
using testsupport::control;
using testsupport::focusName;
using testsupport::press;
using testsupport::ScriptedBoxes;
using testsupport::type;

namespace {

// ALLOWED reads back as "True" or "False", so a row of items() looks like "1|3|True".
const QStringList kItemFields{QStringLiteral("URTTAG"), QStringLiteral("UAITAG"),
                              QStringLiteral("ALLOWED")};

// Access items 1 to 3 and templates ADMIN (1) and EST (2), with no template items; each test adds
// the ones it needs.
class TemplateItemsWindowTest : public ::testing::Test {
protected:
    TemplateItemsWindowTest() {
        fixture.addAccessItem(1, QStringLiteral("USERLIST"), QStringLiteral("User list"));
        fixture.addAccessItem(2, QStringLiteral("URTMAINT"), QStringLiteral("Templates"));
        fixture.addAccessItem(3, QStringLiteral("MODULES"), QStringLiteral("Modules"));
        fixture.addTemplate(1, QStringLiteral("ADMIN"), QStringLiteral("Administrators"));
        fixture.addTemplate(2, QStringLiteral("EST"), QStringLiteral("Estimators"));
    }
    ~TemplateItemsWindowTest() override {
        if (window)
            delete window.data();
    }

    // Opens the items of the template with code `code`; searches answer from `answers`.
    void open(const QString& code = QStringLiteral("ADMIN")) {
        const QStringList marks =
            fixture.bookmarks(QStringLiteral("URTEMPLATES"), QStringLiteral("URTCODE"));
        window = new frmPLKURT02;
        window->strPathText = fixture.folder();
        window->lngMAINHeight = 9000;
        window->lngMAINWidth = 12000;
        // URTCODE order puts ADMIN before EST, so any code but ADMIN opens EST.
        window->strURTBOOKMARK = code == QLatin1String("ADMIN") ? marks[0] : marks[1];
        // The search is expected to get the database folder. It records the code box's text and
        // answers with the next queued bookmark, or " " for no choice.
        window->setSearchRequest([this](const QString& path) {
            EXPECT_EQ(path, fixture.folder());
            searches << window->txtUAICODE()->text();
            return answers.isEmpty() ? QStringLiteral(" ") : answers.takeFirst();
        });
        window->load();
        testsupport::showActive(window);
    }

    // The three captions are joined and then trimmed as a whole, so blank outer columns leave only
    // the bars; the end marker row reads "|End of List.|".
    QString row(int r) {
        auto& list = window->list();
        return (list.isRowHighlighted(r) ? QStringLiteral("*") : QString()) +
               (list.caption(r, 0) + u'|' + list.caption(r, 1) + u'|' + list.caption(r, 2))
                   .trimmed();
    }
    QPushButton* button(const char* name) {
        return control<QPushButton>(window, QString::fromLatin1(name));
    }
    QStringList items() {
        return fixture.rows(QStringLiteral("URTITEMS"), QStringLiteral("URTITEMS"), kItemFields);
    }
    // The i-th access item in UAITAG order: 0 is USERLIST (1), 1 is URTMAINT (2), and 3 is the
    // fourth item a test adds.
    QString accessItemMark(int i) {
        return fixture.bookmarks(QStringLiteral("USERACCESSITEMS"), QStringLiteral("UAITAG"))[i];
    }

    ScriptedBoxes boxes;
    RightsFixture fixture;
    QPointer<frmPLKURT02> window;
    QStringList searches; // the code box's text at each search
    QStringList answers;  // bookmarks the searches answer, then blanks
};

TEST_F(TemplateItemsWindowTest, ListsOnlyTheTemplatesItemsWithTheirAccessItems) {
    // The items are added out of order and mixed with EST's item. The list shows only ADMIN's, in
    // item order 1, 2, 9, with row 0 highlighted.
    fixture.addTemplateItem(1, 2, false);
    fixture.addTemplateItem(2, 3, true);
    fixture.addTemplateItem(1, 1, true);
    fixture.addTemplateItem(1, 9, true); // its access item is gone
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("User Rights Template Detail"));
    EXPECT_EQ(window->lblURTCODE->text(), QStringLiteral("ADMIN"));
    EXPECT_EQ(window->lblURTNAME->text(), QStringLiteral("Administrators"));
    EXPECT_EQ(row(0), QStringLiteral("*USERLIST|User list|Yes"));
    EXPECT_EQ(row(1), QStringLiteral("URTMAINT|Templates|No"));
    EXPECT_EQ(row(2), QStringLiteral("????????|") + QString(30, u'?') + QStringLiteral("|Yes"));
    EXPECT_EQ(row(3), QStringLiteral("|End of List.|"));
    testsupport::shoot(window, QStringLiteral("frmPLKURT02"));

    // Two Downs reach the orphan. Its delete prompt names it with question marks, the last one
    // being the prompt's own, and Cancel keeps it.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    boxes.expect(QStringLiteral("OK to Delete URT Item: ???????? - ") + QString(30, u'?') + u'?',
                 BoxAnswer::Cancel);
    press(Qt::Key_D);
}

TEST_F(TemplateItemsWindowTest, ATemplateWithoutItemsShowsListIsEmpty) {
    // ADMIN has no items; only EST does.
    fixture.addTemplateItem(2, 3, true);
    open();
    EXPECT_EQ(row(0), QStringLiteral("*|List is Empty.|"));
    press(Qt::Key_Down);
    // Down, Print and Edit on the empty list leave the mode blank, and Return on row 0 then starts
    // an Add with the focus in the code box.
    click(button("cmdPrint"));
    click(button("cmdEdit"));
    EXPECT_EQ(window->strMode, QStringLiteral(" "));
    press(Qt::Key_Return); // Add on row 0
    EXPECT_EQ(window->strMode, QStringLiteral("A"));
    EXPECT_EQ(focusName(), QStringLiteral("txtUAICODE"));
}

TEST_F(TemplateItemsWindowTest, AnAddedItemStoresTheTagOfTheCodeTyped) {
    open();
    press(Qt::Key_A);
    type(QStringLiteral("modules"));
    press(Qt::Key_Tab);
    // Tab upper-cases the code and fills in its description before moving on to Allowed.
    EXPECT_EQ(window->txtUAICODE()->text(), QStringLiteral("MODULES"));
    EXPECT_EQ(window->lblTDESC->text(), QStringLiteral("Modules"));
    EXPECT_EQ(focusName(), QStringLiteral("txtALLOWED"));
    testsupport::shoot(window, QStringLiteral("frmPLKURT02-adding"));
    type(QStringLiteral("y"));
    click(button("cmdUpdate"));
    // The stored row holds template 1 and MODULES' tag 3.
    EXPECT_EQ(items(), QStringList{QStringLiteral("1|3|True")});
    EXPECT_EQ(row(0), QStringLiteral("*MODULES|Modules|Yes"));
}

// Update checks both boxes; each refusal has its own box, keeps the focus on the refused box and
// stores nothing.
TEST_F(TemplateItemsWindowTest, UpdateRefusesWhatTheChecksRefuse) {
    struct Case {
        const char* code;
        const char* allowed;
        const char* message;
        const char* refusedBox;
    };
    // The first two cases fail the code check with a valid Allowed, and the last two pass the code
    // but fail Allowed, so each check is met on its own.
    const Case cases[] = {
        {"        ", "Y", "Blank Code Detected.", "txtUAICODE"},
        {"nothere ", "Y", "Cannot Find Code: NOTHERE", "txtUAICODE"},
        {"MODULES", " ", "Blank 'Allowed?' Option Detected.", "txtALLOWED"},
        {"MODULES", "q", "'Allowed' Option Must Be 'Y/N'.", "txtALLOWED"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case starts its own Add and ends with Exit; setText fills the boxes without a Tab,
        // so the checks meet the values first at Update.
        press(Qt::Key_A);
        window->txtUAICODE()->setText(QString::fromLatin1(c.code));
        window->txtALLOWED()->setText(QString::fromLatin1(c.allowed));
        boxes.expect(QString::fromLatin1(c.message));
        click(button("cmdUpdate"));
        EXPECT_EQ(boxes.shown().last().title, QStringLiteral("Cannot Update Record"));
        EXPECT_EQ(focusName(), QString::fromLatin1(c.refusedBox));
        EXPECT_EQ(window->strMode, QStringLiteral("A"));
        click(button("cmdExit"));
    }
    // No case stores a row.
    EXPECT_TRUE(items().isEmpty());
}

TEST_F(TemplateItemsWindowTest, EditingAnOrphanAsksForACodeInsteadOfKeepingAnother) {
    fixture.addTemplateItem(1, 1, true);
    fixture.addTemplateItem(1, 9, false);
    open();
    press(Qt::Key_E); // the first item fills the boxes
    EXPECT_EQ(window->txtUAICODE()->text(), QStringLiteral("USERLIST"));
    click(button("cmdExit"));
    press(Qt::Key_Down);
    // On the orphan (item 9, not allowed) the code box comes up blank rather than keeping the
    // previous item's code, and Allowed shows N from the stored False.
    press(Qt::Key_E);
    EXPECT_EQ(window->txtUAICODE()->text().trimmed(), QString());
    EXPECT_EQ(window->lblTDESC->text(), QStringLiteral(" "));
    EXPECT_EQ(window->txtALLOWED()->text(), QStringLiteral("N"));
    boxes.expect(QStringLiteral("Blank Code Detected."));
    // The blank code is refused, and after Exit both rows are unchanged.
    click(button("cmdUpdate"));
    click(button("cmdExit"));
    EXPECT_EQ(items(), (QStringList{QStringLiteral("1|1|True"), QStringLiteral("1|9|False")}));
}

TEST_F(TemplateItemsWindowTest, TheCodeSearchOpensOnAQuestionMarkOrASlash) {
    open();
    press(Qt::Key_A);
    EXPECT_TRUE(window->slashSearch());
    // No choice: the typed text comes back and does not open the search again.
    type(QStringLiteral("MO?"));
    // The "?" at the end of "MO?" opens the search once, with the typed text.
    EXPECT_EQ(searches, QStringList{QStringLiteral("MO?")});
    EXPECT_EQ(window->txtUAICODE()->text(), QStringLiteral("MO?"));
    EXPECT_EQ(focusName(), QStringLiteral("txtUAICODE"));

    // A choice fills the box, the description and the tag.
    answers << accessItemMark(1);
    // "/" opens a second search, and its answer URTMAINT sets the box, the description and edit
    // tag 2.
    type(QStringLiteral("/"));
    EXPECT_EQ(searches.size(), 2);
    EXPECT_EQ(window->txtUAICODE()->text(), QStringLiteral("URTMAINT"));
    EXPECT_EQ(window->lblTDESC->text(), QStringLiteral("Templates"));
    EXPECT_EQ(window->editTag(), 2);

    // The search button runs the same search.
    answers << accessItemMark(0);
    click(window->cmdUAISearch);
    EXPECT_EQ(searches.size(), 3);
    EXPECT_EQ(window->txtUAICODE()->text(), QStringLiteral("USERLIST"));
}

TEST_F(TemplateItemsWindowTest, AChosenCodeWithAQuestionMarkSearchesAgain) {
    fixture.addAccessItem(4, QStringLiteral("WHAT?"), QStringLiteral("A code with a mark"));
    open();
    press(Qt::Key_A);
    answers << accessItemMark(3);
    type(QStringLiteral("?"));
    // The chosen code WHAT? holds a "?", which opens a second search; that search gets " " and
    // leaves WHAT? in the box.
    EXPECT_EQ(searches, (QStringList{QStringLiteral("?"), QStringLiteral("WHAT?")}));
    EXPECT_EQ(window->txtUAICODE()->text(), QStringLiteral("WHAT?"));
}

TEST_F(TemplateItemsWindowTest, OfTwoItemsWithOneCodeTheCheckKeepsTheFirst) {
    fixture.addAccessItem(7, QStringLiteral("MODULES"), QStringLiteral("Modules again"));
    open();
    press(Qt::Key_A);
    // UAITAG order is 1, 2, 3, 7, so the fourth bookmark is the second MODULES, tag 7.
    answers << accessItemMark(3); // tag 7
    click(window->cmdUAISearch);
    EXPECT_EQ(window->editTag(), 7);
    press(Qt::Key_Tab);
    // The check at Tab looks the code up again and keeps the first MODULES, tag 3, which is what
    // Update stores.
    EXPECT_EQ(window->editTag(), 3);
    type(QStringLiteral("n"));
    click(button("cmdUpdate"));
    EXPECT_EQ(items(), QStringList{QStringLiteral("1|3|False")});
}

} // namespace
