// The main window after start-up: caption, menus, the routing of commands, child windows and
// their arrangement, the utility-window openers and the Exit command.
#include "ShellFixture.h"
#include "TestWindows.h"

#include "shell/ChildWindowOpening.h"
#include "shell/MenuTable.h"
#include "shell/frmAboutView.h"
#include "shell/frmPLKMAIN.h"

#include "platform/Twips.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using shell::frmPLKMAIN;
using shelltest::FixedListWindow;
using shelltest::TestListWindow;

namespace {

// Fixture that starts the main window logged on as admin, so the network access check lets guarded
// commands through. The splash timer is stopped before the window is shown.
class MainWindow : public shelltest::ShellFixture {
protected:
    MainWindow() {
        main.setLogonNameSource([] { return QStringLiteral("admin"); });
        EXPECT_FALSE(main.load().has_value());
        main.timer1()->stop(); // the splash stays: no tick can slip in on a slow machine
        main.showCentred();
    }

    // Finds a menu command by object name. It returns null for an unknown name, and a test would
    // then crash on trigger.
    QAction* action(const char* control) {
        return main.findChild<QAction*>(QString::fromLatin1(control));
    }

    // The list uses QMdiArea's default creation order, so index 0 is the first window opened and
    // index 1 the second.
    QList<QMdiSubWindow*> children() const { return main.mdiArea()->subWindowList(); }

    // Returns null when the sub-window holds something other than a TestListWindow, such as the
    // real Modules window.
    TestListWindow* content(QMdiSubWindow* window) const {
        return dynamic_cast<TestListWindow*>(window->widget());
    }

    // The window-list part of the Window menu, as it reads when the menu opens.
    QStringList windowList() {
        // Emitting aboutToShow makes the menu rebuild its window entries as if the user had opened
        // it. The fixed commands all have object names, so unnamed, non-separator actions are the
        // window entries, and " *" marks the checked one.
        QMenu* menu = main.findChild<QMenu*>(QStringLiteral("miWindow"));
        emit menu->aboutToShow();
        QStringList texts;
        for (QAction* item : menu->actions()) {
            if (item->objectName().isEmpty() && !item->isSeparator())
                texts.append(item->text() + (item->isChecked() ? QStringLiteral(" *") : QString()));
        }
        return texts;
    }

    // Matches entries by their "&N " numbering prefix. Returns null when fewer than N windows are
    // listed.
    QAction* windowListItem(int number) {
        QMenu* menu = main.findChild<QMenu*>(QStringLiteral("miWindow"));
        emit menu->aboutToShow();
        for (QAction* item : menu->actions()) {
            if (item->text().startsWith(QStringLiteral("&%1 ").arg(number)))
                return item;
        }
        return nullptr;
    }

    frmPLKMAIN main;
};

// The grab proves the window paints at its full size, which is the twips design size converted to
// pixels. The test then checks every menu's and item's object name and caption in order, and that
// no item has a keyboard shortcut.
TEST_F(MainWindow, AfterStartUpShowsItsCaptionAndEveryMenu) {
    const QPixmap picture = main.grab();
    EXPECT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), main.size());
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Tessaline - Quorvane"));
    EXPECT_EQ(main.size(), platform::twipsToPixels(QSize(11985, 9090)));

    const std::vector<std::pair<QString, QStringList>> expected = {
        {"miFile|&File",
         {"miPath|&1 - Enter Location of VKTNET Database", "miDBBrowse|&2 - Browse Job Sites",
          "miExit|E&xit"}},
        {"miUserRights|User &Rights",
         {"miPLKURL01|&1 - User List (Assign User Rights)",
          "miPLKURT01|&2 - User Rights Templates"}},
        {"miUserAccessItems|User &Access Items",
         {"miPLKUAI01|&1 - User Access Items", "miPLKMOD01|&2 - Modules"}},
        {"miUtilities|&Utilities",
         {"miDBUDDU|&1 - Database Definition Update",
          "miPLKUTL01|&2 - Update User Access Items List",
          "miPLKRLKS01|&3 - View/Delete Record Locks", "miNETSET|&4 - Network Settings"}},
        {"miWindow|&Window",
         {"miHorizontally|Tile &Horizontally", "miVertical|Tile &Vertically",
          "miCascade|&Cascade"}},
        {"miHelp|&Help",
         {"miHelpContents|&Contents", "miHelpIndex|&Index", "miHelpSearch|&Search",
          "miHelpAbout|&About Quorvane"}},
    };
    const QList<QAction*> bar = main.menuBar()->actions();
    // ASSERT stops the index loop below from reading past the end of the bar.
    ASSERT_EQ(bar.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t m = 0; m < expected.size(); ++m) {
        QMenu* menu = bar[static_cast<qsizetype>(m)]->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName() + u'|' + menu->title(), expected[m].first);
        QStringList items;
        for (QAction* item : menu->actions()) {
            items.append(item->objectName() + u'|' + item->text());
            EXPECT_TRUE(item->shortcut().isEmpty()) << item->objectName();
        }
        EXPECT_EQ(items, expected[m].second);
    }
}

