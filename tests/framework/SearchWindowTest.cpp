// The search window as its users meet it: the module search and the search over every item
// opened modally through their requests, typed search over mixed-case codes and within a module,
// header clicks, number columns with a mask, the ways to choose and to cancel, a window that
// fails to load, the network database found as the callers find it, and a dated list opening
// next to today.
#include "AccessItemsFixture.h"
#include "WidgetDriver.h"

#include "ScriptedBoxes.h"
#include "TableBuilder.h"
#include "framework/BrowseListView.h"
#include "framework/FormStyle.h"
#include "framework/ListCell.h"
#include "framework/frmzqSearch.h"
#include "framework/zqSearch.h"
#include "platform/Twips.h"
#include "sample/SampleFolder.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using framework::frmzqSearch;
using testsupport::AccessItemsFixture;
using testsupport::click;
using testsupport::control;
using testsupport::press;
using testsupport::type;
using testsupport::whenModalShown;

namespace {

// Screen row r of the visible columns, "*" in front when highlighted.
QString row(frmzqSearch* window, int r) {
    // The text comes from the list itself, not from widgets. Columns of width 0 are hidden and
    // left out, so a hidden third column adds no separator.
    browse::BrowseList* list = window->list();
    QStringList cells;
    for (int c = 0; c < list->columnCount(); ++c) {
        if (list->config().columns[c].width > 0)
            cells << list->caption(r, c).trimmed();
    }
    // For example, row 4 of the module search reads "|End of List": the code cell is empty and the
    // marker stands in the search column.
    return (list->isRowHighlighted(r) ? QStringLiteral("*") : QString()) + cells.join(u'|');
}

// Cells are named after their control array and row, so row 0 of lblCOL1 is lblCOL1_0.
framework::ListCell* cell(QWidget* window, const QString& array, int r) {
    return control<framework::ListCell>(window, array + u'_' + QString::number(r));
}

// The header label's background colour. Tests use it to tell the current search column from the
// other columns.
QColor headerColor(frmzqSearch* window, int column) {
    return window->listView()->header(column)->palette().color(QPalette::Window);
}

// Converts the control's x from pixels back to twips, so any rounding to whole pixels shows up in
// the value read back.
int leftTwips(QWidget* window, const char* name) {
    return platform::pixelsToTwips(control<QWidget>(window, QString::fromLatin1(name))->x());
}

// What a double click delivers: press, release, double click, release.
void doubleClick(QWidget* target) {
    // The press and release come first because a real double click starts with a single click. The
    // double-click event itself is built by hand at the centre of the target.
    QTest::mousePress(target, Qt::LeftButton);
    QTest::mouseRelease(target, Qt::LeftButton);
    const QPointF at = QRectF(target->rect()).center();
    QMouseEvent event(QEvent::MouseButtonDblClick, at, target->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
    QTest::mouseRelease(target, Qt::LeftButton);
    // Lets queued events run before the caller checks what the double click did.
    testsupport::settle();
}

class SearchWindowTest : public ::testing::Test {
protected:
    // Three modules and six items, given as tag, module, code, description and form name. WVD has
    // no items, QBN holds EST and ZULU, and Beta is the only mixed-case code.
    SearchWindowTest()
        : fixture({QStringLiteral("NET|Network"), QStringLiteral("QBN|Estimating"),
                   QStringLiteral("WVD|Payroll")},
                  {{1, "NET", "ALPHA", "Alpha screen", "FRMA"},
                   {2, "NET", "Beta", "beta report", "FRMB"},
                   {3, "NET", "DELTA", "Delta list", ""},
                   {4, "NET", "GAMMA", "Gamma print", "FRMG"},
                   {5, "QBN", "EST", "Estimates", "FRME"},
                   {6, "QBN", "ZULU", "Zulu export", "FRMZ"}},
                  QStringLiteral("NET")) {}
    ~SearchWindowTest() override {
        if (window)
            delete window.data();
    }

    // A window loaded with the fields a request would give, shown without blocking.
    frmzqSearch* openDirect(const QString& indexes, const QString& fields, const QString& types,
                            const QString& sizes, const QString& headers, const QString& widths,
                            const QString& aligns, int searchColumn, const QString& module = {}) {
        // A closed search window is only hidden, as its callers read its answer afterwards; a
        // test that opens another one lets the last go first.
        if (window)
            delete window.data();
        // Each field holds a pipe-separated list with one entry per column. The indexes, fields,
        // types, sizes, headers, widths and alignments are parallel lists.
        window = new frmzqSearch;
        window->strPathText = fixture.folder();
        window->strDBNAME = QStringLiteral("VKTNET");
        window->strTable = QStringLiteral("USERACCESSITEMS");
        window->strColIName = indexes;
        window->strColFName = fields;
        window->strColFType = types;
        window->strColFSize = sizes;
        window->strColHText = headers;
        window->strColWidth = widths;
        window->strColAlign = aligns;
        // Counted from 1. A header test below shows that 0 also means column 1.
        window->intSearchCol = static_cast<std::int16_t>(searchColumn);
        // With a module given, MODULEID keys the list to that module's items only.
        if (!module.isEmpty()) {
            window->varIndexKey1 = filedb::Value(module);
            window->strIndexField1 = QStringLiteral("MODULEID");
        }
        window->load();
        testsupport::showActive(window);
        return window;
    }
    // The module search's request, shown without blocking.
    frmzqSearch* openModuleSearch(const QString& module) {
        // Two columns, code and then description. The search runs on the second column through the
        // UAIMODDESC index, within the module given.
        return openDirect(QStringLiteral("USERACCESSITEMS|UAIMODDESC"),
                          QStringLiteral("UAICODE|DESC"), QStringLiteral("C|C"),
                          QStringLiteral("8|50"), QStringLiteral("UAI Code|Description"),
                          QStringLiteral("1000|6000"), QStringLiteral("2|0"), 2, module);
    }

    testsupport::ScriptedBoxes boxes;
    AccessItemsFixture fixture;
    QPointer<frmzqSearch> window;
};

TEST_F(SearchWindowTest, TheModuleSearchListsTheModulesItemsInDescriptionOrder) {
    // The handler runs once the modal window is shown and must close it, here with Select.
    // Otherwise zqSearchModuleUAI would not return.
    whenModalShown<frmzqSearch>([this](frmzqSearch* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Search UAI Codes"));
        EXPECT_EQ(w->lblSearchTitle->text(), QStringLiteral("UAI Codes for Module: Network"));
        EXPECT_EQ(w->lblInstructA->text(),
                  QStringLiteral("1. Type the first few characters you are looking for."));
        EXPECT_EQ(w->strCurIndex, QStringLiteral("UAIMODDESC"));
        EXPECT_EQ(w->intSearchSize, 50);
        // NET's items in description order are Alpha, beta, Delta and Gamma. The first record
        // starts out highlighted.
        EXPECT_EQ(row(w, 0), QStringLiteral("*ALPHA|Alpha screen"));
        EXPECT_EQ(row(w, 1), QStringLiteral("Beta|beta report"));
        EXPECT_EQ(row(w, 3), QStringLiteral("GAMMA|Gamma print"));
        EXPECT_EQ(row(w, 4), QStringLiteral("|End of List")) << "in the search column";
        // Rows after the marker stay blank.
        EXPECT_EQ(row(w, 5), QStringLiteral("|"));
        // Cells carry a leading blank, which is why row() trims them.
        EXPECT_TRUE(cell(w, QStringLiteral("lblCOL0"), 0)->text().startsWith(u' '));
        EXPECT_EQ(control<QLabel>(w, QStringLiteral("lblHCOL1"))->text(),
                  QStringLiteral(" Description"));
        // The search column, column 1, has the 210 grey header. Column 0, which has an index too,
        // has the 160 grey one.
        EXPECT_EQ(headerColor(w, 1), framework::toColor(browse::rgbColor(210, 210, 210)));
        EXPECT_EQ(headerColor(w, 0), framework::toColor(browse::rgbColor(160, 160, 160)));
        // The window holds controls for a third column and hides them when only two columns are
        // given.
        EXPECT_FALSE(control<QWidget>(w, QStringLiteral("lblCol2_0"))->isVisible());
        EXPECT_FALSE(control<QWidget>(w, QStringLiteral("lblHCOL2"))->isVisible());

        // The layout of widths 1000 and 6000.
        EXPECT_EQ(leftTwips(w, "lblCOL1_0"), 1275) << "1270 to the nearest pixel";
        EXPECT_EQ(leftTwips(w, "lblHCOL1"), 1275);
        EXPECT_EQ(leftTwips(w, "cmdZQBHOME"), 7275);
        EXPECT_EQ(leftTwips(w, "cmdZQBEND"), 7275);
        EXPECT_EQ(leftTwips(w, "hsbMAIN"), 7305);
        EXPECT_EQ(leftTwips(w, "cmdCancel"), 6720);
        EXPECT_EQ(leftTwips(w, "cmdSelect"), 5850);
        EXPECT_EQ(w->lblDisplay->width(), platform::twipsToPixels(7265));
        EXPECT_EQ(w->lblSearch->width(), platform::twipsToPixels(7265));
        EXPECT_EQ(w->width(), platform::twipsToPixels(7865 - 90))
            << "the outer width less the frame";
        // Focus starts on hsbMAIN, which is where the key presses in other tests are handled.
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("hsbMAIN"));
        testsupport::shoot(w, QStringLiteral("frmzqSearch-module"));
        click(w->cmdSelect);
    });
    // The answer is the bookmark of the selected record; ALPHA was highlighted on row 0.
    const QString answer = framework::zqSearchModuleUAI(fixture.folder(), QStringLiteral("NET"),
                                                        QStringLiteral("Network"));
    EXPECT_EQ(answer, fixture.bookmarkOf(QStringLiteral("ALPHA")));
}

TEST_F(SearchWindowTest, TypedSearchOverMixedCaseCodes) {
    whenModalShown<frmzqSearch>([](frmzqSearch* w) {
        // This request shows description then code and searches the code through UAICODE, which
        // holds up to 8 characters.
        EXPECT_EQ(w->strCurIndex, QStringLiteral("UAICODE")) << "code order first";
        EXPECT_EQ(w->intSearchSize, 8);
        EXPECT_EQ(row(w, 0), QStringLiteral("*Alpha screen|ALPHA"));

        press(Qt::Key_G); // without Shift: "g" finds GAMMA
        EXPECT_EQ(w->strSearchText, QStringLiteral("g"));
        EXPECT_EQ(w->lblSearch->text(), QStringLiteral("g"));
        // The seek ignores case and lands on the first code at or after "g". Here that is GAMMA,
        // with ZULU and the marker below it, because the list starts at the record found.
        EXPECT_EQ(row(w, 0), QStringLiteral("*Gamma print|GAMMA"));
        EXPECT_EQ(row(w, 1), QStringLiteral("Zulu export|ZULU"));
        EXPECT_EQ(row(w, 2), QStringLiteral("|End of List"));

        type(QStringLiteral("ammaxxxy")); // the ninth character is ignored
        EXPECT_EQ(w->strSearchText, QStringLiteral("gammaxxx"));
        // "gammaxxx" sorts after GAMMA, so the seek lands on the next code, ZULU.
        EXPECT_EQ(row(w, 0), QStringLiteral("*Zulu export|ZULU"));

        for (int i = 0; i < 8; ++i)
            press(Qt::Key_Backspace);
        // With the search emptied, lblSearch shows a single blank while strSearchText is empty.
        EXPECT_EQ(w->strSearchText, QString());
        EXPECT_EQ(w->lblSearch->text(), QStringLiteral(" "));
        EXPECT_EQ(row(w, 0), QStringLiteral("*Alpha screen|ALPHA")) << "back to the first record";

        type(QStringLiteral("zz")); // beyond the last code: the selection stays on ZULU
        EXPECT_EQ(w->strSearchText, QStringLiteral("zz"));
        EXPECT_EQ(row(w, 0), QStringLiteral("*Zulu export|ZULU"));
        // Up moves the selection one record back, and GAMMA now stands on top.
        press(Qt::Key_Up);
        EXPECT_EQ(row(w, 0), QStringLiteral("*Gamma print|GAMMA"));
        press(Qt::Key_Return); // Select is the default button
    });
    // The answer is the bookmark of the record selected when Return was pressed.
    const QString answer = framework::zqSearchUAI(fixture.folder());
    EXPECT_EQ(answer, fixture.bookmarkOf(QStringLiteral("GAMMA")));
}

TEST_F(SearchWindowTest, TypingStaysInTheModuleAndNeverFailsOnTheEndOfListRow) {
    openModuleSearch(QStringLiteral("NET"));
    // Within NET, the description index finds "Delta list" for "d".
    press(Qt::Key_D); // "d" finds "Delta list"
    EXPECT_EQ(row(window, 0), QStringLiteral("*DELTA|Delta list"));
    // Emptying the search returns to the module's first record.
    press(Qt::Key_Backspace);
    EXPECT_EQ(row(window, 0), QStringLiteral("*ALPHA|Alpha screen"));
    // End and then Right select the marker row. It holds no bookmark, so the selected bookmark is
    // blank.
    press(Qt::Key_End);
    press(Qt::Key_Right); // Right moves like Down: the end-of-list row
    EXPECT_EQ(row(window, 1), QStringLiteral("*|End of List"));
    EXPECT_TRUE(window->list()->state().strSelectedBookmark.trimmed().isEmpty());

    // "z" lies beyond the module's last description (and "Zulu export" is another module's).
    press(Qt::Key_Z);
    EXPECT_EQ(window->strSearchText, QStringLiteral("z"));
    // A seek past NET's last description would reach another module's record. Instead the list
    // stays at its end with the marker still selected, and no message box appears.
    EXPECT_EQ(row(window, 0), QStringLiteral("GAMMA|Gamma print"));
    EXPECT_EQ(row(window, 1), QStringLiteral("*|End of List")) << "the end-of-list row stays";
    // Left moves like Up, back to the last record.
    press(Qt::Key_Left);
    EXPECT_EQ(row(window, 0), QStringLiteral("*GAMMA|Gamma print"));
    EXPECT_TRUE(boxes.shown().isEmpty());
    // Escape hides the window rather than deleting it, and the answer is a single blank.
    press(Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->strSelBookmark, QStringLiteral(" "));
}

TEST_F(SearchWindowTest, AModuleWithoutItemsFindsNothingAndEnterAnswersBlank) {
    whenModalShown<frmzqSearch>([](frmzqSearch* w) {
        // WVD has no items, so the only row is the "No Items Found" marker and Select is hidden.
        EXPECT_EQ(row(w, 0), QStringLiteral("*|No Items Found"));
        EXPECT_FALSE(w->cmdSelect->isVisible());
        // Down, the end button and typing all leave the marker as the only row.
        press(Qt::Key_Down);
        click(control<QPushButton>(w, QStringLiteral("cmdZQBEND")));
        type(QStringLiteral("a"));
        EXPECT_EQ(row(w, 0), QStringLiteral("*|No Items Found"));
        EXPECT_EQ(row(w, 1), QStringLiteral("|"));
        // Return with no record to choose answers a single blank.
        press(Qt::Key_Return);
    });
    EXPECT_EQ(framework::zqSearchModuleUAI(fixture.folder(), QStringLiteral("WVD"),
                                           QStringLiteral("Payroll")),
              QStringLiteral(" "));
}

TEST_F(SearchWindowTest, HeaderClicksChangeTheSearchColumnWhereThereIsAnIndex) {
    // Three columns, with an index only for the first two. FORMNAME has none.
    openDirect(QStringLiteral("UAICODE|UAIDESC"), QStringLiteral("UAICODE|DESC|FORMNAME"),
               QStringLiteral("C|C|C"), QStringLiteral("8|50|16"),
               QStringLiteral("UAI Code|Description|Form Name"), QStringLiteral("1000|3000|1500"),
               QStringLiteral("2|0|1"), 0);
    EXPECT_EQ(window->intCurSearchCol, 0) << "search column 0 means column 1";
    EXPECT_TRUE(window->lblInstructC->isVisible());
    // Alignment code 1 for the third column gives right-aligned cells.
    EXPECT_EQ(cell(window, QStringLiteral("lblCol2"), 0)->alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    press(Qt::Key_G);
    EXPECT_EQ(row(window, 0), QStringLiteral("*GAMMA|Gamma print|FRMG"));
    // The marker stands in the key column now: its row holds no record and takes no click.
    EXPECT_EQ(row(window, 2), QStringLiteral("End of List||"));
    // A click on the marker row changes neither that row nor the selection.
    click(cell(window, QStringLiteral("lblCOL0"), 2));
    EXPECT_EQ(row(window, 2), QStringLiteral("End of List||"));
    EXPECT_EQ(row(window, 0), QStringLiteral("*GAMMA|Gamma print|FRMG"));

    // A header without an index raises an information box that names its heading, and the current
    // search stays as it was.
    boxes.expect(QStringLiteral("Search Not Available"));
    click(control<QWidget>(window, QStringLiteral("lblHCOL2")));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text,
              QStringLiteral("There is no Search Available by Column: Form Name"));
    EXPECT_EQ(boxes.shown()[0].icon, platform::BoxIcon::Information);
    click(control<QWidget>(window, QStringLiteral("lblHCOL0"))); // the search column already
    EXPECT_EQ(window->strSearchText, QStringLiteral("g")) << "neither click changed anything";
    EXPECT_EQ(row(window, 0), QStringLiteral("*GAMMA|Gamma print|FRMG"));

    // A header with an index switches the search to that index. It clears the search text, takes
    // that column's size of 50, and shows the list from the first description.
    click(control<QWidget>(window, QStringLiteral("lblHCOL1")));
    EXPECT_EQ(window->strCurIndex, QStringLiteral("UAIDESC"));
    EXPECT_EQ(window->strSearchText, QString());
    EXPECT_EQ(window->lblSearch->text(), QString());
    EXPECT_EQ(window->intSearchSize, 50);
    EXPECT_EQ(row(window, 0), QStringLiteral("*ALPHA|Alpha screen|FRMA")) << "first by description";
    EXPECT_EQ(row(window, 2), QStringLiteral("DELTA|Delta list|"));
    // Six items fill rows 0 to 5, so the marker is at row 6, now in the description column.
    EXPECT_EQ(row(window, 6), QStringLiteral("|End of List|")) << "the marker moved with it";
    EXPECT_EQ(headerColor(window, 1), framework::toColor(browse::rgbColor(210, 210, 210)));
    EXPECT_EQ(headerColor(window, 0), framework::toColor(browse::rgbColor(160, 160, 160)));
    // The 192 grey marks the column that has no index.
    EXPECT_EQ(headerColor(window, 2), framework::toColor(browse::rgbColor(192, 192, 192)));
    EXPECT_EQ(testsupport::focusName(), QStringLiteral("hsbMAIN"));
    // The search now runs on descriptions. With no module key set, "e" finds Estimates, an item
    // from QBN.
    type(QStringLiteral("e")); // a description this time
    EXPECT_EQ(row(window, 0), QStringLiteral("*EST|Estimates|FRME"));
}

TEST_F(SearchWindowTest, ANumberColumnSeeksTheTypedWholeNumber) {
    // Tags 12 and 0 join the fixture's items, which have tags 1 to 6.
    fixture.addItem({12, "QBN", "PRICES", "Price lists", "FRMP"});
    fixture.addItem({0, "QBN", "HAND", "Entered by hand", ""});
    // A number column with the mask ###.00, searched through UAITAG, followed by the code column.
    openDirect(QStringLiteral("UAITAG"), QStringLiteral("UAITAG|UAICODE"),
               QStringLiteral("N###.00|C"), QStringLiteral("6|8"), QStringLiteral("Tag|UAI Code"),
               QStringLiteral("1200|1000"), QStringLiteral("1|2"), 1);
    EXPECT_EQ(window->lblInstructA->text(),
              QStringLiteral("1. Enter the number of the item you are searching for."));
    EXPECT_FALSE(window->lblInstructC->isVisible()) << "column 2 cannot be searched";
    EXPECT_EQ(row(window, 0), QStringLiteral("*|HAND")) << "tag 0 shows as a blank";

    // The typed digits are sought as a whole number, so 12 finds PRICES, shown through the mask as
    // 12.00.
    type(QStringLiteral("12"));
    EXPECT_EQ(row(window, 0), QStringLiteral("*12.00|PRICES"));
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    type(QStringLiteral("1x")); // seeks 1
    EXPECT_EQ(window->strSearchText, QStringLiteral("1x"));
    // Only the leading digits count, so "1x" seeks 1 and finds ALPHA's tag.
    EXPECT_EQ(row(window, 0), QStringLiteral("*1.00|ALPHA"));
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    type(QStringLiteral("40000")); // beyond 16 bits: the last digit is refused
    EXPECT_EQ(window->strSearchText, QStringLiteral("4000"));
    // The digit is refused without a message box.
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(SearchWindowTest, DoubleClicksTheActionButtonAndCancel) {
    // A double click on a record answers it.
    openModuleSearch(QStringLiteral("NET"));
    // Row 1 in description order is Beta, and the double click answers it and hides the window.
    doubleClick(cell(window, QStringLiteral("lblCOL1"), 1));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->strSelBookmark, fixture.bookmarkOf(QStringLiteral("Beta")));

    // A double click on a row without a record answers the record selected before; so does a
    // click on the end-of-list marker, which selects nothing.
    openModuleSearch(QStringLiteral("NET"));
    // The click on row 2 selects DELTA, and the click on the marker at row 4 leaves DELTA
    // highlighted. Row 6 is blank.
    click(cell(window, QStringLiteral("lblCOL0"), 2));
    click(cell(window, QStringLiteral("lblCOL1"), 4)); // "End of List"
    EXPECT_TRUE(window->list()->isRowHighlighted(2));
    doubleClick(cell(window, QStringLiteral("lblCOL1"), 6));
    EXPECT_EQ(window->strSelBookmark, fixture.bookmarkOf(QStringLiteral("DELTA")));

    // The action button chooses the selection; a second click on a row does nothing.
    openModuleSearch(QStringLiteral("NET"));
    // PageDown, then two clicks on row 3, which is GAMMA. A click only selects and never answers.
    // cmdZQBACTION then answers the selection.
    press(Qt::Key_PageDown);
    click(cell(window, QStringLiteral("lblCOL0"), 3));
    click(cell(window, QStringLiteral("lblCOL0"), 3));
    EXPECT_TRUE(window->isVisible());
    click(control<QPushButton>(window, QStringLiteral("cmdZQBACTION")));
    EXPECT_EQ(window->strSelBookmark, fixture.bookmarkOf(QStringLiteral("GAMMA")));

    // Cancel answers blank.
    openModuleSearch(QStringLiteral("NET"));
    click(window->cmdCancel);
    // Cancel answers a single blank, as Escape does.
    EXPECT_EQ(window->strSelBookmark, QStringLiteral(" "));
}

TEST_F(SearchWindowTest, AWindowThatFailsToLoadOffersOnlyCancel) {
    // The failed load shows an "Error Displaying Form" box naming the window. The window then
    // opens with Cancel alone.
    boxes.expect(QStringLiteral("Error Displaying Form"));
    whenModalShown<frmzqSearch>([](frmzqSearch* w) {
        EXPECT_TRUE(w->cmdCancel->isVisible());
        EXPECT_FALSE(w->cmdSelect->isVisible());
        EXPECT_FALSE(w->lblSearch->isVisible());
        // Typed text is ignored, and Escape closes the window.
        QTest::keyClicks(w, QStringLiteral("a"));
        QTest::keyClick(w, Qt::Key_Escape);
    });
    // Seven columns are one too many.
    const QString answer = framework::zqSearch(
        fixture.folder(), QStringLiteral("VKTNET"), QStringLiteral("USERACCESSITEMS"),
        QStringLiteral("UAICODE"), QStringLiteral("Too Many"), QStringLiteral(" "),
        QStringLiteral("UAICODE|DESC|FORMNAME|UAITAG|MODULEID|UAICODE|DESC"), QStringLiteral("C"),
        QStringLiteral("8"), QStringLiteral("Code"), QStringLiteral("1000"), QStringLiteral("0"),
        1);
    // The failed window answers a single blank.
    EXPECT_EQ(answer, QStringLiteral(" "));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("frmzqSearch")));
}

