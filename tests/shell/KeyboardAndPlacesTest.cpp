// The keyboard and the places of windows as a user meets them in the running program: a window
// that failed to load keeps the keyboard, a child window's buttons win their Alt letters over the
// main menu, F10 reaches the menu bar, the folder picker stands over the work area, and closing a
// maximised report leaves the other windows as they were.
#include "ProgramWindows.h"

#include "WidgetDriver.h"

#include "access/frmPLKMOD01.h"
#include "access/frmPLKUAI01.h"
#include "platform/Twips.h"
#include "shell/frmDBPBrowse.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using testsupport::click;
using testsupport::control;
using testsupport::press;
using testsupport::settle;

namespace {

// Runs against the program's main window provided by ProgramWindows. The child windows are the
// widgets held in the MDI area's sub-windows.
class Keyboard : public shelltest::ProgramWindows {
protected:
    // A child window's frame is its parent QMdiSubWindow; the cast gives null for a window outside
    // the MDI area.
    QMdiSubWindow* frameOf(QWidget* window) const {
        return qobject_cast<QMdiSubWindow*>(window->parentWidget());
    }
    QList<QWidget*> childWindows() const {
        QList<QWidget*> windows;
        for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
            windows.append(sub->widget());
        return windows;
    }
    // Runs `open` while the network database cannot be found.
    void withoutNetworkDatabase(const std::function<void()>& open) {
        // The network database is renamed with ".away" while `open` runs and renamed back after,
        // so only that call finds it missing.
        const QString path = networkDatabasePath();
        ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".away")));
        open();
        ASSERT_TRUE(QFile::rename(path + QStringLiteral(".away"), path));
    }
};

// Runs once with Escape and once with Return. Opening the items window without the network
// database shows two boxes, and the failed window keeps focus on its Exit button. The key must
// close only that window and leave the modules window behind it open. Every child window is closed
// at the end of each pass, so the next pass starts with none.
TEST_F(Keyboard, EscAndEnterAfterALoadFailureCloseTheFailedWindowNotTheOneBehind) {
    for (const int key : {int(Qt::Key_Escape), int(Qt::Key_Return)}) {
        SCOPED_TRACE(key);
        choose("miPLKMOD01");
        QWidget* behind = activeChild();
        ASSERT_NE(behind, nullptr);
        // Both boxes the failed load shows are scripted before the menu item is chosen.
        boxes.expect(QStringLiteral("Cannot Access"))
            .expect(QStringLiteral("Error Displaying Form"));
        withoutNetworkDatabase([&] { choose("miPLKUAI01"); });
        QWidget* failed = activeChild();
        ASSERT_NE(failed, behind);
        QPointer<QWidget> failedWindow(failed);
        QWidget* exit = control(failed, QStringLiteral("cmdExit"));
        EXPECT_TRUE(exit->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), exit) << "the failed window holds the keyboard";

        press(key);
        EXPECT_TRUE(failedWindow.isNull()) << "the failed window closed";
        EXPECT_TRUE(childWindows().contains(behind)) << "the window behind is still open";
        for (QWidget* w : childWindows())
            frameOf(w)->close();
        settle();
    }
}

// cmdPrint on the modules list opens a report that reads the network database again. With the file
// away that load fails, and Escape must close only the report.
TEST_F(Keyboard, EscAfterAFailedReportClosesTheReportNotTheListBehind) {
    choose("miPLKMOD01");
    QWidget* list = activeChild();
    ASSERT_NE(list, nullptr);
    // The report reads the network database again; it has gone in between.
    boxes.expect(QStringLiteral("Cannot Access")).expect(QStringLiteral("Error Displaying Form"));
    withoutNetworkDatabase(
        [&] { click(control<QAbstractButton>(list, QStringLiteral("cmdPrint"))); });
    QWidget* report = activeChild();
    ASSERT_NE(report, list);
    QPointer<QWidget> reportWindow(report);
    press(Qt::Key_Escape);
    EXPECT_TRUE(reportWindow.isNull());
    EXPECT_TRUE(childWindows().contains(list));
}

// A child window, how to bring it where the button shows, and the button whose letter is also
// the letter of a main-menu title: "&Add" starts an edit (Update shows), "&Update" ends it.
struct SharedLetter {
    const char* command;
    // When true, Edit is clicked first, so Update is visible before the Alt letter is pressed.
    bool editing;
    Qt::Key letter;
    bool updateShownAfter;
};

