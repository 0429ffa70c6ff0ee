// The access items report as its display list: the band, the title at Y 600, the module lines
// at Y 1200 and 1500, the headings, lines 250 twips apart from Y 2350 in three cells, 35 lines
// to a page, and the module's items only, found by the module's code.
#include "AccessItemsFixture.h"
#include "ReportPages.h"

#include "ScriptedBoxes.h"
#include "access/frmPLKUAI02.h"
#include "report/ReportControl.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <memory>

using report::ReportItem;
using report::ReportItemKind;
using report::ReportPage;
using testsupport::AccessItemsFixture;
using testsupport::cellsAt;
using testsupport::findText;
using testsupport::TextItems;

namespace {

// Items of module NET: "ITEM00" ..., then one item of the module after it in code order.
std::vector<testsupport::Item> items(int count) {
    // For count 3 this gives tags 1 to 3, codes ITEM00, ITEM01, ITEM02 (padded to two digits),
    // descriptions "Item number 0" to "Item number 2", and form names FRM0 and FRM2; index 1 gets
    // an empty form name.
    std::vector<testsupport::Item> list;
    for (int i = 0; i < count; ++i)
        list.push_back({i + 1, "NET", QStringLiteral("ITEM%1").arg(i, 2, 10, QLatin1Char('0')),
                        QStringLiteral("Item number %1").arg(i),
                        i == 1 ? QString() : QStringLiteral("FRM%1").arg(i)});
    // Two items outside NET: QBN sorts after it and ABC before it, so a report that leaked past
    // either end of the module would print them.
    list.push_back({900, "QBN", "NEXTMOD", "Another module's item", "FRMQ"});
    list.push_back({901, "ABC", "BEFORE", "A module before it", "FRMB"});
    return list;
}

class AccessItemsReportTest : public ::testing::Test {
protected:
    // Tests delete the window themselves between opens, and QPointer turns null then, so it is
    // deleted only once.
    ~AccessItemsReportTest() override {
        if (window)
            delete window.data();
    }
    void open(int count, const QString& module = QStringLiteral("NET"),
              const QString& name = QStringLiteral("Network")) {
        // Each open builds a fresh fixture. Its module list names only NET and QBN, so ABC owns
        // the item BEFORE but has no modules row, and GVJ has neither a row nor items.
        fixture = std::make_unique<AccessItemsFixture>(
            QStringList{QStringLiteral("NET|Network"), QStringLiteral("QBN|Estimating")},
            items(count), QStringLiteral("NET"));
        window = new netaccess::frmPLKUAI02;
        window->strPathText = fixture->folder();
        window->strModuleID = module;
        window->strModuleName = name;
        window->strBoundTop = QStringLiteral(" ");
        window->strBoundBot = QStringLiteral(" ");
        window->load();
    }
    const std::vector<ReportPage>& pages() { return window->VSPrinter->pages(); }

    testsupport::ScriptedBoxes boxes;
    std::unique_ptr<AccessItemsFixture> fixture;
    QPointer<netaccess::frmPLKUAI02> window;
};

TEST_F(AccessItemsReportTest, AModuleWithThreeItemsPrintsOnePage) {
    open(3);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Print List of User Access Items"));
    ASSERT_EQ(pages().size(), 1u);
    const ReportPage& page = pages()[0];

    const ReportItem* title =
        findText(page, QStringLiteral("User Access Items"), TextItems::OnPage);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->rect.top(), 600);
    EXPECT_EQ(title->font, (report::ReportFont{QStringLiteral("Times New Roman"), 16, true}));
    const ReportItem* moduleLine = findText(page, QStringLiteral("Module ID: NET"));
    ASSERT_NE(moduleLine, nullptr);
    EXPECT_EQ(moduleLine->text, QStringLiteral(" Module ID: NET"));
    EXPECT_EQ(moduleLine->rect.top(), 1200);
    EXPECT_EQ(moduleLine->rect.left(), 500 + 1800);
    EXPECT_EQ(moduleLine->font, (report::ReportFont{QStringLiteral("Times New Roman"), 12, false}));
    const ReportItem* nameLine = findText(page, QStringLiteral("Description: Network"));
    ASSERT_NE(nameLine, nullptr);
    EXPECT_EQ(nameLine->rect.top(), 1500);
    EXPECT_NE(findText(page, QStringLiteral("Quorvane")), nullptr) << "the page band";

