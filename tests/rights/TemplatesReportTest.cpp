// The templates report as its display list: its title, its two columns in code order, and an
// empty table that still finishes.
#include "RightsFixture.h"
#include "ScriptedBoxes.h"
#include "WidgetDriver.h"

#include "report/ReportControl.h"
#include "rights/frmPLKURT03.h"

#include <QLabel>
#include <QPointer>

using report::ReportItem;
using report::ReportItemKind;
using report::ReportPage;
using rightstest::RightsFixture;
using testsupport::ScriptedBoxes;

namespace {

// The texts written inside the column from `left`, `width` wide, below the title and above the
// page band, in the order laid out.
QStringList cellTexts(const ReportPage& page, double left, double width) {
    QStringList texts;
    for (const ReportItem& item : page.items) {
        const bool text = item.kind == ReportItemKind::Text || item.kind == ReportItemKind::TextBox;
        if (text && item.rect.left() >= left && item.rect.right() <= left + width &&
            item.rect.top() > 1000 && item.rect.top() < 11000)
            texts << item.text.trimmed();
    }
    return texts;
}

class TemplatesReportTest : public ::testing::Test {
protected:
    ~TemplatesReportTest() override {
        if (window)
            delete window.data();
    }
    void open() {
        window = new rights::frmPLKURT03;
        window->strPathText = fixture.folder();
        window->load();
    }
    const std::vector<ReportPage>& pages() { return window->VSPrinter->pages(); }

    ScriptedBoxes boxes;
    RightsFixture fixture;
    QPointer<rights::frmPLKURT03> window;
};

TEST_F(TemplatesReportTest, ListsEveryTemplateInCodeOrder) {
    fixture.addTemplate(3, QStringLiteral("PAYROLL"), QStringLiteral("Payroll office"));
    fixture.addTemplate(1, QStringLiteral("ADMIN"), QStringLiteral("Administrators"));
    fixture.addTemplate(2, QStringLiteral("EST"), QStringLiteral("Estimators"));
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Print the List of User Rights Templates"));
    ASSERT_EQ(pages().size(), 1u);
    const ReportPage& page = pages()[0];
    bool titled = false;
    for (const ReportItem& item : page.items) {
        if (item.kind == ReportItemKind::Text &&
            item.text == QLatin1String("User Rights Templates"))
            titled = item.rect.top() == 800;
    }
    EXPECT_TRUE(titled) << "the title at Y 800";
    // Columns from the margin 500 + 2200: the code 1500 wide, then the description.
    EXPECT_EQ(cellTexts(page, 2700, 1500), (QStringList{"URT Code", "ADMIN", "EST", "PAYROLL"}));
    EXPECT_EQ(cellTexts(page, 4200, 5000),
              (QStringList{"Description", "Administrators", "Estimators", "Payroll office"}));
    EXPECT_EQ(window->lblProcess->text(), QStringLiteral("Report Finished, Press 'P' to Print"));
    testsupport::shoot(window, QStringLiteral("frmPLKURT03"));
}

TEST_F(TemplatesReportTest, AnEmptyTableFinishesWithoutAPageHeader) {
    open();
    EXPECT_TRUE(window->bolFinished);
    EXPECT_EQ(window->lblProcess->text(), QStringLiteral("Report Finished, Press 'P' to Print"));
    for (const ReportPage& page : pages())
        EXPECT_TRUE(page.items.empty());
}

} // namespace