// Each case opens a window from its menu item. Alt+A while browsing starts an add and shows
// Update; Alt+U while editing ends the edit and hides it. In both cases no menu or menu-bar action
// may become active.
TEST_F(Keyboard, AltWithALetterPressesTheActiveWindowsButtonBeforeTheMenu) {
    const std::vector<SharedLetter> cases = {
        {"miDBBrowse", false, Qt::Key_A, true}, {"miPLKURL01", false, Qt::Key_A, true},
        {"miPLKURT01", false, Qt::Key_A, true}, {"miPLKUAI01", false, Qt::Key_A, true},
        {"miPLKMOD01", false, Qt::Key_A, true}, {"miDBBrowse", true, Qt::Key_U, false},
        {"miPLKUAI01", true, Qt::Key_U, false}, {"miPLKMOD01", true, Qt::Key_U, false},
        {"miPLKURT01", true, Qt::Key_U, false}, {"miPLKURL01", true, Qt::Key_U, false},
    };
    for (const SharedLetter& c : cases) {
        SCOPED_TRACE(std::string(c.command) + (c.editing ? " editing" : " browsing"));
        choose(c.command);
        QWidget* window = activeChild();
        ASSERT_NE(window, nullptr);
        if (c.editing)
            click(control<QAbstractButton>(window, QStringLiteral("cmdEdit")));
        auto* update = control<QAbstractButton>(window, QStringLiteral("cmdUpdate"));
        ASSERT_EQ(update->isVisible(), c.editing);
        press(c.letter, Qt::AltModifier);
        EXPECT_EQ(update->isVisible(), c.updateShownAfter) << "the button was pressed";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu opened";
        EXPECT_EQ(main.menuBar()->activeAction(), nullptr);
        for (QWidget* w : childWindows())
            frameOf(w)->close();
        settle();
    }
}

// Detail on the user-rights list opens frmPLKURL02. Alt+F there opens frmPLKURL05 as a modal,
// which the callback records and closes, and the menu bar stays untouched.
TEST_F(Keyboard, AltFOnTheUserRightsWindowFillsFromATemplate) {
    choose("miPLKURL01");
    click(control<QAbstractButton>(activeChild(), QStringLiteral("cmdDetail")));
    QWidget* rights = activeChild();
    ASSERT_EQ(rights->objectName(), QStringLiteral("frmPLKURL02"));
    QString chooser;
    whenModalShown([&](QWidget* window) {
        chooser = window->objectName();
        window->close();
    });
    press(Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(chooser, QStringLiteral("frmPLKURL05"));
    EXPECT_EQ(main.menuBar()->activeAction(), nullptr);
}

// Begin maximises the report and relabels itself &Restore. Alt+R must press that button and bring
// the frame back to normal size.
TEST_F(Keyboard, AltROnAMaximisedReportRestoresIt) {
    choose("miPLKMOD01");
    click(control<QAbstractButton>(activeChild(), QStringLiteral("cmdPrint")));
    QWidget* report = activeChild();
    ASSERT_EQ(report->objectName(), QStringLiteral("frmPLKMOD02"));
    auto* begin = control<QAbstractButton>(report, QStringLiteral("cmdBegin"));
    click(begin);
    ASSERT_TRUE(frameOf(report)->isMaximized());
    ASSERT_EQ(begin->text(), QStringLiteral("&Restore"));
    press(Qt::Key_R, Qt::AltModifier);
    EXPECT_FALSE(frameOf(report)->isMaximized());
    EXPECT_EQ(main.menuBar()->activeAction(), nullptr);
}

// No button in the modules window uses W, so Alt+W falls through and opens the Window menu.
TEST_F(Keyboard, MenuLettersNoButtonUsesStillOpenTheMenu) {
    choose("miPLKMOD01");
    press(Qt::Key_W, Qt::AltModifier);
    QMenu* opened = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(opened, nullptr) << "Alt+W opened a menu";
    EXPECT_EQ(opened->objectName(), QStringLiteral("miWindow"));
    opened->close();
}

// Starts an edit so a text box has focus. F10, and then a lone Alt press and release, must each
// activate the menu bar. After each one, any open menu is closed and focus is given back to the
// box. Alt+Q and Alt+Z must then leave its text unchanged.
TEST_F(Keyboard, F10AndAltAloneReachTheMenuBarAndAltLettersAreNeverTyped) {
    choose("miDBBrowse");
    QWidget* list = activeChild();
    click(control<QAbstractButton>(list, QStringLiteral("cmdEdit")));
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr) << "editing in a text box";
    const QString text = box->text();

    press(Qt::Key_F10);
    EXPECT_NE(main.menuBar()->activeAction(), nullptr) << "F10 reaches the menu bar";
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
    settle();
    box->setFocus();
    settle();

    // Alt is pressed and released with no other key between, which counts as Alt alone.
    QTest::keyPress(box, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(box, Qt::Key_Alt, Qt::NoModifier);
    settle();
    EXPECT_NE(main.menuBar()->activeAction(), nullptr) << "Alt alone reaches the menu bar";
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
    settle();
    box->setFocus();
    settle();

    press(Qt::Key_Q, Qt::AltModifier);
    press(Qt::Key_Z, Qt::AltModifier);
    EXPECT_EQ(box->text(), text) << "no letter typed";
}

// Alt held down round an access key is no Alt pressed alone, also once the access keys have
// taken a letter before.
TEST_F(Keyboard, AnAccessKeyWhileAltIsDownOpensNoMenu) {
    // A, C, A, C: each Alt+letter must flip whether Update is visible, proving a button took the
    // key. Alt is pressed before the letter and released after it, and that release must not count
    // as Alt alone, not even after the first pass.
    choose("miPLKMOD01");
    QWidget* list = activeChild();
    auto* update = control<QAbstractButton>(list, QStringLiteral("cmdUpdate"));
    for (const Qt::Key letter : {Qt::Key_A, Qt::Key_C, Qt::Key_A, Qt::Key_C}) {
        SCOPED_TRACE(QString(QChar(letter)).toStdString());
        const bool editing = update->isVisible();
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
        press(letter, Qt::AltModifier);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::NoModifier);
        settle();
        EXPECT_NE(update->isVisible(), editing) << "the button was pressed";
        EXPECT_EQ(main.menuBar()->activeAction(), nullptr) << "no menu";
    }
}

