// The template items report: the heading lines, the rows of one template from its first item
// (orphans printed with "?"), and the page break that puts 35 items on one page.
#include "ReportPages.h"
#include "RightsFixture.h"
#include "ScriptedBoxes.h"
#include "WidgetDriver.h"

#include "report/ReportControl.h"
#include "rights/frmPLKURT04.h"

#include <QLabel>
#include <QPointer>

using report::ReportItem;
using report::ReportItemKind;
using report::ReportPage;
using rightstest::RightsFixture;
using testsupport::findText;
using testsupport::ScriptedBoxes;
using testsupport::TextCompare;
using testsupport::TextItems;

namespace {

// Collects the trimmed texts of text and text-box items that lie wholly between left and left +
// width, with tops strictly between 2000 and 11000. The heading lines at 1200 and 1500 fall
// outside, and the order follows page.items.
QStringList textsIn(const ReportPage& page, double left, double width) {
    QStringList texts;
    for (const ReportItem& item : page.items) {
        const bool text = item.kind == ReportItemKind::Text || item.kind == ReportItemKind::TextBox;
        if (text && item.rect.left() >= left && item.rect.right() <= left + width &&
            item.rect.top() > 2000 && item.rect.top() < 11000)
            texts << item.text.trimmed();
    }
    return texts;
}

class TemplateItemsReportTest : public ::testing::Test {
protected:
    ~TemplateItemsReportTest() override {
        // ThirtyFiveItemsFillOnePage deletes each window itself, which leaves the QPointer null
        // here.
        if (window)
            delete window.data();
    }
    void open(int templateTag) {
        window = new rights::frmPLKURT04;
        window->strPathText = fixture.folder();
        window->lngURTTAG = templateTag;
        // The code and name are padded; the heading lines print them trimmed.
        window->strURTCODE = QStringLiteral("ADMIN   ");
        window->strURTNAME = QStringLiteral("Administrators  ");
        // The first bookmark in URTITEMS order.
        window->strBoundTop =
            fixture.bookmarks(QStringLiteral("URTITEMS"), QStringLiteral("URTITEMS"))[0];
        window->strBoundBot = QStringLiteral("no effect");
        window->load();
    }
    const std::vector<ReportPage>& pages() { return window->VSPrinter->pages(); }

    ScriptedBoxes boxes;
    RightsFixture fixture;
    QPointer<rights::frmPLKURT04> window;
};

TEST_F(TemplateItemsReportTest, PrintsTheTemplatesItemsUnderItsHeadingLines) {
    fixture.addAccessItem(1, QStringLiteral("USERLIST"), QStringLiteral("User list"));
    fixture.addTemplateItem(1, 1, true);
    // Item 9 has no access item, so its code and description print as 8 and 30 question marks.
    fixture.addTemplateItem(1, 9, false);
    fixture.addTemplateItem(2, 1, true); // another template's: not printed
    open(1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Print List of User Rights Template Items"));
    ASSERT_EQ(pages().size(), 1u);
    const ReportPage& page = pages()[0];
    ASSERT_NE(
        findText(page, QStringLiteral(" URT Code: ADMIN"), TextItems::OnPage, TextCompare::Exact),
        nullptr);
    EXPECT_EQ(
        findText(page, QStringLiteral(" URT Code: ADMIN"), TextItems::OnPage, TextCompare::Exact)
            ->rect.top(),
        1200);
    ASSERT_NE(findText(page, QStringLiteral("Description: Administrators"), TextItems::OnPage,
                       TextCompare::Exact),
              nullptr);
    EXPECT_EQ(findText(page, QStringLiteral("Description: Administrators"), TextItems::OnPage,
                       TextCompare::Exact)
                  ->rect.top(),
              1500);
    // From the margin 500 + 1800: code 1500, description 5000, Allowed 1200.
    EXPECT_EQ(textsIn(page, 2300, 1500), (QStringList{"UAI Code", "USERLIST", "????????"}));
    // 3800 is 2300 + 1500, the column after the code.
    EXPECT_EQ(textsIn(page, 3800, 5000),
              (QStringList{"User Access Item Description", "User list", QString(30, u'?')}));
    // 8800 is 3800 + 5000, the column after the description.
    EXPECT_EQ(textsIn(page, 8800, 1200), (QStringList{"Allowed?", "Yes", "No"}));
}

TEST_F(TemplateItemsReportTest, ThirtyFiveItemsFillOnePage) {
    for (int count : {35, 36}) {
        SCOPED_TRACE(count);
        // Each round starts from an empty URTITEMS and deletes its window at the end, so open()
        // builds a fresh one. 35 items make one page and 36 make two.
        fixture.empty(QStringLiteral("URTITEMS"));
        for (int i = 0; i < count; ++i)
            fixture.addTemplateItem(1, i + 1, true);
        open(1);
        EXPECT_EQ(pages().size(), count == 35 ? 1u : 2u);
        EXPECT_EQ(window->lblProcess->text(),
                  QStringLiteral("Report Finished, Press 'P' to Print"));
        delete window.data();
    }
}

} // namespace
