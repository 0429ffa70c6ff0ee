// What other windows configure in the browse list: their own keys, a recovery index, a scoped
// list, and two lists with their own controls in one window; and the view's label clicks.
#include "ModulesFixture.h"
#include "WidgetDriver.h"

#include "ModulesListConfig.h"
#include "browse/BrowseList.h"
#include "framework/BrowseListView.h"
#include "framework/ListCell.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using browse::BrowseList;
using browse::BrowseListConfig;
using browse::ListCommand;
using testsupport::ModulesFixture;
using Kind = browse::ListCommand::Kind;

namespace {

// Each test gets its own ModulesFixture, built with 9, and a database opened on that fixture's
// path. The constructor body runs only after all three members exist, so fixture.path() is ready
// when the database is opened.
class ListConfigurationTest : public ::testing::Test {
protected:
    ListConfigurationTest() {
        ws = filedb::DbEngine::createWorkspace(QStringLiteral("wksNET"), QStringLiteral("admin"),
                                               QString());
        db = ws.openDatabase(fixture.path());
    }
    // The workspace is closed in the destructor body, which runs before db, ws and fixture are
    // destroyed in reverse order of declaration.
    ~ListConfigurationTest() override { ws.close(); }

    ModulesFixture fixture{9};
    filedb::Workspace ws;
    filedb::Database db;
};

// The modules config is copied and edited. Only the keys it still holds dispatch, and the two new
// ones come back as Extra commands.
TEST_F(ListConfigurationTest, AWindowsOwnKeys) {
    // A read-only list: no Enter, A or E; S and Space are the window's own commands.
    BrowseListConfig config = testsupport::modulesListConfig();
    // A key erased from config.keys gives an empty ListCommand rather than its former command.
    for (int key : {13, 65, 69})
        config.keys.erase(key);
    // An Extra mapping dispatches as Kind::Extra carrying the key code itself, so the window can
    // tell S from Space.
    config.keys[83] = {browse::ListKeyAction::Extra};
    config.keys[32] = {browse::ListKeyAction::Extra};
    // With ListChoice::None, both the action button and a click on row 0 give an empty
    // ListCommand.
    config.actionButton = browse::ListChoice::None;
    config.secondClick = browse::ListChoice::None;
    BrowseList list(config);
    list.open(db);
    list.FillFirstPage();
    EXPECT_EQ(list.DispatchListKey(13, 0), ListCommand{});
    EXPECT_EQ(list.DispatchListKey(65, 0), ListCommand{});
    EXPECT_EQ(list.DispatchListKey(83, 0), (ListCommand{Kind::Extra, 83}));
    EXPECT_EQ(list.DispatchListKey(32, 0), (ListCommand{Kind::Extra, 32}));
    // Key 68 is not touched by the edits, so it still gives the Delete of the copied config.
    EXPECT_EQ(list.DispatchListKey(68, 0), ListCommand{Kind::Delete});
    EXPECT_EQ(list.ActionButton(), ListCommand{});
    EXPECT_EQ(list.SelectListRow(0), ListCommand{}) << "no second-click action";
    list.close();
}

// The config is built from scratch. Column 0 shows USERTAG and column 1 shows UserName, and the
// list is ordered by the USERNAME index.
TEST_F(ListConfigurationTest, TheRefreshFallsBackInTheRecoveryIndex) {
    // The users listed by name fall back, when the selected user is gone, to the first user
    // in the order of the index named like the table (by user number).
    BrowseListConfig config;
    config.windowName = QStringLiteral("frmUsers");
    config.table = QStringLiteral("USERLIST");
    config.index = QStringLiteral("USERNAME");
    // recoveryIndex names the index the refresh switches to when the selected record can no longer
    // be found.
    config.recoveryIndex = QStringLiteral("USERLIST");
    config.columns = {{.labelName = QStringLiteral("lblUSERTAG"),
                       .headerName = QStringLiteral("lblHUSERTAG"),
                       .header = QStringLiteral("User Number"),
                       .text = browse::fieldText(QStringLiteral("USERTAG"))},
                      {.labelName = QStringLiteral("lblUSERNAME"),
                       .headerName = QStringLiteral("lblHUSERNAME"),
                       .header = QStringLiteral(" User Name"),
                       .text = browse::fieldText(QStringLiteral("UserName"))}};
    BrowseList list(config);
    list.open(db);
    list.FillFirstPage();
    EXPECT_EQ(list.caption(0, 1), QStringLiteral("admin"));
    // Selecting row 0 records its bookmark. The recordset is then placed on that bookmark so the
    // delete removes exactly the selected user.
    list.SelectListRow(0);
    list.recordset().setBookmark(list.state().strSelectedBookmark);
    list.recordset().deleteRecord(); // user 1, "admin", is gone
    list.RefreshList();
    // The refresh has left the USERNAME order for the recovery index.
    EXPECT_EQ(list.recordset().index(), QStringLiteral("USERLIST"));
    // Column 0 is the user number, so the first user in number order after the deleted user 1 is
    // user 2.
    EXPECT_EQ(list.caption(0, 0), QStringLiteral("2"));
    EXPECT_EQ(list.state().intSelectedRow, 0);
    // The selection falls back to row 0, so the selected bookmark and the first bookmark are the
    // same.
    EXPECT_EQ(list.state().strFirstBookmark, list.state().strSelectedBookmark);
    EXPECT_FALSE(list.state().strLastBookmark.trimmed().isEmpty()) << "End still works";
    list.NavigateList(35);
    // After navigating with key 35, row 1 of the name column holds the end-of-list text in place
    // of a user name.
    EXPECT_EQ(list.caption(1, 1), QStringLiteral("End of List."));
    list.close();
}

// Only records whose MODULEID equals the scope value may appear, and the emptiness test reads the
// first bookmark rather than a row count.
TEST_F(ListConfigurationTest, AScopedListShowsItsKeyGroupOnly) {
    // The access items of one module, in code order; the emptiness test is the first bookmark.
    BrowseListConfig config;
    config.windowName = QStringLiteral("frmItems");
    config.table = QStringLiteral("USERACCESSITEMS");
    config.index = QStringLiteral("USERACCESSITEMS");
    // scopeFields and the values given to setScopeValues pair up by position. Here there is one
    // field and one value.
    config.scopeFields = {QStringLiteral("MODULEID")};
    config.emptiness = browse::ListEmptiness::FirstBookmarkBlank;
    // blankThenFieldText puts a blank before the code, which the startsWith(' ') check relies on.
    config.columns = {{.labelName = QStringLiteral("lblUAICODE"),
                       .headerName = QStringLiteral("lblHUAICODE"),
                       .header = QStringLiteral("Code"),
                       .text = browse::blankThenFieldText(QStringLiteral("UAICODE"))},
                      {.labelName = QStringLiteral("lblDESC"),
                       .headerName = QStringLiteral("lblHDESC"),
                       .header = QStringLiteral(" Description"),
                       .text = browse::fieldText(QStringLiteral("Desc"))}};
    BrowseList list(config);
    list.open(db);
    // The scope is set before FillFirstPage so the first page is read inside the NET group.
    list.setScopeValues({filedb::Value(QStringLiteral("NET"))});
    list.FillFirstPage();
    ASSERT_FALSE(list.state().strFirstBookmark.trimmed().isEmpty());
    list.NavigateList(35);
    // Placing the recordset on the last bookmark and stepping one past it shows where the group
    // ends. The next record is either eof or one with another MODULEID.
    list.recordset().setBookmark(list.state().strLastBookmark);
    EXPECT_EQ(list.recordset().collect(QStringLiteral("MODULEID")).toString(),
              QStringLiteral("NET"));
    list.recordset().moveNext();
    EXPECT_TRUE(list.recordset().eof() ||
                list.recordset().collect(QStringLiteral("MODULEID")).toString() != u"NET")
        << "the last bookmark ends the key group";
    EXPECT_TRUE(list.caption(0, 0).startsWith(u' '));

    // ZZZ matches no record. The refill therefore leaves the first bookmark blank, and row 0 of
    // column 1 shows the empty-list text.
    list.setScopeValues({filedb::Value(QStringLiteral("ZZZ"))});
    list.FillFirstPage();
    EXPECT_EQ(list.caption(0, 1), QStringLiteral("List is Empty."));
    list.close();
}

// Two lists share one parent form. Each view builds its own named cells and buttons, so the names
// must differ between the configs.
TEST_F(ListConfigurationTest, TwoListsInOneWindowEachWithItsControls) {
    QWidget form;
    form.resize(900, 400);
    BrowseListConfig upper = testsupport::modulesListConfig();
    upper.navigationNeedsBrowse = false;
    BrowseListConfig lower = testsupport::modulesListConfig();
    // With lastRow 7 the lower list has a label suffixed _7. The upper list has none, as the two
    // findChild checks show.
    lower.lastRow = 7;
    lower.navigationNeedsBrowse = false;
    lower.actionButton = browse::ListChoice::None;
    // The lower list gets its own row and header tops on the shared form.
    lower.geometry.rowTop = 3000;
    lower.geometry.headerTop = 2745;
    // The focus holder and button prefix give the lower view its own control names. That is why
    // cmdALBEND exists and why focus lands on hsbALMAIN.
    lower.geometry.focusHolderName = QStringLiteral("hsbALMAIN");
    lower.geometry.buttonPrefix = QStringLiteral("cmdALB");
    // Cells are named labelName_row, so renaming the lower columns keeps findChild from hitting
    // the upper list's cells.
    lower.columns[0].labelName = QStringLiteral("lblALMODULEID");
    lower.columns[0].headerName = QStringLiteral("lblHALMODULEID");
    lower.columns[1].labelName = QStringLiteral("lblALMODULENAME");
    lower.columns[1].headerName = QStringLiteral("lblHALMODULENAME");
    BrowseList first(upper);
    BrowseList second(lower);
    first.open(db);
    second.open(db);
    // Both views are created after open and before FillFirstPage.
    framework::BrowseListView firstView(first, &form);
    framework::BrowseListView secondView(second, &form);
    first.FillFirstPage();
    second.FillFirstPage();
    testsupport::showActive(&form);

    EXPECT_NE(form.findChild<QWidget*>(QStringLiteral("lblALMODULEID_7")), nullptr);
    EXPECT_EQ(form.findChild<QWidget*>(QStringLiteral("lblMODULEID_7")), nullptr);
    // Only the lower list moves to its end. Its row 0 becomes M08, while the upper list stays on
    // M00.
    testsupport::click(form.findChild<QPushButton*>(QStringLiteral("cmdALBEND")));
    EXPECT_EQ(second.caption(0, 0), QStringLiteral("M08"));
    EXPECT_EQ(first.caption(0, 0), QStringLiteral("M00")) << "the other list does not move";
    EXPECT_EQ(testsupport::focusName(), QStringLiteral("hsbALMAIN"));
    // The view's label for row 0 shows the same text as the lower list's caption(0, 0).
    EXPECT_EQ(
        form.findChild<QWidget*>(QStringLiteral("lblALMODULEID_0"))->property("text").toString(),
        QStringLiteral("M08"));

    // A click reports its row and column; a double click is one click.
    QSignalSpy clicks(&firstView, &framework::BrowseListView::cellClicked);
    // lblMODULENAME_2 is row 2 of column 1 of the upper list. cellClicked carries the row first
    // and the column second.
    auto* cell = form.findChild<framework::ListCell*>(QStringLiteral("lblMODULENAME_2"));
    QTest::mouseClick(cell, Qt::LeftButton);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 2);
    EXPECT_EQ(clicks[0][1].toInt(), 1);
    // What a double click delivers: press, release, double click, release.
    QTest::mousePress(cell, Qt::LeftButton);
    QTest::mouseRelease(cell, Qt::LeftButton);
    // The double-click event is sent by hand at the cell centre, so the cell receives exactly
    // press, release, double click, release.
    const QPointF at = QRectF(cell->rect()).center();
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, cell->mapToGlobal(at), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cell, &doubleClick);
    QTest::mouseRelease(cell, Qt::LeftButton);
    // The total is two: the earlier single click plus one for the whole double-click sequence.
    EXPECT_EQ(clicks.count(), 2);

    first.close();
    second.close();
}

} // namespace
