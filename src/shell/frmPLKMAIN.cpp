/*
 * Builds the main multiple-document window, runs the start-up checks behind a splash window, and
 * routes every menu command. The constructor turns the menu table into actions that each call
 * runCommand with their control name. runCommand checks network access for items that change the
 * network database, then calls the opener from the routing table. load() shows the splash, starts
 * Timer1, checks the location files, the local user database and the network folder, and reports
 * any failure; timer1Tick later removes the splash and shows the main window. The Window menu is
 * rebuilt each time it opens, and a click on the empty client area cascades the child windows.
 */
#include "frmPLKMAIN.h"

#include "CommandRoutes.h"
#include "MenuKeys.h"
#include "MenuTable.h"
#include "NetworkFolder.h"
#include "Publisher.h"
#include "StartupChecks.h"
#include "WindowTiling.h"
#include "frmAboutView.h"
#include "frmPLKSplash.h"

#include "desktop/OpenerActivation.h"
#include "framework/ChildWindows.h"
#include "framework/frmzqNETNoAccess.h"
#include "platform/MessageBoxes.h"
#include "platform/Twips.h"
#include "toolkit/ErrorReports.h"
#include "toolkit/FieldValues.h"
#include "toolkit/NetworkAccess.h"
#include "toolkit/NetworkBusy.h"
#include "toolkit/NetworkPath.h"
#include "toolkit/TrappedError.h"
#include "toolkit/UserName.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <algorithm>

namespace shell {

namespace {

using platform::BoxButtons;
using platform::BoxIcon;

// The error number of a file look-up on a drive that does not answer.
constexpr int kDeviceUnavailable = 68;

// A number as the classic Str() writes it: a blank in the sign place of a positive number.
QString signedNumberText(int number) {
    // For -5 the text is "-5" and for 68 it is " 68", so the load-failure box reads "Error Number:
    // 68" with two blanks.
    return number < 0 ? QString::number(number) : u' ' + QString::number(number);
}

// A sub-window counts as fixed when its content's minimum and maximum sizes are equal; a
// sub-window with no content is not fixed, so tile() resizes it.
bool hasFixedSize(const QMdiSubWindow* window) {
    const QWidget* content = window->widget();
    return content && content->minimumSize() == content->maximumSize();
}

} // namespace

// The three seams start with the real behaviour: the signed-on user's logon name, a blocking
// exec() for modal windows, and leaving the event loop with status 0.
frmPLKMAIN::frmPLKMAIN()
    : mdiArea_(new QMdiArea(this)), Timer1_(new QTimer(this)), openers_(commandRoutes()),
      logonName_([] { return toolkit::zqUserName(); }),
      showModal_([](QDialog& dialog) { dialog.exec(); }),
      endProgram_([] { QCoreApplication::exit(0); }) {
    setObjectName(QStringLiteral("frmPLKMAIN"));
    setWindowTitle(QStringLiteral("Tessaline - Quorvane"));
    mdiArea_->setObjectName(QStringLiteral("mdiClientArea"));
    mdiArea_->setBackground(QColor(128, 128, 128));
    // The filter on the viewport lets eventFilter see releases on the empty client area, which
    // cascade the child windows.
    mdiArea_->viewport()->installEventFilter(this);
    setCentralWidget(mdiArea_);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1_, &QTimer::timeout, this, &frmPLKMAIN::timer1Tick);
    buildMenus();
    new MenuKeys(this);
    platform::installOpenerActivation();
    // Another child does not take over the maximised state of the one in front.
    mdiArea_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
}

// The splash window has no parent, so the main window deletes it itself; the QPointer is already
// null if the splash closed and deleted itself, and deleting null does nothing.
frmPLKMAIN::~frmPLKMAIN() {
    delete splash_.data();
}

frmPLKSplash* frmPLKMAIN::splashWindow() const {
    return splash_;
}

frmAboutView* frmPLKMAIN::aboutBox() const {
    return aboutBox_;
}

// Each control name is captured by value, so a click goes through runCommand and its access check.
// The Window menu is kept so that its list of open windows can be refreshed each time it opens.
void frmPLKMAIN::buildMenus() {
    for (const Menu& menu : mainMenus()) {
        QMenu* qmenu = menuBar()->addMenu(menu.caption);
        qmenu->setObjectName(menu.control);
        for (const MenuItem& item : menu.items) {
            QAction* action = qmenu->addAction(item.caption);
            action->setObjectName(item.control);
            const QString control = item.control;
            connect(action, &QAction::triggered, this, [this, control] { runCommand(control); });
        }
        if (menu.control == u"miWindow") {
            miWindow_ = qmenu;
            connect(qmenu, &QMenu::aboutToShow, this, &frmPLKMAIN::rebuildWindowList);
        }
    }
}