    // Headings at 1600 + 400 + 100, then three lines 250 apart, in cells of 1500, 5000, 1200.
    const std::vector<QRectF> codes = cellsAt(page, 2300, 1500);
    const std::vector<QRectF> descs = cellsAt(page, 3800, 5000);
    const std::vector<QRectF> forms = cellsAt(page, 8800, 1200);
    ASSERT_EQ(codes.size(), 4u);
    ASSERT_EQ(descs.size(), 4u);
    ASSERT_EQ(forms.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(codes[i].top(), 2100 + 250 * i) << "line " << i;
    for (const char* heading : {"UAI Code", "Description", "Form Name"})
        EXPECT_NE(findText(page, QString::fromLatin1(heading)), nullptr) << heading;

    // Codes and form names centred in their cells, descriptions from the cell's left.
    const ReportItem* code = findText(page, QStringLiteral("ITEM02"));
    ASSERT_NE(code, nullptr);
    // Centring is checked as equal gaps on either side of the text, within one twip.
    EXPECT_NEAR(code->rect.left() - 2300, 2300 + 1500 - code->rect.right(), 1.0);
    // Descriptions start 80 twips inside their cell.
    EXPECT_EQ(findText(page, QStringLiteral("Item number 2"))->rect.left(), 3800 + 80);
    const ReportItem* form = findText(page, QStringLiteral("FRM2"));
    ASSERT_NE(form, nullptr);
    EXPECT_NEAR(form->rect.left() - 8800, 8800 + 1200 - form->rect.right(), 1.0);
    EXPECT_EQ(findText(page, QStringLiteral("FRM1")), nullptr) << "an empty form name";
    EXPECT_EQ(findText(page, QStringLiteral("NEXTMOD")), nullptr) << "the next module's item";
    EXPECT_EQ(findText(page, QStringLiteral("BEFORE")), nullptr);

    EXPECT_EQ(window->lblProcess->text(), QStringLiteral("Report Finished, Press 'P' to Print"));
    EXPECT_EQ(window->cmdBegin->text(), QStringLiteral("&Max View"));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(AccessItemsReportTest, ThirtyFiveLinesToAPageAndTheModulesLastItemEndsTheReport) {
    open(35);
    ASSERT_EQ(pages().size(), 1u) << "35 lines fill one page";
    // The 35th line, index 34, sits at 2350 + 250 × 34 = 10850.
    EXPECT_EQ(cellsAt(pages()[0], 2300, 1500).back().top(), 2350 + 250 * 34);
    // The second open reassigns `window`, and the destructor deletes only the last one, so the
    // first window is deleted here.
    delete window.data();

    open(36);
    ASSERT_EQ(pages().size(), 2u);
    // The heading cell and 35 lines; the 36th item, ITEM35, moves to page two at the first line's
    // Y of 2350.
    EXPECT_EQ(cellsAt(pages()[0], 2300, 1500).size(), 1u + 35u);
    const ReportPage& second = pages()[1];
    const std::vector<QRectF> codes = cellsAt(second, 2300, 1500);
    ASSERT_EQ(codes.size(), 2u) << "heading and the 36th item";
    EXPECT_EQ(codes[1].top(), 2350);
    EXPECT_NE(findText(second, QStringLiteral("ITEM35")), nullptr);
    EXPECT_NE(findText(second, QStringLiteral("User Access Items")), nullptr);
    EXPECT_NE(findText(second, QStringLiteral("Module ID: NET")), nullptr);
    EXPECT_EQ(findText(second, QStringLiteral("NEXTMOD")), nullptr);
}

TEST_F(AccessItemsReportTest, AModuleIsFoundByItsCodeWhetherOrNotModulesNamesIt) {
    // An orphaned module: its code, not the heading's "???", finds its items.
    open(0, QStringLiteral("ABC"), QStringLiteral("Module Not Found"));
    ASSERT_EQ(pages().size(), 1u);
    EXPECT_NE(findText(pages()[0], QStringLiteral("BEFORE")), nullptr);
    EXPECT_NE(findText(pages()[0], QStringLiteral("Module ID: ABC")), nullptr);
    EXPECT_NE(findText(pages()[0], QStringLiteral("Description: Module Not Found")), nullptr);
    EXPECT_EQ(findText(pages()[0], QStringLiteral("NEXTMOD")), nullptr);
    delete window.data();

    // A module without items: no line and no page header, and the report is finished.
    open(2, QStringLiteral("GVJ"), QStringLiteral("Equipment"));
    ASSERT_EQ(pages().size(), 1u);
    EXPECT_TRUE(pages()[0].items.empty());
    // An empty module still reaches the finished state, with no message boxes shown.
    EXPECT_TRUE(window->bolFinished);
    EXPECT_EQ(window->lblProcess->text(), QStringLiteral("Report Finished, Press 'P' to Print"));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

} // namespace
