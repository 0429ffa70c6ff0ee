// The access items window scoped to its module: adding with a new tag from NETTAGS and the
// module's code, editing from a clicked cell, the checks of the boxes, deleting with the next
// item of the module selected, switching the module through the picker (remembered for every
// administrator in NETSETTINGS), the module search, printing, an orphaned module and a window
// that has no module yet.
#include "AccessItemsFixture.h"
#include "WindowDriver.h"

#include "ScriptedBoxes.h"
#include "access/frmPLKMODSEL.h"
#include "access/frmPLKUAI01.h"
#include "access/frmPLKUAI02.h"
#include "framework/ListCell.h"
#include "framework/TextBox.h"
#include "framework/frmzqSearch.h"
#include "platform/Twips.h"
#include "report/ReportControl.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>

using accesstest::click;
using accesstest::control;
using accesstest::focusName;
using accesstest::press;
using accesstest::type;
using netaccess::frmPLKMODSEL;
using netaccess::frmPLKUAI01;
using platform::BoxAnswer;
using testsupport::AccessItemsFixture;
using testsupport::whenModalShown;

namespace {

// Each entry is "code|name". GVJ has a name but no items; ZZZ, the module of the orphaned item,
// has no entry.
const QStringList kModules = {QStringLiteral("NET|Network"), QStringLiteral("QBN|Estimating"),
                              QStringLiteral("GVJ|Equipment")};
// Fields are tag, module, code, description and form name. NET has three items, QBN one, and ZZZ
// one orphan.
const std::vector<testsupport::Item> kItems = {
    {1, "NET", "ALPHA", "Alpha screen", "FRMA"}, {2, "NET", "BETA", "Beta report", "FRMB"},
    {3, "NET", "GAMMA", "Gamma print", "FRMG"},  {4, "QBN", "EST", "Estimates", "FRME"},
    {5, "ZZZ", "ORPHAN", "Left behind", "FRMO"},
};

// Picks the picker's line that starts with `code` by clicking it, then Select.
void pickModule(frmPLKMODSEL* picker, const QString& code) {
    ASSERT_NE(picker, nullptr);
    QListWidget* list = picker->lstMODULEID;
    // When no line starts with `code`, nothing is clicked and Select acts on whatever the picker
    // had selected.
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().startsWith(code)) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualItemRect(list->item(i)).center());
            break;
        }
    }
    click(picker->cmdSelect);
}

class AccessItemsWindowTest : public ::testing::Test {
protected:
    ~AccessItemsWindowTest() override {
        // QPointer is null for a window that was already destroyed, so each window is deleted at
        // most once.
        for (QPointer<QWidget>& w : windows) {
            if (w)
                delete w.data();
        }
    }

    frmPLKUAI01* open(std::optional<QString> module = QStringLiteral("NET"), int nextTag = 41) {
        // Only the first open builds the fixture, so later opens in the same test share its files
        // and ignore their `module` and `nextTag` arguments.
        if (!fixture)
            fixture = std::make_unique<AccessItemsFixture>(kModules, kItems, module, nextTag);
        auto* w = new frmPLKUAI01;
        w->strPathText = fixture->folder();
        w->lngMAINHeight = 9000;
        w->lngMAINWidth = 12000;
        w->load();
        accesstest::showActive(w);
        windows.push_back(w);
        // `window` always points at the latest window opened; `row` and `cell` work on it unless a
        // window is passed.
        window = w;
        return w;
    }

    // Screen row r as "code|description|form", "*" in front when highlighted.
    QString row(int r, frmPLKUAI01* w = nullptr) {
        browse::BrowseList& list = (w ? w : window.data())->list();
        QStringList cells;
        for (int c = 0; c < 3; ++c)
            cells << list.caption(r, c).trimmed();
        // Captions are trimmed, so cells padded with spaces compare as their bare text.
        return (list.isRowHighlighted(r) ? QStringLiteral("*") : QString()) + cells.join(u'|');
    }
    framework::ListCell* cell(const char* array, int r) {
        return control<framework::ListCell>(window,
                                            QString::fromLatin1(array) + u'_' + QString::number(r));
    }
    QPushButton* button(const char* name) {
        return control<QPushButton>(window, QString::fromLatin1(name));
    }
    QString heading() { return window->lblMODULEID->text() + u'|' + window->lblMODULENAME->text(); }