// Answers kStartupFailed only when a location file or the local user database is missing. A failed
// look-up, a network folder failure or a thrown error shows the load-failure box and still answers
// nothing, so the caller goes on to show the window.
std::optional<int> frmPLKMAIN::load() {
    resize(platform::twipsToPixels(QSize(11985, 9090)));
    hide();
    versionText_ = QStringLiteral("Version " QUORVANE_VERSION);
    QString message;
    // With 500 ms and a limit of 3, ticks one to three count the counter up to 3, and the fourth
    // tick, about two seconds after the start, removes the splash.
    Timer1_->setInterval(500);
    splashCounter_ = 0;
    splashLimit_ = 3;
    try {
        splash_ = new frmPLKSplash;
        splash_->lblVersion->setText(versionText_);
        splash_->show();
        splash_->repaint();
        // Painted before the checks run, which may take a while on a slow drive.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Started only now: the paint above runs pending events, and no tick may count before
        // the splash window has been seen.
        Timer1_->start();

        // Each missing location file adds its own line to one message, so the user sees all of
        // them in a single box. A look-up that fails stops the checks at once with the
        // device-unavailable report.
        for (const QString& name : locationFileNames()) {
            const FilePresence presence = lookUpFile(name);
            if (presence == FilePresence::LookupFailed) {
                reportLoadFailure(kDeviceUnavailable, QStringLiteral("Device unavailable"));
                return std::nullopt;
            }
            if (presence == FilePresence::Missing)
                message += missingLocationFileLine(name);
        }
        // The splash stays on top of other windows, so it is closed before the critical box
        // appears.
        if (toolkit::zqHasText(message)) {
            CloseSplash();
            platform::messageBox(message, BoxButtons::Ok, BoxIcon::Critical,
                                 QStringLiteral("Startup Error"));
            return kStartupFailed;
        }

        const FilePresence userDatabase = lookUpFile(localUserDatabasePath());
        if (userDatabase == FilePresence::LookupFailed) {
            reportLoadFailure(kDeviceUnavailable, QStringLiteral("Device unavailable"));
            return std::nullopt;
        }
        if (userDatabase == FilePresence::Missing) {
            CloseSplash();
            platform::messageBox(missingLocalUserDatabaseText(), BoxButtons::Ok, BoxIcon::Critical,
                                 QStringLiteral("A Required Database is Missing."));
            return kStartupFailed;
        }

        // The folder read is kept even when the reading reports a failure; the failure only adds
        // the load-failure box.
        const NetworkFolderReading reading = readNetworkFolder();
        networkFolder_ = reading.folder;
        if (reading.failure)
            reportLoadFailure(reading.failure->number, reading.failure->description);
    } catch (...) {
        const toolkit::TrappedError error = toolkit::currentError();
        reportLoadFailure(error.number, error.description);
    }
    return std::nullopt;
}

// CloseSplash also stops Timer1, so no tick shows the main window while the box is up.
void frmPLKMAIN::reportLoadFailure(int number, const QString& description) {
    CloseSplash();
    platform::messageBox(
        QStringLiteral("Error Loading Quorvane.\n\nError Number: ") + signedNumberText(number) +
            QStringLiteral("\n\nError Description: ") + description,
        BoxButtons::Ok, BoxIcon::Information, QStringLiteral("Error Loading Quorvane"));
}

// Moves the window's centre onto the centre of the primary screen's free area; with no primary
// screen the window is shown where it already is.
void frmPLKMAIN::showCentred() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
}

// Stopping Timer1 here means no later tick can bring the main window forward; unloadSplash alone
// leaves the timer running.
void frmPLKMAIN::CloseSplash() {
    unloadSplash();
    Timer1_->stop();
}

// Does nothing when the splash is already gone: the QPointer turns null once the window is
// deleted, including when the user's click or key closed it with delete-on-close.
void frmPLKMAIN::unloadSplash() {
    if (splash_) {
        splash_->hide();
        delete splash_.data();
    }
}

// Searches all top-level windows for a visible one named frmPLKSplash, ignoring case, instead of
// reading splash_.
bool frmPLKMAIN::splashWindowOpen() const {
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* window) {
        return window->isVisible() &&
               window->objectName().compare(u"frmPLKSplash", Qt::CaseInsensitive) == 0;
    });
}