// Each Help command shows an "Option Not Ready" box with the pending text and opens no child
// window.
TEST_F(MainWindow, CommandsWithoutTheirWindowsYetSayTheOptionIsNotReady) {
    for (const char* control : {"miHelpContents", "miHelpIndex", "miHelpSearch"}) {
        boxes.expect(QStringLiteral("Option Not Ready"));
        action(control)->trigger();
        ASSERT_FALSE(boxes.shown().isEmpty());
        EXPECT_EQ(boxes.shown().back().text,
                  QStringLiteral("Development is Pending on this Option."))
            << control;
    }
    EXPECT_TRUE(children().isEmpty());
}

// Opens the real Modules window twice and gets two separate instances. A non-empty first module
// code shows it read the network database, and no error box appeared.
TEST_F(MainWindow, ModulesCommandOpensTheModulesWindowOnTheNetworkDatabase) {
    action("miPLKMOD01")->trigger();
    action("miPLKMOD01")->trigger();
    const QList<QMdiSubWindow*> windows = children();
    ASSERT_EQ(windows.size(), 2);
    for (QMdiSubWindow* sub : windows) {
        QWidget* window = sub->widget();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), QStringLiteral("frmPLKMOD01"));
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Modules"));
        // The first row lists the sample's first module, so the window found VKTNET.MDB.
        auto* firstCode = window->findChild<QLabel*>(QStringLiteral("lblMODULEID_0"));
        ASSERT_NE(firstCode, nullptr);
        EXPECT_FALSE(firstCode->text().trimmed().isEmpty());
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// Exit calls the program-end hook exactly once. It asks nothing, shows no box and leaves the open
// child window in place.
TEST_F(MainWindow, ExitEndsTheProgramWithoutAskingOrClosingWindows) {
    // The test list window replaces the real Modules window so its load record can be inspected.
    main.setCommandOpener(QStringLiteral("miPLKMOD01"), shell::openListWindow<TestListWindow>);
    action("miPLKMOD01")->trigger();
    int ends = 0;
    main.setProgramEnd([&] { ++ends; });
    action("miExit")->trigger();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(children().size(), 1);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// Two triggers give two distinct widgets. Each was loaded before it became visible, with the
// network folder as its path and the client size in twips as its main height and width. Each is
// then centred in the viewport: a client width of 800 and a frame width of 300 give x = (800 -
// 300) / 2 = 250, and the tolerance of 1 allows for rounding.
TEST_F(MainWindow, TwoCommandsOpenTwoIndependentCentredWindows) {
    main.setCommandOpener(QStringLiteral("miPLKMOD01"), shell::openListWindow<TestListWindow>);
    action("miPLKMOD01")->trigger();
    action("miPLKMOD01")->trigger();

    ASSERT_EQ(children().size(), 2);
    EXPECT_NE(children()[0]->widget(), children()[1]->widget());
    const QSize client = main.mdiArea()->viewport()->size();
    for (QMdiSubWindow* window : children()) {
        const shelltest::LoadRecord& loaded = content(window)->record;
        // Loaded with its inputs in place, before it was shown.
        EXPECT_TRUE(loaded.loaded);
        EXPECT_FALSE(loaded.visibleAtLoad);
        EXPECT_EQ(loaded.pathText, folder.networkFolder);
        EXPECT_EQ(loaded.mainHeight, platform::pixelsToTwips(client.height()));
        EXPECT_EQ(loaded.mainWidth, platform::pixelsToTwips(client.width()));
        // Centred in the client area, frame included.
        EXPECT_TRUE(window->isVisible());
        EXPECT_NEAR(window->x(), (client.width() - window->width()) / 2, 1);
        EXPECT_NEAR(window->y(), (client.height() - window->height()) / 2, 1);
        // The sub-window frame is at least as wide as the content it wraps.
        EXPECT_GE(window->width(), content(window)->width());
    }

    // Closing one leaves the other.
    children()[0]->close();
    // Delivering pending deferred deletes removes the closed sub-window from the list before the
    // count is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(children().size(), 1);
}

// A 300 by 200 main window leaves a client area smaller than the child. Centring's (client -
// window) / 2 is then negative on both axes, and the child is neither clamped to the area nor
// shrunk to fit.
TEST_F(MainWindow, AWindowLargerThanTheClientAreaIsPlacedAtANegativePosition) {
    main.resize(300, 200);
    main.setCommandOpener(QStringLiteral("miPLKMOD01"), shell::openListWindow<TestListWindow>);
    action("miPLKMOD01")->trigger();
    ASSERT_EQ(children().size(), 1);
    EXPECT_LT(children()[0]->x(), 0);
    EXPECT_LT(children()[0]->y(), 0);
    EXPECT_GE(children()[0]->width(), content(children()[0])->width());
}

// The list is empty at first. It then numbers windows in opening order and stars the active one,
// which is the last opened. Choosing entry 1 activates the first window, which then stays in front
// through the tiling and cascade checks below.
TEST_F(MainWindow, TheWindowMenuListsAndArrangesTheOpenWindows) {
    main.setCommandOpener(QStringLiteral("miPLKMOD01"), shell::openListWindow<TestListWindow>);
    EXPECT_TRUE(windowList().isEmpty());
    action("miPLKMOD01")->trigger();
    action("miPLKMOD01")->trigger();
    children()[1]->widget()->setWindowTitle(QStringLiteral("Second"));

    EXPECT_EQ(windowList(), (QStringList{"&1 Test List", "&2 Second *"}));
    windowListItem(1)->trigger();
    EXPECT_EQ(main.mdiArea()->activeSubWindow(), children()[0]);
    EXPECT_EQ(windowList(), (QStringList{"&1 Test List *", "&2 Second"}));

    const QSize client = main.mdiArea()->viewport()->size();
    QMdiSubWindow* front = children()[0];
    QMdiSubWindow* back = children()[1];

    action("miHorizontally")->trigger();
    // The front window takes the top half. With an odd height the extra pixel goes to the lower
    // window: a height of 301 gives rows of 150 and 151.
    EXPECT_EQ(front->geometry(), QRect(0, 0, client.width(), client.height() / 2));
    EXPECT_EQ(back->geometry(),
              QRect(0, client.height() / 2, client.width(), client.height() - client.height() / 2));

    action("miVertical")->trigger();
    EXPECT_EQ(front->geometry(), QRect(0, 0, client.width() / 2, client.height()));
    // Vertical tiling splits the width the same way, and the right-hand window gets the remainder.
    EXPECT_EQ(back->geometry(),
              QRect(client.width() / 2, 0, client.width() - client.width() / 2, client.height()));

    // In cascade the windows keep their sizes, the front one lowest.
    const QSize frontSize = front->size();
    const QSize backSize = back->size();
    action("miCascade")->trigger();
    // The back window sits at the origin, and the front one is offset an equal amount in x and y.
    EXPECT_EQ(back->pos(), QPoint(0, 0));
    EXPECT_GT(front->x(), 0);
    EXPECT_EQ(front->x(), front->y());
    EXPECT_EQ(front->size(), frontSize);
    EXPECT_EQ(back->size(), backSize);
}

// A FixedListWindow cannot be resized, so vertical tiling only moves the two windows. Both keep
// their size and end up at different x positions.
TEST_F(MainWindow, TilingMovesAFixedSizeWindowWithoutResizingIt) {
    main.setCommandOpener(QStringLiteral("miPLKMOD01"), shell::openListWindow<FixedListWindow>);
    action("miPLKMOD01")->trigger();
    action("miPLKMOD01")->trigger();
    const QSize size = children()[0]->size();
    action("miVertical")->trigger();
    EXPECT_EQ(children()[0]->size(), size);
    EXPECT_EQ(children()[1]->size(), size);
    EXPECT_NE(children()[0]->x(), children()[1]->x());
}

// A click on the empty area with no windows open does nothing. With two centred windows, a click
// inside a window leaves them where they are. A click on the empty area cascades them: the first
// goes to the origin and the second leaves its centred place.
TEST_F(MainWindow, AClickOnTheEmptyClientAreaCascadesAndAClickInAWindowDoesNot) {
    QWidget* area = main.mdiArea()->viewport();
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(5, 5)); // no window: nothing happens

    main.setCommandOpener(QStringLiteral("miPLKMOD01"), shell::openListWindow<TestListWindow>);
    action("miPLKMOD01")->trigger();
    action("miPLKMOD01")->trigger();
    const QPoint centred = children()[0]->pos();
    // Makes sure the later (0, 0) check shows a real move, not a window that was already at the
    // origin.
    ASSERT_NE(centred, QPoint(0, 0));

    QTest::mouseClick(children()[1]->widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(children()[0]->pos(), centred);

    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(2, area->height() - 2));
    EXPECT_EQ(children()[0]->pos(), QPoint(0, 0));
    EXPECT_NE(children()[1]->pos(), centred);
}