// Where the folder picker stands: centred in the main window's work area by the client size.
QPoint centredInWorkArea(const shell::frmPLKMAIN& main, const QWidget* picker) {
    // The frame's size is known only once it is shown; the picker is placed before.
    const QSize size = picker->size();
    // Each offset is (client size − picker size) / 2 in twips; a 9000-twip-high client and a
    // 3000-twip picker give top = 3000. The twips offset is converted to pixels and added to the
    // viewport's global origin.
    const int top = (main.clientHeightTwips() - platform::pixelsToTwips(size.height())) / 2;
    const int left = (main.clientWidthTwips() - platform::pixelsToTwips(size.width())) / 2;
    return main.mdiArea()->viewport()->mapToGlobal(QPoint(0, 0)) +
           platform::twipsToPixels(QPoint(left, top));
}

// Edit, then Select Path on the job-site list. The modal picker's frame corner is captured,
// compared with the centred point, and the picker closed.
TEST_F(Keyboard, TheFolderPickerStandsCentredOverTheWorkAreaFromTheJobSiteList) {
    choose("miDBBrowse");
    QWidget* list = activeChild();
    click(control<QAbstractButton>(list, QStringLiteral("cmdEdit")));
    QPoint at;
    QPoint expected;
    whenModalShown([&](QWidget* picker) {
        at = picker->frameGeometry().topLeft();
        expected = centredInWorkArea(main, picker);
        picker->close();
    });
    click(control<QAbstractButton>(list, QStringLiteral("cmdSelectPath")));
    EXPECT_EQ(at, expected);
}

// miPath opens the location window as a modal. The callback moves it by 37,23 pixels, then sets a
// second callback for the picker and clicks its select-path button. The picker, frmDBPSearch, must
// still be centred over the work area.
TEST_F(Keyboard, TheFolderPickerStandsCentredOverTheWorkAreaFromTheLocationWindow) {
    // The location window stands elsewhere; the picker does not follow it.
    QPoint at;
    QPoint expected;
    QString picked;
    whenModalShown([&](QWidget* location) {
        location->move(location->pos() + QPoint(37, 23));
        settle();
        // This inner callback is set only after the location window is shown, so it catches the
        // picker and not the location window.
        whenModalShown([&](QWidget* picker) {
            picked = picker->objectName();
            at = picker->frameGeometry().topLeft();
            expected = centredInWorkArea(main, picker);
            picker->close();
        });
        click(control<QAbstractButton>(location, QStringLiteral("cmdSelectPath")));
        location->close();
    });
    choose("miPath");
    EXPECT_EQ(picked, QStringLiteral("frmDBPSearch"));
    EXPECT_EQ(at, expected);
}

// Records where the items and modules frames stand, maximises a report with Begin, then closes it
// with Exit. Both frames must be back unmaximised in their old places, and the next report must
// open normal.
TEST_F(Keyboard, ClosingAMaximisedReportLeavesTheOtherWindowsAsTheyWere) {
    choose("miPLKUAI01");
    QWidget* items = activeChild();
    choose("miPLKMOD01");
    QWidget* modules = activeChild();
    const QRect itemsPlace = frameOf(items)->geometry();
    const QRect modulesPlace = frameOf(modules)->geometry();

    click(control<QAbstractButton>(modules, QStringLiteral("cmdPrint")));
    QWidget* report = activeChild();
    ASSERT_EQ(report->objectName(), QStringLiteral("frmPLKMOD02"));
    click(control<QAbstractButton>(report, QStringLiteral("cmdBegin")));
    ASSERT_TRUE(frameOf(report)->isMaximized());
    click(control<QAbstractButton>(report, QStringLiteral("cmdExit")));

    // Only the items and modules windows remain once the report has closed.
    ASSERT_EQ(childWindows().size(), 2);
    for (QWidget* w : {items, modules})
        EXPECT_FALSE(frameOf(w)->isMaximized()) << w->objectName().toStdString();
    EXPECT_EQ(frameOf(items)->geometry(), itemsPlace);
    EXPECT_EQ(frameOf(modules)->geometry(), modulesPlace);

    click(control<QAbstractButton>(activeChild(), QStringLiteral("cmdPrint")));
    QWidget* next = activeChild();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(frameOf(next)->isMaximized()) << "the next report opens normal";
}

} // namespace