// When a tick finds the splash closed, the counter jumps to the limit, so the next tick finishes.
// Example: ticks one to three raise the counter from 0 to 3; the fourth finds it equal to 3,
// removes the splash, shows and raises the main window and stops the timer for good.
void frmPLKMAIN::timer1Tick() {
    try {
        if (splashCounter_ < splashLimit_) {
            ++splashCounter_;
            if (!splashWindowOpen())
                splashCounter_ = splashLimit_;
        } else if (splashCounter_ == splashLimit_) {
            unloadSplash();
            show();
            raise();
            Timer1_->stop();
        }
    } catch (...) {
        // The timer stops first so that no further tick follows the box, and the main window is
        // shown anyway.
        Timer1_->stop();
        const toolkit::TrappedError error = toolkit::currentError();
        platform::messageBox(QStringLiteral("Timer Error\n") + QString::number(error.number) +
                             u'\n' + error.description);
        unloadSplash();
        show();
    }
}

int frmPLKMAIN::clientHeightTwips() const {
    // Measured on the viewport, which leaves out the menu bar and any scroll bars, then converted
    // from pixels to twips.
    return platform::pixelsToTwips(mdiArea_->viewport()->height());
}

int frmPLKMAIN::clientWidthTwips() const {
    return platform::pixelsToTwips(mdiArea_->viewport()->width());
}

QMdiSubWindow* frmPLKMAIN::showChildWindow(QWidget* window) {
    // A window of a fixed size keeps it, in a frame without a maximise box.
    const framework::ChildFrame frame = window->minimumSize() == window->maximumSize()
                                            ? framework::ChildFrame::Fixed
                                            : framework::ChildFrame::Maximisable;
    framework::openCentred(mdiArea_, window, frame, clientHeightTwips(), clientWidthTwips());
    // The frame that openCentred put around the window is its parent; the cast answers null if
    // that parent is not a QMdiSubWindow.
    return qobject_cast<QMdiSubWindow*>(window->parentWidget());
}

// Works in twips like the client area. Example: a client area 9000 twips wide and a window 6000
// wide give a left of 1500; a window wider than the client area gets a negative left and overhangs
// both sides equally.
void frmPLKMAIN::centreOverClientArea(QWidget* window) {
    const int height = platform::pixelsToTwips(window->frameGeometry().height());
    const int width = platform::pixelsToTwips(window->frameGeometry().width());
    const int top = (clientHeightTwips() - height) / 2;
    const int left = (clientWidthTwips() - width) / 2;
    const QPoint origin = mdiArea_->viewport()->mapToGlobal(QPoint(0, 0));
    window->move(origin + platform::twipsToPixels(QPoint(left, top)));
}

void frmPLKMAIN::showModal(QDialog& dialog) {
    showModal_(dialog);
}

// A control without a menu item, or an item that does not change the network database, skips the
// access check. A control without an opener, or with an empty one, does nothing.
void frmPLKMAIN::runCommand(const QString& control) {
    const MenuItem* item = findMenuItem(control);
    if (item && item->changesNetworkDatabase && !accessAllowed(*item))
        return;
    const auto opener = openers_.find(control);
    if (opener != openers_.end() && opener->second)
        opener->second(*this);
}

void frmPLKMAIN::setCommandOpener(const QString& control, CommandOpener opener) {
    openers_[control] = std::move(opener);
}

// Only an access result that opens the window answers true. Busy shows the busy box; unreadable
// reports the trapped error under the window and item names; any other refusal shows the
// access-denied notice modally, with the user and the item's caption.
bool frmPLKMAIN::accessAllowed(const MenuItem& item) {
    const QString user = logonName_();
    // The database the window itself will open; not found means the window reports it.
    const QString database = toolkit::zqNetPath(networkFolder_, true);
    toolkit::TrappedError failure;
    const toolkit::NetworkAccess access = toolkit::checkNetworkAccess(database, user, &failure);
    if (toolkit::opensWindow(access))
        return true;
    if (access == toolkit::NetworkAccess::Busy) {
        toolkit::reportNetworkBusy(QStringLiteral("Cannot Access"));
        return false;
    }
    if (access == toolkit::NetworkAccess::Unreadable) {
        toolkit::zqProcessError(objectName() + u' ' + item.control, QString::number(failure.number),
                                failure.description);
        return false;
    }
    framework::frmzqNETNoAccess notice(this);
    notice.lblUSERNAME->setText(user);
    notice.lblProcess->setText(captionText(item.caption));
    showModal(notice);
    return false;
}