TEST_F(SearchWindowTest, TheRequestsOpenTheNetworkDatabaseTheirCallersOpen) {
    // NETPATH.MDB names another folder: the callers' windows open the database there, and so
    // does the search, whatever folder it is given.
    const QString elsewhere = QDir(fixture.folder()).filePath(QStringLiteral("network"));
    // A VKTNET.MDB is built in a network subfolder, and a NETPATH.MDB in the fixture folder names
    // that subfolder.
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString otherFile = QDir(elsewhere).filePath(QStringLiteral("VKTNET.MDB"));
    sample::createNetworkDatabase(otherFile);
    sample::createNetPathDatabase(QDir(fixture.folder()).filePath(QStringLiteral("NETPATH.MDB")),
                                  elsewhere);
    QString shownCode;
    whenModalShown<frmzqSearch>([&](frmzqSearch* w) {
        // Canonical paths compare the same file however its path is spelled.
        EXPECT_EQ(QFileInfo(w->strDBNAME).canonicalFilePath(),
                  QFileInfo(otherFile).canonicalFilePath());
        // Column 1 holds the code in this request.
        shownCode = w->list()->caption(0, 1).trimmed();
        click(w->cmdSelect);
    });
    const QString answer = framework::zqSearchUAI(fixture.folder());
    ASSERT_FALSE(shownCode.isEmpty());

    // The answer is a bookmark. Moving to it in the other file and finding the shown code proves
    // the search used that database.
    filedb::Workspace ws = testsupport::newWorkspace();
    filedb::Recordset items =
        ws.openDatabase(otherFile).openRecordset(QStringLiteral("USERACCESSITEMS"));
    items.setBookmark(answer);
    EXPECT_EQ(items.collect(QStringLiteral("UAICODE")).toString(), shownCode);
    ws.close();
}

