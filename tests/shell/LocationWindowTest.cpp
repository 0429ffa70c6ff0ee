// The network database location window: what it shows of the stored location, what Update,
// Cancel, Esc and the close box store and answer, the picker's answer and the typing limit, and
// the main window's File command around it.
#include "ShellFixture.h"

#include "shell/frmDBPSearch.h"
#include "shell/frmNETPATH.h"
#include "shell/frmPLKMAIN.h"

#include "framework/TextBox.h"
#include "platform/Paths.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

using shell::frmNETPATH;

namespace {

// Fixture whose openWindow gives each test a location window that is already loaded, shown and
// active, on top of the stored-path table and folders that ShellFixture provides.
class LocationWindow : public shelltest::ShellFixture {
protected:
    // The main-window height and width are set before ensureLoaded. The folder-picker test expects
    // the 6000 given here to reach the picker as its height argument.
    std::unique_ptr<frmNETPATH> openWindow() {
        auto window = std::make_unique<frmNETPATH>();
        window->lngMAINHeight = 6000;
        window->lngMAINWidth = 12000;
        window->ensureLoaded();
        window->show();
        window->activateWindow();
        // EXPECT rather than ASSERT still hands the window back, so a failed activation also shows
        // up in the focus and keystroke checks that follow.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }
};

// Each case writes or deletes the stored row, opens a fresh window and ends it with Cancel. One
// trailing "/" is dropped from the box, but a lone "/" is kept, and spaces around the value are
// trimmed. With no value, or no row at all, the box shows the work folder, and afterwards the
// table holds that folder as its only row.
TEST_F(LocationWindow, ShowsTheStoredLocationWithoutOneTrailingSeparator) {
    struct Case {
        std::optional<QString> stored; // nothing: the table has no row
        // When false, the stored-path rows are deleted and stored is not used.
        bool row;
        QString shown;
        QString storedAfter;
    };
    const QString net = folder.networkFolder;
    const std::vector<Case> cases{
        {net, true, net, net},
        {net + "/", true, net, net + "/"},
        {QStringLiteral("  ") + net + "  ", true, net, QStringLiteral("  ") + net + "  "},
        {QStringLiteral("/"), true, QStringLiteral("/"), QStringLiteral("/")},
        {std::nullopt, true, folder.workFolder, folder.workFolder},
        {std::nullopt, false, folder.workFolder, folder.workFolder},
    };
    for (const Case& c : cases) {
        if (c.row)
            setStoredPath(c.stored);
        else
            deleteStoredPathRows();
        // The window is opened only after the table is set, so each case sees what this load read.
        auto window = openWindow();
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Location of Marchetta Database"));
        EXPECT_EQ(window->txtNETPATH->text(), c.shown);
        // strNEWPATH starts equal to the shown text, and bolGoForIt stays false until an Update
        // stores.
        EXPECT_EQ(window->strNEWPATH, c.shown);
        EXPECT_FALSE(window->bolGoForIt);
        EXPECT_EQ(QApplication::focusWidget(), window->txtNETPATH);
        window->cmdCancel->click();
        // storedPaths lists every row, so a one-element vector also proves that no extra row was
        // added.
        EXPECT_EQ(storedPaths(), std::vector<QString>{c.storedAfter});
    }
}

// Return in the box must not end the window; only the Update click does. The trailing space in the
// first value and the empty second value are both stored exactly as typed: nothing is trimmed and
// there is no fallback folder.
TEST_F(LocationWindow, UpdateStoresTheBoxTextAsTypedAndAnswersIt) {
    for (const QString& typed : {QStringLiteral("/Srv/Shared Data "), QString()}) {
        auto window = openWindow();
        // Select-all plus Backspace clears the box through keystrokes, the same way a user would.
        window->txtNETPATH->selectAll();
        QTest::keyClick(window->txtNETPATH, Qt::Key_Backspace);
        QTest::keyClicks(window->txtNETPATH, typed);
        QTest::keyClick(window->txtNETPATH, Qt::Key_Return); // moves on, types nothing
        window->cmdUpdate->click();
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(window->bolGoForIt);
        EXPECT_EQ(window->strNEWPATH, typed);
        EXPECT_EQ(storedPaths(), std::vector<QString>{typed});
    }
}

// Esc is pressed first and must leave the window open. Each ending then closes it, and the table
// still holds only the fixture's network folder, although the box was changed to "/changed".
TEST_F(LocationWindow, CancelTheCloseBoxAndEscStoreNothing) {
    // Each entry pairs a label for failure messages with the action that ends the window.
    const std::vector<std::pair<const char*, std::function<void(frmNETPATH&)>>> endings{
        {"Cancel", [](frmNETPATH& w) { w.cmdCancel->click(); }},
        {"close box", [](frmNETPATH& w) { w.close(); }},
    };
    for (const auto& [name, end] : endings) {
        auto window = openWindow();
        window->txtNETPATH->setText(QStringLiteral("/changed"));
        QTest::keyClick(window->txtNETPATH, Qt::Key_Escape);
        EXPECT_TRUE(window->isVisible()) << "Esc does nothing";
        end(*window);
        EXPECT_FALSE(window->isVisible()) << name;
        EXPECT_FALSE(window->bolGoForIt) << name;
        EXPECT_EQ(storedPaths(), std::vector<QString>{folder.networkFolder}) << name;
    }
}

// Typing stops at 60 characters, but the text the picker returns is placed in the box whole. Each
// picker call must receive the box text as it was just before the click and the 6000 height. The
// 71-character path is stored unchanged by Update.
TEST_F(LocationWindow, TypingStopsAtSixtyWhileAPickedFolderArrivesWhole) {
    const QString picked = QStringLiteral("/") + QString(70, u'p');
    auto window = openWindow();
    window->txtNETPATH->selectAll();
    // Of 65 typed keys only the first 60 land.
    QTest::keyClicks(window->txtNETPATH, QString(65, u't'));
    EXPECT_EQ(window->txtNETPATH->text(), QString(60, u't'));

    for (const QString& answer : {QStringLiteral(" "), picked}) {
        QString handedIn;
        int height = 0;
        // The lambda replaces the real picker: it records what the window passes and checks that
        // the opener is the window itself. The last int argument is ignored.
        window->setFolderPicker([&](QWidget* opener, const QString& current, int h, int) {
            EXPECT_EQ(opener, window.get());
            handedIn = current;
            height = h;
            return answer;
        });
        const QString before = window->txtNETPATH->text();
        window->cmdSelectPath->click();
        EXPECT_EQ(handedIn, before);
        EXPECT_EQ(height, 6000);
    }
    // After the blank answer and then the long path, the box holds all 71 characters, past the
    // typing limit.
    EXPECT_EQ(window->txtNETPATH->text(), picked);
    window->cmdUpdate->click();
    EXPECT_EQ(storedPaths(), std::vector<QString>{picked});
}

// A 301-character path is too long for the stored Path field. Update then shows an error box,
// keeps the window open and leaves bolGoForIt false. A corrected text then stores normally, and
// the failed attempt leaves no row behind.
TEST_F(LocationWindow, AFailedStoreIsReportedAndTheWindowStaysOpen) {
    auto window = openWindow();
    window->setFolderPicker([](QWidget*, const QString&, int, int) {
        return QStringLiteral("/") + QString(300, u'x'); // longer than Path holds
    });
    window->cmdSelectPath->click();
    // The expected box is registered before the click that raises it.
    boxes.expect(QStringLiteral("Error During Processing"));
    window->cmdUpdate->click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->bolGoForIt);
    window->txtNETPATH->setText(QStringLiteral("/fine"));
    window->cmdUpdate->click();
    EXPECT_TRUE(window->bolGoForIt);
    EXPECT_EQ(storedPaths(), std::vector<QString>{QStringLiteral("/fine")});
}

// With NETPATH.MDB gone, the load shows an error box and hides every child widget except
// cmdCancel, so the user can only cancel.
TEST_F(LocationWindow, AFailedLoadLeavesOnlyCancel) {
    removeWorkFile(QStringLiteral("NETPATH.MDB"));
    boxes.expect(QStringLiteral("Error Displaying Form"));
    auto window = openWindow();
    QStringList visible;
    // findChildren searches all descendants, and the list must come out as exactly one name.
    for (QWidget* control : window->findChildren<QWidget*>())
        if (!control->isHidden())
            visible.append(control->objectName());
    EXPECT_EQ(visible, QStringList{QStringLiteral("cmdCancel")});
    window->cmdCancel->click();
    EXPECT_FALSE(window->bolGoForIt);
}

// --- The File menu's command ---

class LocationCommand : public shelltest::ShellFixture {
protected:
    // load() returning no value is the expected result of a start-up without errors.
    LocationCommand() {
        main.setLogonNameSource([] { return QStringLiteral("kpatel"); }); // no administrator
        EXPECT_FALSE(main.load().has_value());
        main.timer1()->stop(); // the splash stays: no tick can slip in on a slow machine
        main.showCentred();
    }
    shell::frmPLKMAIN main;
};

// Runs the command once with Cancel and once with Update. The modal-show hook stands in for the
// modal loop: it checks that the window was loaded with the main client width, types a new path
// and ends the window. Only the Update round changes networkFolder, even though this logon is no
// administrator.
TEST_F(LocationCommand, UpdateChangesTheNetworkFolderAndCancelDoesNot) {
    for (const bool update : {false, true}) {
        main.setModalShow([&](QDialog& dialog) {
            auto* window = dynamic_cast<frmNETPATH*>(&dialog);
            // An ASSERT inside the lambda returns only from the lambda. A wrong dialog therefore
            // skips the clicks, and the networkFolder check reports the failure.
            ASSERT_NE(window, nullptr);
            EXPECT_TRUE(window->isLoaded());
            EXPECT_EQ(window->lngMAINWidth, main.clientWidthTwips());
            window->txtNETPATH->setText(QStringLiteral("/new/place"));
            (update ? window->cmdUpdate : window->cmdCancel)->click();
        });
        main.runCommand(QStringLiteral("miPath"));
        EXPECT_EQ(main.networkFolder(),
                  update ? QStringLiteral("/new/place") : folder.networkFolder);
    }
}

// The admin logon passes the access check. The hook shows the dialog, records its caption and
// rejects it, and networkFolder stays as it was.
TEST_F(LocationCommand, NetworkSettingsOpensForTheModuleNetWithoutHandingBackTheLocation) {
    main.setLogonNameSource([] { return QStringLiteral("admin"); });
    QString caption;
    main.setModalShow([&](QDialog& dialog) {
        dialog.show();
        caption = dialog.windowTitle();
        dialog.reject();
    });
    main.runCommand(QStringLiteral("miNETSET"));
    EXPECT_EQ(caption, QStringLiteral("Network Settings - Quorvane"));
    EXPECT_EQ(main.networkFolder(), folder.networkFolder);
}

} // namespace
