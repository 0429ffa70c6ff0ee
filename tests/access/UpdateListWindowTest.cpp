// The access-item list update window: its notice and layout, one run per opening that ends with
// "Finished", a failing run that changes nothing and says so, and Exit and Esc.
#include "WindowDriver.h"

#include "OtherProgram.h"
#include "TableBuilder.h"
#include "TempWorkFolder.h"
#include "access/frmPLKUTL01.h"
#include "filedb/FileDb.h"
#include "platform/LogonName.h"
#include "platform/Twips.h"
#include "sample/SampleFolder.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using accesstest::click;
using accesstest::control;
using accesstest::press;
using accesstest::ScriptedBoxes;
using netaccess::frmPLKUTL01;

namespace {

// Each test gets a temporary folder holding a network database and a definition database, with no
// definition rows to start with. The window is loaded and shown over that folder. Members are
// destroyed in reverse order, so the window goes before the folder.
class UpdateListWindowTest : public ::testing::Test {
protected:
    UpdateListWindowTest() {
        sample::createNetworkDatabase(tmp.file(QStringLiteral("VKTNET.MDB")));
        sample::createDefinitionDatabase(tmp.file(QStringLiteral("VKTDEF.MDB")), {});
        window.strPathText = tmp.path();
        window.ensureLoaded();
        window.show();
        accesstest::settle();
    }

    // The network database is opened in its own workspace, and module codes are read in MODULES
    // index order. The workspace is closed before the answer is returned.
    QStringList modules() {
        filedb::Workspace ws = testsupport::newWorkspace();
        filedb::Database db = ws.openDatabase(tmp.file(QStringLiteral("VKTNET.MDB")));
        filedb::Recordset rs = db.openRecordset(QStringLiteral("MODULES"));
        rs.setIndex(QStringLiteral("MODULES"));
        const QStringList codes = testsupport::walk(rs, QStringLiteral("MODULEID"));
        ws.close();
        return codes;
    }
    void setDefinitionModules(const std::vector<testsupport::Row>& rows) {
        filedb::Workspace ws = testsupport::newWorkspace();
        filedb::Database db = ws.openDatabase(tmp.file(QStringLiteral("VKTDEF.MDB")));
        filedb::Recordset rs = db.openRecordset(QStringLiteral("MODULES"));
        // Deleting the first record until none are left empties the table, whatever it held. The
        // definition table then holds exactly the given rows.
        while (rs.recordCount() > 0) {
            rs.moveFirst();
            rs.deleteRecord();
        }
        testsupport::addRows(rs, rows);
        ws.close();
    }
    QPushButton* button(const char* name) {
        return control<QPushButton>(&window, QString::fromLatin1(name));
    }

    testsupport::TempWorkFolder tmp;
    ScriptedBoxes boxes;
    frmPLKUTL01 window;
};

TEST_F(UpdateListWindowTest, ShowsTheNoticeAndBothButtons) {
    accesstest::shoot(&window, QStringLiteral("frmPLKUTL01"));
    EXPECT_EQ(window.windowTitle(), "Update User Access Items List");
    EXPECT_EQ(window.size(), platform::twipsToPixels(QSize(7680, 3555)));
    const QString notice = control<QLabel>(&window, "lblNotice")->text();
    EXPECT_EQ(notice, "   This utility will update the list of User Access Items in\r\n"
                      "the Quorvane Database.  Before running this\r\n"
                      "utility make sure you have the latest version of the Database\r\n"
                      "Definition Update file: VKTDEF.mdb placed in the same folder as\r\n"
                      "the application file, PLK.exe.\r\n");
    EXPECT_EQ(control<QLabel>(&window, "lblNotice")->geometry(),
              platform::twipsToPixels(300, 330, 6975, 2160));
    EXPECT_EQ(button("cmdBegin")->geometry(), platform::twipsToPixels(5715, 2910, 825, 375));
    EXPECT_EQ(button("cmdExit")->geometry(), platform::twipsToPixels(6630, 2910, 825, 375));
    EXPECT_TRUE(button("cmdBegin")->isVisible());
    EXPECT_TRUE(button("cmdExit")->isVisible());
}

// After one run the network module list is exactly the definition's single ZZZ row. Begin is
// hidden, so the run cannot be repeated in this opening.
TEST_F(UpdateListWindowTest, BeginReplacesTheListsOnceThenOnlyExitIsLeft) {
    setDefinitionModules(
        {{{"MODULEID", QStringLiteral("ZZZ")}, {"MODULENAME", QStringLiteral("Z")}}});
    boxes.expect(QStringLiteral("Finished"));
    click(button("cmdBegin"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "List of User Access Items Updated.");
    EXPECT_EQ(boxes.shown()[0].icon, platform::BoxIcon::Information);
    EXPECT_EQ(modules(), QStringList{"ZZZ"});
    EXPECT_FALSE(button("cmdBegin")->isVisible());
    press(Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(UpdateListWindowTest, FailingRunChangesNothingSaysSoAndMayBeTriedAgain) {
    const QStringList before = modules();
    // Two definition rows share the code DUP, which makes the run fail. The network list must keep
    // every one of its earlier modules, and Begin must stay available.
    setDefinitionModules(
        {{{"MODULEID", QStringLiteral("DUP")}, {"MODULENAME", QStringLiteral("1")}},
         {{"MODULEID", QStringLiteral("DUP")}, {"MODULENAME", QStringLiteral("2")}}});
    boxes.expect(QStringLiteral("Error During Processing"));
    click(button("cmdBegin"));
    EXPECT_EQ(modules(), before);
    EXPECT_TRUE(button("cmdBegin")->isVisible());

    // A second try with a valid definition succeeds in the same opening.
    setDefinitionModules(
        {{{"MODULEID", QStringLiteral("ONE")}, {"MODULENAME", QStringLiteral("1")}}});
    boxes.expect(QStringLiteral("Finished"));
    click(button("cmdBegin"));
    EXPECT_EQ(modules(), QStringList{"ONE"});
}

// Exit before Begin must change no module and show no box.
TEST_F(UpdateListWindowTest, ExitBeforeBeginTouchesNothing) {
    const QStringList before = modules();
    click(button("cmdExit"));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(modules(), before);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// The update checks the administrator rule inside its own transaction, whatever let the window
// open (another program may have made someone else the administrator since): kpatel, who is
// none, updates nothing.
TEST_F(UpdateListWindowTest, ARefusedUserUpdatesNothing) {
    const QString network = tmp.file(QStringLiteral("VKTNET.MDB"));
    const platform::LogonNameOverride logon(QStringLiteral("kpatel"));
    // The whole file is compared byte for byte, so any write at all, even one that left the rows
    // unchanged, would fail the test.
    const QByteArray before = testsupport::fileBytes(network);
    boxes.expect(QStringLiteral("Access Denied."));
    click(button("cmdBegin"));
    EXPECT_EQ(boxes.shown().back().title, QStringLiteral("Access Denied"));
    EXPECT_EQ(testsupport::fileBytes(network), before);
    EXPECT_TRUE(button("cmdBegin")->isVisible()) << "the update may be run again";
}

} // namespace