TEST(SearchWindowDatedList, OpensNextToTodaysRecords) {
    testsupport::TempWorkFolder folder;
    testsupport::ScriptedBoxes boxes;
    // Keys are yyyyMMdd text, so their text order is also date order.
    const auto key = [](int days) {
        return QDate::currentDate().addDays(days).toString(QStringLiteral("yyyyMMdd"));
    };
    // Traced for the second case: the records are on days -5, -2, 2 and 3, with none today. The
    // first record after today is day 2, and the list opens with the record before it, day -2, on
    // row 0.
    const struct {
        const char* what;
        std::vector<int> days; // of the records
        QString top;           // on row 0 once opened
    } cases[] = {
        {"the record before today's first", {-3, -1, 0, 0, 1}, key(-1)},
        {"nothing today: the day after", {-5, -2, 2, 3}, key(-2)},
        {"today's record first: it stays on top", {0, 4}, key(0)},
        {"nothing within a week: the first record", {-9, 8}, key(-9)},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own database file, DATES1 to DATES4, in one work folder.
        const QString file = QStringLiteral("DATES%1").arg(++n);
        filedb::Workspace ws = testsupport::newWorkspace();
        filedb::Database db = filedb::DbEngine::createDatabase(folder.file(file + ".MDB"));
        testsupport::createTable(db, QStringLiteral("PELIST"),
                                 {{QStringLiteral("PEDATE"), filedb::DataType::Text, 8}},
                                 {{QStringLiteral("PEDATE"), {QStringLiteral("PEDATE")}}});
        for (int day : c.days)
            testsupport::addRow(db.openRecordset(QStringLiteral("PELIST")),
                                {{QStringLiteral("PEDATE"), key(day)}});
        // The database and workspace are closed before the search opens the file.
        db.close();
        ws.close();

        QString top;
        whenModalShown<frmzqSearch>([&](frmzqSearch* w) {
            top = w->list()->caption(0, 0).trimmed();
            EXPECT_TRUE(w->list()->isRowHighlighted(0));
            EXPECT_EQ(w->lblInstructA->text(), QStringLiteral("Pick a day."));
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Days"));
            // Escape closes the modal window so that zqSearch returns.
            press(Qt::Key_Escape);
        });
        // The title is Days, with one text column of size 8 on the PEDATE index. The last argument
        // is the instruction text that lblInstructA shows.
        framework::zqSearch(folder.path(), file, QStringLiteral("PELIST"), QStringLiteral("PEDATE"),
                            QStringLiteral("Days"), QStringLiteral(" "), QStringLiteral("PEDATE"),
                            QStringLiteral("C"), QStringLiteral("8"), QStringLiteral("Day"),
                            QStringLiteral("1500"), QStringLiteral("0"), 1, {}, {}, {}, {}, {}, {},
                            {}, {}, QStringLiteral("Pick a day."));
        EXPECT_EQ(top, c.top);
    }
}

} // namespace
