// The report window: a printed list laid out on the report control (VSPrinter), paged through
// in its preview and printed on "P", with a Begin button, an Exit button and a progress label.
//
// A window of this kind opens its tables and lays its body out (usually with ListReport); the
// states, keys, buttons, view and failures are here.
//
// States:
//
//     loading --load failure--> failed (only cmdExit shown; keys, resize and Begin do nothing)
//     loading --laid out in the load step--> finished
//     loading --runs on Begin--> idle --Begin--> running --rows done, or Begin/Exit stop-->
//     finished
//
//   running: cmdBegin reads "&Cancel"; Begin and Exit (and Esc) stop the report after the row
//            being laid out; a close waits for the stop. A document that could not start (a
//            printer problem) leaves the window running without a body: the stop returns it to
//            idle, and Begin tries the report again.
//   finished: page keys and "P" act on the preview and every key is consumed; Begin switches
//            between normal and maximised ("&Max View" / "&Restore"); resizing lays the window
//            out again (or only Begin's switch does, as the layout chooses); Exit closes.
//
// Invariants: the database objects are closed exactly once, when the window closes; the body
// never runs over a closed table; a report is laid out at most once per opening.
#pragma once

#include "browse/BrowseListConfig.h"
#include "filedb/Workspace.h"

#include <QString>
#include <QWidget>
#include <cstdint>

class QLabel;
class QPushButton;

namespace platform {
class KeyPreview;
}
namespace report {
class ReportControl;
}

namespace framework {

enum class ReportRun {
    InLoad,  // laid out in the load step, before the window is shown
    OnBegin, // laid out when Begin is pressed; Begin or Exit stop it
};

struct ReportWindowLayout {
    QString windowName;
    QString caption;
    QString workspaceName = QStringLiteral("wksNET"); // the workspace the report reads through
    int clientWidth = 9195;
    int clientHeight = 5700;
    qint32 background = browse::rgbColor(192, 255, 192);
    int printerLeft = 240, printerTop = 210, printerWidth = 8730, printerHeight = 4695;
    int beginLeft = 7170, beginTop = 5085, beginWidth = 900, beginHeight = 375;
    int exitLeft = 8175, exitTop = 5085, exitWidth = 795, exitHeight = 375;
    int processLeft = 255, processTop = 5085, processWidth = 4140, processHeight = 270;
    ReportRun run = ReportRun::InLoad;
    QString viewOrientation = QStringLiteral("L"); // handed to zqPrintSetView on resizing
    bool roomyFooter = false;
    // Resizing the finished window lays it out again. When false, only Begin's switch between
    // normal and maximised does, and a window resized by hand keeps its layout.
    bool layoutOnResize = true;
};

class ReportWindow : public QWidget {
    Q_OBJECT
public:
    ~ReportWindow() override;

    QString strPathText; // input: the network folder

    // The load step: opens the tables and, for a report laid out in the load step, lays it out.
    void load();

    // ---- State ----
    bool bolLoaded = false;   // the database objects are open
    bool bolFinished = false; // the report has been laid out
    bool bolContinue = true;  // the document started and no stop was asked
    bool bolRunning = false;  // a report started by Begin has not yet been stopped
    std::int32_t savedOrientation = 0;
    std::int32_t lngCtlLeft = 0, lngCtlTop = 0, lngCtlWidth = 0, lngCtlHeight = 0;

    report::ReportControl* VSPrinter = nullptr;
    QPushButton* cmdBegin = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* lblProcess = nullptr;

    // Between two lines of the body: lets other events run.
    virtual void yieldLine();

    // The design client size, which the main window's work area gives the window's frame.
    QSize sizeHint() const override;

public slots:
    void cmdBegin_Click();
    void cmdExit_Click();

protected:
    ReportWindow(ReportWindowLayout layout, QWidget* parent);

    // Opens the database the report reads; by default the network database of strPathText.
    virtual filedb::Database openDatabase(filedb::Workspace& workspace);
    virtual void openTables(filedb::Database& database) = 0;
    virtual void closeTables() {}
    // Lays the report out: zqPrintStart, the rows, zqPrintFinish.
    virtual void printReportBody() = 0;

    const ReportWindowLayout& layout() const { return layout_; }

    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void runReport();
    void keyDown(int& keyCode, int shift);
    void toggleMaximised();
    void layOutView();
    void closeData();
    // A close asked while the body ran waits for the body to return; this is that close.
    void closeIfAskedWhileRunning();

    ReportWindowLayout layout_;
    platform::KeyPreview* keyPreview_ = nullptr;
    filedb::Workspace workspace_;
    filedb::Database database_;
    bool loadFailed_ = false;
    bool laidOut_ = false;
    int bodyDepth_ = 0;
    bool closePending_ = false;
    bool viewSwitchPending_ = false;
};

} // namespace framework