// Opens two utility windows through modalOpener, each with its module id. The centred one ({"W",
// true}) is loaded by the command before it is shown. The other ({"NET", false}) is still unloaded
// when the hook sees it. Both get the network folder, are top-level windows parented to the main
// window, and neither joins the MDI area.
TEST_F(MainWindow, AUtilityWindowGetsItsInputsAndIsShownModally) {
    QList<shelltest::LoadRecord> seen;
    QStringList modules;
    main.setModalShow([&](QDialog& dialog) {
        auto& window = dynamic_cast<shelltest::TestUtilityWindow&>(dialog);
        seen.append(window.record);
        modules.append(window.strModuleID);
        EXPECT_EQ(window.strPathText, folder.networkFolder);
        EXPECT_EQ(window.parentWidget(), &main);
        EXPECT_TRUE(window.isWindow());
    });
    main.setCommandOpener(QStringLiteral("miDBUDDU"),
                          shell::modalOpener<shelltest::TestUtilityWindow>({"W", true}));
    main.setCommandOpener(QStringLiteral("miNETSET"),
                          shell::modalOpener<shelltest::TestUtilityWindow>({"NET", false}));
    action("miDBUDDU")->trigger();
    action("miNETSET")->trigger();

    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(modules, (QStringList{"W", "NET"}));
    // The centred one was loaded by the command; the other loads itself when shown.
    EXPECT_TRUE(seen[0].loaded);
    EXPECT_FALSE(seen[0].visibleAtLoad);
    EXPECT_FALSE(seen[1].loaded);
    EXPECT_TRUE(children().isEmpty());
}