// Only visible sub-windows that are not minimised are arranged, listed from the back of the
// stacking order to the front.
QList<QMdiSubWindow*> frmPLKMAIN::arrangedWindows() const {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : mdiArea_->subWindowList(QMdiArea::StackingOrder)) {
        if (window->isVisible() && !window->isMinimized())
            windows.append(window);
    }
    return windows;
}

void frmPLKMAIN::tileHorizontally() {
    tile(TileDirection::Horizontally);
}

void frmPLKMAIN::tileVertically() {
    tile(TileDirection::Vertically);
}

void frmPLKMAIN::tile(TileDirection direction) {
    // The front window takes the first place. Windows of a fixed size are moved, not resized.
    QList<QMdiSubWindow*> windows = arrangedWindows();
    std::reverse(windows.begin(), windows.end());
    const std::vector<QRect> places =
        tilePlaces(mdiArea_->viewport()->size(), static_cast<int>(windows.size()), direction);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        // Restoring first lets the place set below apply to a window that was maximised.
        windows[i]->showNormal();
        if (hasFixedSize(windows[i]))
            windows[i]->move(places[i].topLeft());
        else
            windows[i]->setGeometry(places[i]);
    }
}

// Each window is offset by one title-bar height of the current style from the one before. They are
// raised back to front, so the window that was in front ends on top.
void frmPLKMAIN::cascade() {
    const QList<QMdiSubWindow*> windows = arrangedWindows();
    QStyleOptionTitleBar option;
    option.initFrom(mdiArea_);
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, mdiArea_);
    const std::vector<QPoint> positions = cascadePositions(static_cast<int>(windows.size()), step);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        windows[i]->showNormal();
        windows[i]->move(positions[i]);
        windows[i]->raise();
    }
}

// The actions added last time are removed and deleted before the list is rebuilt in creation
// order. The number gives the accelerators &1, &2 and so on, and the active window is checked.
void frmPLKMAIN::rebuildWindowList() {
    for (QAction* action : windowListActions_) {
        miWindow_->removeAction(action);
        delete action;
    }
    windowListActions_.clear();
    const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    windowListActions_.append(miWindow_->addSeparator());
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* window = windows[i];
        QAction* action = miWindow_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            window->widget() ? window->widget()->windowTitle() : window->windowTitle()));
        action->setCheckable(true);
        action->setChecked(window == mdiArea_->activeSubWindow());
        // The QPointer makes a choice do nothing when its window closed after the list was built.
        connect(action, &QAction::triggered, this, [this, window = QPointer(window)] {
            if (window) {
                if (window->isMinimized())
                    window->showNormal();
                mdiArea_->setActiveSubWindow(window);
            }
        });
        windowListActions_.append(action);
    }
}

void frmPLKMAIN::endProgram() {
    endProgram_();
}

// The about box is created once, as a child of the main window, and filled again each time before
// it is shown modally.
void frmPLKMAIN::openAboutBox() {
    if (!aboutBox_)
        aboutBox_ = new frmAboutView(this);
    aboutBox_->strCopyRight = publisher::kCopyrightNotice;
    aboutBox_->setCaption(QStringLiteral("About Quorvane"));
    aboutBox_->lblModuleName->setText(QStringLiteral("Quorvane"));
    aboutBox_->lblVersionNumber->setText(versionText_);
    showModal(*aboutBox_);
}

bool frmPLKMAIN::eventFilter(QObject* watched, QEvent* event) {
    // A click on the empty client area arranges the child windows in cascade; a click inside a
    // child window travels up to the client area too, and is left alone.
    if (watched == mdiArea_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        // childAt answers null only over the empty background, so a release over a child window
        // does not cascade.
        if (mouse->button() == Qt::LeftButton && mdiArea_->viewport()->rect().contains(at) &&
            !mdiArea_->viewport()->childAt(at))
            cascade();
    }
    return QMainWindow::eventFilter(watched, event);
}

// Every child is asked to close; if any is still visible, that child refused, so the main window
// stays open too.
void frmPLKMAIN::closeEvent(QCloseEvent* event) {
    mdiArea_->closeAllSubWindows();
    for (QMdiSubWindow* window : mdiArea_->subWindowList()) {
        if (window->isVisible()) {
            event->ignore();
            return;
        }
    }
    // The splash window goes with the main window, so no tick brings the closed window back.
    CloseSplash();
    event->accept();
}

} // namespace shell
