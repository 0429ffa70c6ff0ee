/*
 * Builds the report window's controls from a twip layout and runs the window through its states.
 * load opens the workspace, database and tables, and may lay the report out at once; the Begin and
 * Exit handlers start, stop or finish the report. Because yieldLine lets events run inside the
 * body, bodyDepth_ tells the handlers and closeEvent that the body is still on the stack. A close
 * during that time only stops the body, and closeIfAskedWhileRunning completes the close after the
 * body returns. Once the report is finished, the key preview, resizing and Begin drive the
 * preview, and closeData releases the database objects.
 */
#include "framework/ReportWindow.h"

#include "framework/CancelButton.h"
#include "framework/ChildWindows.h"
#include "framework/FormFonts.h"
#include "framework/FormLoadError.h"
#include "framework/FormStyle.h"
#include "framework/zqPrint.h"

#include "desktop/KeyPreview.h"
#include "filedb/DbError.h"
#include "platform/KeyCodes.h"
#include "platform/Twips.h"
#include "report/ReportControl.h"
#include "toolkit/ErrorReports.h"
#include "toolkit/NetworkPath.h"
#include "toolkit/TrappedError.h"
#include "toolkit/Workspaces.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

namespace framework {

namespace {

// Counts a body on the stack for the life of the object.
class BodyScope {
public:
    // The depth rises in the constructor and falls in the destructor, so it stays right even when
    // printReportBody throws.
    explicit BodyScope(int& depth) : depth_(depth) { ++depth_; }
    ~BodyScope() { --depth_; }
    BodyScope(const BodyScope&) = delete;
    BodyScope& operator=(const BodyScope&) = delete;

private:
    int& depth_;
};

} // namespace

ReportWindow::ReportWindow(ReportWindowLayout layout, QWidget* parent)
    : QWidget(parent), layout_(std::move(layout)) {
    setObjectName(layout_.windowName);
    setWindowTitle(layout_.caption);
    // The window is deleted once a close is accepted, which is why the destructor also releases
    // the data.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(formFont());
    setBackground(this, layout_.background);
    resize(platform::twipsToPixels(QSize(layout_.clientWidth, layout_.clientHeight)));

    VSPrinter = new report::ReportControl(this);
    VSPrinter->setObjectName(QStringLiteral("VSPrinter"));
    placeTwips(VSPrinter, layout_.printerLeft, layout_.printerTop, layout_.printerWidth,
               layout_.printerHeight);

    lblProcess = new QLabel(this);
    // These object names are how printBeginButton, printExitButton and printProcessLabel find the
    // controls; renaming one makes those lookups throw.
    lblProcess->setObjectName(QStringLiteral("lblProcess"));
    lblProcess->setTextFormat(Qt::PlainText);
    lblProcess->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setBackground(lblProcess, browse::rgbColor(255, 255, 255));
    placeTwips(lblProcess, layout_.processLeft, layout_.processTop, layout_.processWidth,
               layout_.processHeight);
    lblProcess->hide(); // zqPrintStart shows it

    cmdBegin = new QPushButton(QStringLiteral("&Begin"), this);
    cmdBegin->setObjectName(QStringLiteral("cmdBegin"));
    cmdBegin->setAutoDefault(true);
    placeTwips(cmdBegin, layout_.beginLeft, layout_.beginTop, layout_.beginWidth,
               layout_.beginHeight);
    connect(cmdBegin, &QPushButton::clicked, this, &ReportWindow::cmdBegin_Click);

    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setAutoDefault(true);
    placeTwips(cmdExit, layout_.exitLeft, layout_.exitTop, layout_.exitWidth, layout_.exitHeight);
    connect(cmdExit, &QPushButton::clicked, this, &ReportWindow::cmdExit_Click);

    setTabOrder(cmdBegin, cmdExit);
    setCancelButton(this, cmdExit);

    keyPreview_ = new platform::KeyPreview(
        this, [this](int& keyCode, int shift) { keyDown(keyCode, shift); });
    // Keys go to the widgets until load enables the preview; after that, keyDown sees each key
    // first.
    keyPreview_->setEnabled(false);
}

// In the destructor, closeTables resolves to this class's empty version because the derived part
// is already gone, so a derived window's tables are closed by the close event. The reset handles
// make this second pass skip the workspace.
ReportWindow::~ReportWindow() {
    closeData();
}

QSize ReportWindow::sizeHint() const {
    return platform::twipsToPixels(QSize(layout_.clientWidth, layout_.clientHeight));
}

filedb::Database ReportWindow::openDatabase(filedb::Workspace& workspace) {
    return workspace.openDatabase(toolkit::zqNetPath(strPathText, false));
}

void ReportWindow::load() {
    // A second call, after either success or failure, does nothing, so the tables are opened at
    // most once.
    if (bolLoaded || loadFailed_)
        return;
    keyPreview_->setEnabled(true);
    bolLoaded = false;
    bolContinue = true;
    bolFinished = false;
    bolRunning = false;
    try {
        workspace_ = toolkit::createWorkspace(layout_.workspaceName);
        database_ = openDatabase(workspace_);
        openTables(database_);
        savedOrientation = VSPrinter->orientation();
        bolLoaded = true;
        // The printer rectangle is kept for layOutView, which hands it to zqPrintSetView.
        lngCtlLeft = layout_.printerLeft;
        lngCtlTop = layout_.printerTop;
        lngCtlWidth = layout_.printerWidth;
        lngCtlHeight = layout_.printerHeight;
        if (layout_.run == ReportRun::InLoad)
            runReport();
    } catch (...) {
        const toolkit::TrappedError error = toolkit::currentError();
        // After any failure Begin does nothing, and zqFormLoadError reports the error number and
        // description with cmdExit as the way out.
        loadFailed_ = true;
        bolRunning = false;
        zqFormLoadError(this, cmdExit, layout_.windowName, QString::number(error.number),
                        error.description);
    }
    // A close asked for during a body run in the load step is carried out here, after the body has
    // returned.
    closeIfAskedWhileRunning();
}

void ReportWindow::runReport() {
    // This is set before the body runs, so a Begin that arrives through yieldLine sees the report
    // as laid out and returns.
    laidOut_ = true;
    bolRunning = true;
    BodyScope body(bodyDepth_);
    printReportBody();
    // A document that never started leaves the report to be tried again.
    laidOut_ = bolFinished;
}

// processEvents is what lets Begin, Exit and close events reach this window while the body runs;
// bodyDepth_ and the running flags guard against that re-entry.
void ReportWindow::yieldLine() {
    QCoreApplication::processEvents();
}

// The checks run in order: a finished report switches the view; a report run in the load step, or
// a window not loaded or failed, ignores Begin; a running report is stopped; a body still on the
// stack or a report already laid out ignores Begin; otherwise the report runs.
void ReportWindow::cmdBegin_Click() {
    if (bolFinished) {
        toggleMaximised();
        return;
    }
    if (layout_.run != ReportRun::OnBegin || !bolLoaded || loadFailed_)
        return;
    if (bolRunning) {
        bolContinue = false; // the row being laid out is the last
        bolRunning = false;
        return;
    }
    if (laidOut_ || bodyDepth_ > 0)
        return;
    bolContinue = true;
    try {
        runReport();
    } catch (...) {
        const toolkit::TrappedError error = toolkit::currentError();
        toolkit::zqProcessError(layout_.windowName + QStringLiteral(" cmdBegin_Click"),
                                QString::number(error.number), error.description);
        // After a failure, zqPrintFinish closes the document, and its result decides whether the
        // window counts as finished.
        bolContinue = false;
        bolFinished = zqPrintFinish(*this, *VSPrinter, 0, false);
    }
    // Focus goes to Begin after a complete run and to Exit after a stop or failure; bolContinue
    // tells the two cases apart.
    if (bolFinished)
        (bolContinue ? cmdBegin : cmdExit)->setFocus();
    closeIfAskedWhileRunning();
}

void ReportWindow::cmdExit_Click() {
    // While an OnBegin report runs, Exit only stops it, as Begin does; in every other state it
    // closes the window.
    if (layout_.run == ReportRun::OnBegin && bolRunning && !bolFinished) {
        bolContinue = false;
        bolRunning = false;
        return;
    }
    closeChildWindow(this);
}

void ReportWindow::keyDown(int& keyCode, int /*shift*/) {
    // Until the report is finished, keys pass through untouched.
    if (!bolFinished)
        return;
    zqPrintPreviewKey(*VSPrinter, keyCode);
    if (keyCode == platform::vk::letter('P'))
        VSPrinter->printDoc(true);
    // Setting the code to zero consumes every key in the finished state, not only the ones the
    // preview used.
    keyCode = 0;
}

void ReportWindow::toggleMaximised() {
    // The frame is the MDI sub-window when the window sits in one, and the window itself
    // otherwise.
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!frame)
        frame = this;
    if (frame->isMaximized() || frame->isMinimized())
        frame->showNormal();
    else
        frame->showMaximized();
    if (!layout_.layoutOnResize) {
        // The window system may resize the window later; that resize is this switch's too.
        viewSwitchPending_ = true;
        layOutView();
    }
}

void ReportWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // With layoutOnResize off, only the first resize after Begin's switch lays the window out
    // again. The flag is cleared so that a later resize by hand does not.
    if (layout_.layoutOnResize || viewSwitchPending_) {
        viewSwitchPending_ = false;
        layOutView();
    }
}

void ReportWindow::layOutView() {
    // There is nothing to lay out until the report is finished.
    if (!bolFinished)
        return;
    const QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!frame)
        frame = this;
    int state = WindowStateNormal;
    if (frame->isMaximized())
        state = WindowStateMaximised;
    else if (frame->isMinimized())
        state = 1;
    QString orientation = layout_.viewOrientation;
    zqPrintSetView(*this, *VSPrinter, state, lngCtlTop, lngCtlLeft, lngCtlHeight, lngCtlWidth,
                   orientation, layout_.roomyFooter);
}

void ReportWindow::closeEvent(QCloseEvent* event) {
    if (bodyDepth_ > 0) {
        // The body is on the stack: stop it, and close once it has returned.
        bolContinue = false;
        bolRunning = false;
        event->ignore();
        closePending_ = true;
        return;
    }
    // The data is released before the base handler accepts the close; the deletion that follows
    // calls closeData again.
    closeData();
    QWidget::closeEvent(event);
}

void ReportWindow::closeIfAskedWhileRunning() {
    if (!closePending_ || bodyDepth_ > 0)
        return;
    // The flag is cleared before closing, so this close is done only once.
    closePending_ = false;
    closeChildWindow(this);
}

void ReportWindow::closeData() {
    try {
        // closeTables runs first, while the workspace that holds the database is still open.
        closeTables();
        if (workspace_.isOpen())
            workspace_.close();
    } catch (const filedb::DbError&) {
        // The files are released with the handles in any case.
    }
    // The handles are reset even after a DbError, so a second call finds the workspace not open.
    workspace_ = filedb::Workspace();
    database_ = filedb::Database();
}

} // namespace framework