    testsupport::ScriptedBoxes boxes;
    std::unique_ptr<AccessItemsFixture> fixture;
    std::vector<QPointer<QWidget>> windows;
    QPointer<frmPLKUAI01> window;
};

TEST_F(AccessItemsWindowTest, OpensOnTheStoredModuleWithItsItemsInCodeOrder) {
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("User Access Items"));
    EXPECT_EQ(heading(), QStringLiteral("NET|Network"));
    EXPECT_EQ(window->lblHMODULE->text(), QStringLiteral("Module:"));
    EXPECT_EQ(row(0), QStringLiteral("*ALPHA|Alpha screen|FRMA"));
    EXPECT_EQ(row(2), QStringLiteral("GAMMA|Gamma print|FRMG"));
    EXPECT_EQ(row(3), QStringLiteral("|End of List.|")) << "the next module's items stay out";
    EXPECT_TRUE(cell("lblUAICODE", 0)->text().startsWith(u' '));
    EXPECT_EQ(control<QLabel>(window, QStringLiteral("lblHDESC"))->text(),
              QStringLiteral(" Description"));
    EXPECT_EQ(focusName(), QStringLiteral("hsbMAIN"));
    for (const char* name :
         {"cmdAdd", "cmdEdit", "cmdDelete", "cmdPrint", "cmdSearch", "cmdSelect", "cmdExit"})
        EXPECT_TRUE(button(name)->isVisible()) << name;
    EXPECT_EQ(button("cmdSelect")->text(), QStringLiteral("Select &Module"));
    EXPECT_EQ(button("cmdSelect")->width(), platform::twipsToPixels(1380));
    EXPECT_FALSE(button("cmdUpdate")->isVisible());
    // The window is 9510 × 3840 twips, converted to pixels.
    EXPECT_EQ(window->size(), platform::twipsToPixels(QSize(9510, 3840)));
    accesstest::shoot(window, QStringLiteral("frmPLKUAI01-browse"));
}

