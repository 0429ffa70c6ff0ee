/*
 * Builds the record locks window: a browse list view over the lock list, Delete and Exit buttons,
 * a one-second timer and a key preview, all idle until load() opens the lock list and sets
 * bolLoaded. From then on ready() gates timer ticks and activation, and browsing() (ready, with
 * strMode " ") gates keys, row clicks and Delete. A failed load sets loadFailed_, which keeps
 * every one of them off for the life of the window. The timer is stopped and the lock list closed
 * both in closeEvent and in the destructor.
 */
#include "access/frmPLKRLKS01.h"

#include "desktop/KeyPreview.h"
#include "framework/BrowseListView.h"
#include "framework/CancelButton.h"
#include "framework/ChildWindows.h"
#include "framework/FormActivation.h"
#include "framework/FormFonts.h"
#include "framework/FormLoadError.h"
#include "framework/FormStyle.h"
#include "platform/Twips.h"
#include "toolkit/ErrorReports.h"
#include "toolkit/TrappedError.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace netaccess {

namespace {

constexpr int kClientWidth = 11355;
constexpr int kClientHeight = 3330;

} // namespace

// strPathText is a reference to locks_.strPathText, so setting the window's input writes straight
// into the lock list.
frmPLKRLKS01::frmPLKRLKS01(QWidget* parent) : QWidget(parent), strPathText(locks_.strPathText) {
    setObjectName(QStringLiteral("frmPLKRLKS01"));
    setWindowTitle(QStringLiteral("Record Locks"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(framework::formFont());
    framework::setBackground(this, browse::rgbColor(192, 192, 192));
    // The fixed size equals sizeHint, both built from the twips client size, so the window cannot
    // be resized.
    setFixedSize(platform::twipsToPixels(QSize(kClientWidth, kClientHeight)));

    view_ = new framework::BrowseListView(locks_.list(), this);
    // The view asks browsing() before acting, so it stays passive before load, after a failed load
    // and while strMode is not " ".
    view_->setBrowsingTest([this] { return browsing(); });
    connect(view_, &framework::BrowseListView::cellClicked, this, &frmPLKRLKS01::rowClicked);

    const auto makeButton = [this](const char* name, const char* caption, int left) {
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        button->setObjectName(QString::fromLatin1(name));
        // Without focus the buttons cannot take the focus away from the list when clicked.
        button->setFocusPolicy(Qt::NoFocus);
        // Both buttons share top 2775, width 735 and height 375 in twips; only the left edge
        // differs (240 for Delete, 10425 for Exit).
        framework::placeTwips(button, left, 2775, 735, 375);
        return button;
    };
    cmdDelete = makeButton("cmdDelete", "&Delete", 240);
    cmdExit = makeButton("cmdExit", "E&xit", 10425);
    framework::setBackground(cmdExit, browse::rgbColor(192, 192, 192));
    connect(cmdDelete, &QPushButton::clicked, this, &frmPLKRLKS01::DeleteRecordLock);
    connect(cmdExit, &QPushButton::clicked, this, &frmPLKRLKS01::Exit);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("tmrRLKS"));
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &frmPLKRLKS01::tick);

    keyPreview_ = new platform::KeyPreview(
        this, [this](int& keyCode, int shift) { keyDown(keyCode, shift); });
    // Off until load(), so keys reach nothing before the list is open; a failed load switches it
    // off again.
    keyPreview_->setEnabled(false);
    new framework::FormActivation(this, [this] { activateForm(); });
}

frmPLKRLKS01::~frmPLKRLKS01() {
    timer_->stop();
    // The view is cut off from this window and the list from its host before the lock list is
    // closed.
    disconnect(view_, nullptr, this, nullptr);
    locks_.list().setHost(nullptr);
    locks_.close();
}

QSize frmPLKRLKS01::sizeHint() const {
    return platform::twipsToPixels(QSize(kClientWidth, kClientHeight));
}

void frmPLKRLKS01::load() {
    // Only the first call does anything: after success or failure, later calls, ensureLoaded()
    // included, return at once.
    if (bolLoaded || loadFailed_)
        return;
    // Cleared so that the first activation after the load only sets it again (see activateForm).
    locks_.list().state().bolActivated = false;
    keyPreview_->setEnabled(true);
    // Started before the open; ticks that come before bolLoaded is set return at once because
    // tick() checks ready().
    timer_->start();
    try {
        locks_.open();
        framework::setCancelButton(this, cmdExit);
        bolLoaded = true;
    } catch (...) {
        // On failure bolLoaded stays false; the window keeps only Exit, and the timer keeps
        // running with ticks that return at once.
        const toolkit::TrappedError error = toolkit::currentError();
        loadFailed_ = true;
        keyPreview_->setEnabled(false);
        framework::zqFormLoadError(this, cmdExit, QStringLiteral("frmPLKRLKS01"),
                                   QString::number(error.number), error.description);
    }
}

void frmPLKRLKS01::closeEvent(QCloseEvent* event) {
    timer_->stop();
    locks_.close();
    QWidget::closeEvent(event);
}

void frmPLKRLKS01::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show focuses the list, and only when the load succeeded.
    if (!shownOnce_) {
        shownOnce_ = true;
        if (ready())
            view_->focusList();
    }
}

void frmPLKRLKS01::tick() {
    if (!ready())
        return;
    locks_.tick();
}

void frmPLKRLKS01::activateForm() {
    // Nothing happens before a successful load or while the view's focus holder is disabled.
    if (!ready() || !view_->focusHolder()->isEnabled())
        return;
    browse::BrowseListState& s = locks_.list().state();
    // The first activation after load only arms the flag; each later one resets the mode and
    // refocuses the list.
    if (!s.bolActivated) {
        s.bolActivated = true;
        return;
    }
    // No reload here: the timer brings the list up to date.
    locks_.strMode = QStringLiteral(" ");
    view_->focusList();
}

void frmPLKRLKS01::keyDown(int& keyCode, int shift) {
    if (!browsing())
        return;
    // The list handles the navigation keys itself and answers a command only for the keys this
    // window acts on; keyCode is passed by reference, so the list may change it.
    const browse::ListCommand command = locks_.list().DispatchListKey(keyCode, shift);
    switch (command.kind) {
    case browse::ListCommand::Kind::Delete:
        DeleteRecordLock();
        break;
    case browse::ListCommand::Kind::Exit:
        Exit();
        break;
    default:
        break;
    }
}

void frmPLKRLKS01::rowClicked(int row, int column) {
    // Clicks count only on columns the list's configuration marks clickable; at() throws on a
    // column outside the configuration.
    if (!browsing() || !locks_.list().config().columns.at(column).clickable)
        return;
    locks_.list().SelectListRow(row);
}

void frmPLKRLKS01::DeleteRecordLock() {
    if (!browsing())
        return;
    locks_.DeleteRecordLock();
    // After a delete the focus goes back to the list.
    view_->focusList();
}

void frmPLKRLKS01::Exit() {
    framework::closeChildWindow(this);
}

frmPLKRLKS01* openRecordLocksWindow(QMdiArea* workArea, const QString& pathText, int mainHeight,
                                    int mainWidth) {
    return framework::openMenuListWindow<frmPLKRLKS01>(workArea, pathText, mainHeight, mainWidth);
}

} // namespace netaccess
