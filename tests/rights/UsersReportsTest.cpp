// The users report and the user rights report: their titles, columns and rows, a user number
// past 32767 printed whole, and the rights report stopping at the user's last right.
#include "RightsFixture.h"
#include "ScriptedBoxes.h"
#include "WidgetDriver.h"

#include "report/ReportControl.h"
#include "rights/frmPLKURL03.h"
#include "rights/frmPLKURL04.h"

#include <QLabel>
#include <memory>

using report::ReportItem;
using report::ReportItemKind;
using report::ReportPage;
using rightstest::RightsFixture;
using testsupport::ScriptedBoxes;

namespace {

// Gathers the trimmed texts of text and text-box items that lie wholly between left and left +
// width and whose top is below the given line but above 11000. Page order is kept, so a column
// reads its heading first, then its rows.
QStringList textsIn(const ReportPage& page, double left, double width, double below) {
    QStringList texts;
    for (const ReportItem& item : page.items) {
        const bool text = item.kind == ReportItemKind::Text || item.kind == ReportItemKind::TextBox;
        if (text && item.rect.left() >= left && item.rect.right() <= left + width &&
            item.rect.top() > below && item.rect.top() < 11000)
            texts << item.text.trimmed();
    }
    return texts;
}

// User 40000 is past 32767, so the number column checks that it prints whole. Amy sorts before
// zed, so her number 2 comes first although she was added second.
TEST(UsersReportsTest, TheUsersReportListsEveryUserInNameOrder) {
    ScriptedBoxes boxes;
    RightsFixture fixture;
    fixture.addRow(QStringLiteral("USERLIST"),
                   {{"USERTAG", 40000}, {"UserName", "zed"}, {"REMARKS", "Last"}, {"ADMIN", true}});
    fixture.addRow(QStringLiteral("USERLIST"), {{"USERTAG", 2}, {"UserName", "amy"}});
    auto window = std::make_unique<rights::frmPLKURL03>();
    window->strPathText = fixture.folder();
    window->load();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Print the List of Users"));
    ASSERT_EQ(window->VSPrinter->pages().size(), 1u);
    const ReportPage& page = window->VSPrinter->pages()[0];
    // From the margin 500 + 1200: number 1000, name 1500, remarks 5000, admin 1500.
    EXPECT_EQ(textsIn(page, 1700, 1000, 1000), (QStringList{"User No.", "2", "40000"}));
    // Each column's left is the one before it plus that column's width: 1700 + 1000 = 2700, 2700 +
    // 1500 = 4200, 4200 + 5000 = 9200.
    EXPECT_EQ(textsIn(page, 2700, 1500, 1000), (QStringList{"User Name", "amy", "zed"}));
    EXPECT_EQ(textsIn(page, 4200, 5000, 1000), (QStringList{"Remarks", "Last"}));
    // Amy's row is given no ADMIN value and prints No.
    EXPECT_EQ(textsIn(page, 9200, 1500, 1000), (QStringList{"Admin?", "No", "Yes"}));
}

TEST(UsersReportsTest, TheRightsReportRunsFromTheFirstRightToTheUsersLast) {
    ScriptedBoxes boxes;
    RightsFixture fixture;
    fixture.addAccessItem(1, QStringLiteral("ONE"), QStringLiteral("First item"));
    // Users 3, 7 and 9 each hold item 1, and only user 7 is allowed it; user 7 also holds item 2,
    // for which no access item exists.
    for (int user : {3, 7, 9})
        fixture.addRow(QStringLiteral("USERRIGHTS"),
                       {{"USERTAG", user}, {"UAITAG", 1}, {"ALLOWED", user == 7}});
    fixture.addRow(QStringLiteral("USERRIGHTS"),
                   {{"USERTAG", 7}, {"UAITAG", 2}, {"ALLOWED", false}});
    auto window = std::make_unique<rights::frmPLKURL04>();
    window->strPathText = fixture.folder();
    window->lngUSERTAG = 7;
    // The spaces around the name and remarks do not appear in the headings expected below.
    window->strUSERNAME = QStringLiteral("jmorrow ");
    window->strREMARKS = QStringLiteral(" Estimator ");
    // The second bookmark is user 7's first right, since user 3's single right comes before it;
    // the two rows expected below show that neither user 3's nor user 9's right is printed.
    window->strBoundTop =
        fixture.bookmarks(QStringLiteral("USERRIGHTS"), QStringLiteral("USERRIGHTS"))[1];
    window->load();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Print List of User Rights Items"));
    ASSERT_EQ(window->VSPrinter->pages().size(), 1u);
    const ReportPage& page = window->VSPrinter->pages()[0];
    QStringList headings;
    for (const ReportItem& item : page.items) {
        if (item.kind == ReportItemKind::Text &&
            (item.rect.top() == 1200 || item.rect.top() == 1500))
            headings << item.text;
    }
    EXPECT_EQ(headings, (QStringList{"User Name: jmorrow", "    Remarks: Estimator"}));
    EXPECT_EQ(textsIn(page, 2300, 1500, 2000), (QStringList{"UAI Code", "ONE", "????????"}));
    EXPECT_EQ(textsIn(page, 8800, 1200, 2000), (QStringList{"Allowed?", "Yes", "No"}));
}

} // namespace