TEST_F(AccessItemsWindowTest, AddTakesTheNextTagAndTheModulesCode) {
    open(QStringLiteral("NET"), 41);
    press(Qt::Key_A);
    EXPECT_EQ(window->strMode, QStringLiteral("A"));
    // NET's three items fill rows 0 to 2, so the input box sits on row 3: 885 + 300 × 3 = 1785
    // twips.
    EXPECT_EQ(platform::pixelsToTwips(window->txtUAICODE()->y()), 885 + 300 * 3)
        << "typed on the first free row";
    EXPECT_FALSE(button("cmdSearch")->isVisible());
    EXPECT_FALSE(button("cmdSelect")->isVisible());
    // Add fills the form-name box with 16 spaces; the stored row below keeps them.
    EXPECT_EQ(window->txtFORMNAME()->text(), QString(16, u' '));
    type(QStringLiteral("zeta"));
    press(Qt::Key_Return);
    EXPECT_EQ(window->txtUAICODE()->text(), QStringLiteral("ZETA"));
    type(QStringLiteral("Zeta screen"));
    press(Qt::Key_Return);
    EXPECT_EQ(focusName(), QStringLiteral("txtFORMNAME"));
    // Return in the form-name box goes on to the Update button, which the next Return presses.
    press(Qt::Key_Return);
    EXPECT_EQ(focusName(), QStringLiteral("cmdUpdate"));
    accesstest::shoot(window, QStringLiteral("frmPLKUAI01-add"));
    press(Qt::Key_Return);

    EXPECT_EQ(window->strMode, QStringLiteral(" "));
    const std::vector<QString> stored = fixture->storedItems();
    // Stored rows read module|code|description|form|tag. The tag is the fixture's next tag, 41,
    // and the stored counter then reads 42.
    EXPECT_NE(std::find(stored.begin(), stored.end(),
                        QStringLiteral("NET|ZETA|Zeta screen|") + QString(16, u' ') +
                            QStringLiteral("|41")),
              stored.end())
        << "the new tag, the module's code, and the form-name box as Add filled it";
    EXPECT_EQ(fixture->storedTags(), std::vector<int>{42});
    EXPECT_EQ(row(3), QStringLiteral("*ZETA|Zeta screen|"));
    EXPECT_EQ(row(4), QStringLiteral("|End of List.|"));
    EXPECT_TRUE(button("cmdSearch")->isVisible());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(AccessItemsWindowTest, EditFromTheFormNameCellAndTheChecksOfTheBoxes) {
    open();
    click(cell("lblFORMNAME", 1));
    // The first click only selects row 1.
    click(cell("lblFORMNAME", 1)); // the second click edits, in the form-name box
    EXPECT_EQ(window->strMode, QStringLiteral("E"));
    EXPECT_EQ(focusName(), QStringLiteral("txtFORMNAME"));
    EXPECT_EQ(window->txtUAICODE()->text(), QStringLiteral("BETA"));
    type(QStringLiteral("frmbeta2"));
    click(button("cmdUpdate"));
    EXPECT_EQ(row(1), QStringLiteral("*BETA|Beta report|FRMBETA2")) << "upper-cased";

    // A blank code and a blank description are refused; the refused box keeps the focus.
    press(Qt::Key_A);
    boxes.expect(QStringLiteral("Blank Code Detected."));
    press(Qt::Key_Tab);
    EXPECT_EQ(boxes.shown().back().title, QStringLiteral("Cannot Update Record"));
    EXPECT_EQ(focusName(), QStringLiteral("txtUAICODE"));
    // A duplicate code in the same module is accepted, but the blank description still stops the
    // update.
    type(QStringLiteral("alpha")); // a code the module has already: accepted
    boxes.expect(QStringLiteral("Blank Description Detected."));
    click(button("cmdUpdate"));
    EXPECT_EQ(focusName(), QStringLiteral("txtDESC"));
    // The count still equals the five fixture items.
    EXPECT_EQ(fixture->storedItems().size(), kItems.size()) << "nothing stored";
    type(QStringLiteral("Second alpha"));
    click(button("cmdUpdate"));
    EXPECT_EQ(window->strMode, QStringLiteral(" "));
    EXPECT_EQ(fixture->storedItems().size(), kItems.size() + 1);
    // The second ALPHA is listed right after the first, at row 1, and is highlighted as the new
    // row.
    EXPECT_EQ(row(1), QStringLiteral("*ALPHA|Second alpha|"));
}

TEST_F(AccessItemsWindowTest, DeleteSelectsTheNextItemOfTheModuleElseThePrevious) {
    open();
    click(cell("lblUAICODE", 1));
    // Cancel in the confirm box leaves BETA listed and highlighted.
    boxes.expect(QStringLiteral("OK to Delete User Access Item: BETA Beta report?"),
                 BoxAnswer::Cancel);
    press(Qt::Key_D);
    EXPECT_EQ(boxes.shown().back().title, QStringLiteral("Confirm Delete"));
    EXPECT_EQ(row(1), QStringLiteral("*BETA|Beta report|FRMB"));

    // BETA is deleted and GAMMA takes row 1. Deleting GAMMA, the last item, highlights ALPHA
    // before it. Deleting ALPHA empties the list, and Down does not move past the empty-list line.
    boxes.expect(QStringLiteral("Confirm Delete"));
    press(Qt::Key_Delete);
    EXPECT_EQ(row(1), QStringLiteral("*GAMMA|Gamma print|FRMG")) << "the next item of the module";
    boxes.expect(QStringLiteral("Confirm Delete"));
    click(button("cmdDelete"));
    EXPECT_EQ(row(0), QStringLiteral("*ALPHA|Alpha screen|FRMA")) << "the last: the one before";
    boxes.expect(QStringLiteral("Confirm Delete"));
    press(Qt::Key_D);
    EXPECT_EQ(row(0), QStringLiteral("*|List is Empty.|"));
    EXPECT_EQ(fixture->storedItems().size(), 2u) << "the other modules' items stay";
    press(Qt::Key_Down);
    EXPECT_EQ(row(0), QStringLiteral("*|List is Empty.|"));
}

TEST_F(AccessItemsWindowTest, SelectModuleSwitchesTheModuleForEveryoneWhoOpensAfterwards) {
    open();
    // A picker closed with Cancel changes neither the heading nor the stored setting.
    whenModalShown<frmPLKMODSEL>([](frmPLKMODSEL* picker) { click(picker->cmdCancel); });
    click(button("cmdSelect"));
    EXPECT_EQ(heading(), QStringLiteral("NET|Network")) << "cancelled: nothing changes";
    EXPECT_EQ(fixture->storedSettings(), std::vector<QString>{QStringLiteral("NET")});

    whenModalShown<frmPLKMODSEL>([](frmPLKMODSEL* picker) {
        EXPECT_TRUE(picker->lstMODULEID->item(1)->isSelected()) << "the stored module, preselected";
        pickModule(picker, QStringLiteral("QBN"));
    });
    click(button("cmdSelect"));
    EXPECT_EQ(heading(), QStringLiteral("QBN|Estimating"));
    EXPECT_EQ(row(0), QStringLiteral("*EST|Estimates|FRME"));
    EXPECT_EQ(row(1), QStringLiteral("|End of List.|"));
    EXPECT_EQ(fixture->storedSettings(), std::vector<QString>{QStringLiteral("QBN")});
    EXPECT_EQ(window->focusWidget()->objectName(), QStringLiteral("hsbMAIN"));

    // A window opened now starts on QBN; switching it leaves the first window on its module.
    frmPLKUAI01* first = window;
    // `open` reuses the fixture, so this window reads the stored QBN.
    frmPLKUAI01* second = open();
    EXPECT_EQ(heading(), QStringLiteral("QBN|Estimating"));
    whenModalShown<frmPLKMODSEL>([](frmPLKMODSEL* picker) { pickModule(picker, "GVJ"); });
    click(button("cmdSelect"));
    // GVJ has no items. The first window keeps QBN, while the stored setting becomes GVJ.
    EXPECT_EQ(row(0, second), QStringLiteral("*|List is Empty.|"));
    EXPECT_EQ(first->lblMODULEID->text(), QStringLiteral("QBN"));
    EXPECT_EQ(row(0, first), QStringLiteral("*EST|Estimates|FRME"));
    EXPECT_EQ(fixture->storedSettings(), std::vector<QString>{QStringLiteral("GVJ")});
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(AccessItemsWindowTest, SearchSelectsTheChosenItemOnTheFirstRow) {
    // The fixture is built here so that `open` keeps it. The eight extra items ITEM0 to ITEM7 have
    // empty form names and sort after GAMMA.
    fixture = std::make_unique<AccessItemsFixture>(kModules, kItems, QStringLiteral("NET"));
    for (int i = 0; i < 8; ++i)
        fixture->addItem(
            {10 + i, "NET", QStringLiteral("ITEM%1").arg(i), QStringLiteral("Item %1").arg(i), ""});
    open();
    whenModalShown<framework::frmzqSearch>([](framework::frmzqSearch* search) {
        EXPECT_EQ(search->lblSearchTitle->text(), QStringLiteral("UAI Codes for Module: Network"));
        type(QStringLiteral("item 3"));
        EXPECT_EQ(search->list()->caption(0, 0).trimmed(), QStringLiteral("ITEM3"));
        click(search->cmdSelect);
    });
    press(Qt::Key_S);
    // The chosen item moves to the first row. The rest of the module follows in code order, ITEM3
    // to ITEM7 on rows 0 to 4, then the end line on row 5.
    EXPECT_EQ(row(0), QStringLiteral("*ITEM3|Item 3|"));
    EXPECT_EQ(row(4), QStringLiteral("ITEM7|Item 7|"));
    EXPECT_EQ(row(5), QStringLiteral("|End of List.|"));
    EXPECT_EQ(window->list().state().strSelectedBookmark, fixture->bookmarkOf("ITEM3"));
    EXPECT_EQ(window->focusWidget()->objectName(), QStringLiteral("hsbMAIN"));

    // Cancelled: the list stays as it was.
    press(Qt::Key_Down);
    whenModalShown<framework::frmzqSearch>(
        [](framework::frmzqSearch* search) { click(search->cmdCancel); });
    click(button("cmdSearch"));
    EXPECT_EQ(row(1), QStringLiteral("*ITEM4|Item 4|"));
}

TEST_F(AccessItemsWindowTest, AnOrphanedModulesItemsAreListedAddedAndPrinted) {
    // The fixture's next tag is 7, so the new item is stored with tag 7.
    open(QStringLiteral("ZZZ"), 7);
    EXPECT_EQ(heading(), QStringLiteral("???|Module Not Found"));
    EXPECT_EQ(row(0), QStringLiteral("*ORPHAN|Left behind|FRMO"));
    press(Qt::Key_A);
    type(QStringLiteral("SECOND"));
    press(Qt::Key_Tab);
    type(QStringLiteral("Also left"));
    click(button("cmdUpdate"));
    // Code order puts ORPHAN before SECOND, and the highlight follows the new row.
    EXPECT_EQ(row(0), QStringLiteral("ORPHAN|Left behind|FRMO"));
    EXPECT_EQ(row(1), QStringLiteral("*SECOND|Also left|")) << "code order";
    EXPECT_EQ(fixture->storedItems().back(),
              QStringLiteral("ZZZ|SECOND|Also left|") + QString(16, u' ') + QStringLiteral("|7"));

    click(button("cmdPrint"));
    netaccess::frmPLKUAI02* report = nullptr;
    // The report window is found among the top-level widgets and added to `windows` so the
    // destructor deletes it.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* r = qobject_cast<netaccess::frmPLKUAI02*>(w))
            report = r;
    }
    ASSERT_NE(report, nullptr);
    windows.push_back(report);
    EXPECT_EQ(report->strModuleID, QStringLiteral("ZZZ"));
    EXPECT_EQ(report->strModuleName, QStringLiteral("Module Not Found"));
    ASSERT_EQ(report->VSPrinter->pages().size(), 1u) << "the module's items print";
    int codes = 0;
    for (const report::ReportItem& item : report->VSPrinter->pages()[0].items)
        codes += item.text.trimmed() == u"SECOND" || item.text.trimmed() == u"ORPHAN";
    EXPECT_EQ(codes, 2);
}

TEST_F(AccessItemsWindowTest, WithoutAModuleNothingIsListedOrAdded) {
    open(std::nullopt);
    // Opening without a stored module adds a settings row of three spaces.
    EXPECT_EQ(fixture->storedSettings(), std::vector<QString>{QStringLiteral("   ")})
        << "the settings row is added";
    EXPECT_EQ(heading(), QStringLiteral("|"));
    EXPECT_EQ(row(0), QStringLiteral("*|Select A Module First.|"));
    press(Qt::Key_A);
    // With no module, Add and Return leave the mode unchanged, and neither click on the cell
    // starts an edit.
    press(Qt::Key_Return);
    EXPECT_EQ(window->strMode, QStringLiteral(" "));
    press(Qt::Key_Down);
    click(cell("lblUAICODE", 0));
    click(cell("lblUAICODE", 0));
    EXPECT_EQ(window->strMode, QStringLiteral(" "));
    EXPECT_EQ(row(0), QStringLiteral("*|Select A Module First.|"));
    // Print without a module shows no message box; the check after the search confirms this.
    click(button("cmdPrint"));

    whenModalShown<framework::frmzqSearch>([](framework::frmzqSearch* search) {
        EXPECT_EQ(search->list()->caption(0, 1), QStringLiteral("No Items Found"));
        press(Qt::Key_Escape);
    });
    click(button("cmdSearch"));
    EXPECT_EQ(window->strMode, QStringLiteral(" "));
    EXPECT_EQ(window->focusWidget()->objectName(), QStringLiteral("hsbMAIN"));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

} // namespace