// The Path command changes networkFolder only when the window sets bolGoForIt. In the cancelled
// round strNEWPATH alone is ignored. The Modules window opened earlier keeps the old folder, while
// one opened afterwards gets the new one, trailing separator included.
TEST_F(MainWindow, TheLocationWindowChangesTheFolderOnlyForWindowsOpenedAfterIt) {
    main.setCommandOpener(QStringLiteral("miPLKMOD01"), shell::openListWindow<TestListWindow>);
    main.setCommandOpener(QStringLiteral("miPath"),
                          shell::openLocationWindow<shelltest::TestLocationWindow>);
    action("miPLKMOD01")->trigger();

    bool update = false;
    main.setModalShow([&](QDialog& dialog) {
        auto& window = dynamic_cast<shelltest::TestLocationWindow&>(dialog);
        if (update) {
            window.strNEWPATH = QStringLiteral("/srv/elsewhere/");
            window.bolGoForIt = true;
        } else {
            window.strNEWPATH = QStringLiteral("/srv/cancelled");
        }
    });
    action("miPath")->trigger(); // cancelled
    EXPECT_EQ(main.networkFolder(), folder.networkFolder);
    update = true;
    action("miPath")->trigger();
    EXPECT_EQ(main.networkFolder(), QStringLiteral("/srv/elsewhere/"));

    action("miPLKMOD01")->trigger();
    ASSERT_EQ(children().size(), 2);
    EXPECT_EQ(content(children()[0])->record.pathText, folder.networkFolder);
    EXPECT_EQ(content(children()[1])->record.pathText, QStringLiteral("/srv/elsewhere/"));
}

// About shows one shared frmAboutView twice. OK unloads it, but aboutBox hands back the same
// object afterwards, and the hook runs once per trigger.
TEST_F(MainWindow, AboutOpensTheSharedBoxWithItsCaptionAndLabels) {
    int shows = 0;
    main.setModalShow([&](QDialog& dialog) {
        ++shows;
        auto& about = dynamic_cast<shell::frmAboutView&>(dialog);
        EXPECT_EQ(about.parentWidget(), &main);
        EXPECT_EQ(about.windowTitle(), QStringLiteral("About Quorvane"));
        EXPECT_EQ(about.lblModuleName->text(), QStringLiteral("Quorvane"));
        EXPECT_EQ(about.lblVersionNumber->text(), QStringLiteral("Version 1.1.1"));
        EXPECT_FALSE(about.lblCRNotice->text().trimmed().isEmpty());
        about.cmdOK->click();
        EXPECT_FALSE(about.isLoaded());
    });
    action("miHelpAbout")->trigger();
    shell::frmAboutView* first = main.aboutBox();
    action("miHelpAbout")->trigger();
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(main.aboutBox(), first);
}

} // namespace
