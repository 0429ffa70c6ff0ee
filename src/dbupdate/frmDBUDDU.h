// frmDBUDDU "Database Definition Update Utility": the job sites of DBPATHS.MDB in an eight-row
// list to tag, the update run over the tagged job sites with its live log, and the run's
// activity log in a second eight-row list.
//
// Opening: set strModuleID and strPathText, then ensureLoaded() (or show the dialog), then show
// it modally. The window offers one run per opening: Begin runs DefinitionUpdate inside the click
// and turns into Cancel; once the run has returned only the log list, Print and Exit are left.
//
// Invariants:
//  - While a run is in progress only Cancel acts: keys, list buttons, Exit, Esc and the close
//    box are refused, because the run works on the window's databases and controls.
//  - A job-site row's colours come from the tag slots every time it is painted, so a tag belongs
//    to the job site, never to a screen row.
//  - The activity-log list navigates only once the run's end has filled it; before that its
//    rows are blank or hold the live log.
//  - The window's own ACTIVITYLOG recordset is closed while the run empties and writes the log.
#pragma once

#include "browse/BrowseList.h"
#include "filedb/FileDb.h"
#include "updateengine/DefinitionUpdate.h"
#include "updateengine/RunHost.h"
#include "updateengine/RunSettings.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;

namespace platform {
class KeyPreview;
}

namespace dbupdate {

class PaintedListView;

class frmDBUDDU : public QDialog, private RunHost {
    Q_OBJECT
public:
    explicit frmDBUDDU(QWidget* owner = nullptr);
    ~frmDBUDDU() override;

    QString strModuleID; // the calling program's module letter, for the run
    QString strPathText; // the network folder, handed on to the refresh window

    // The run's settings; the load takes the program's defaults when nobody set them, and always
    // takes the module letter from strModuleID.
    RunSettings settings;

    // The load step. Showing the window runs it when nobody has.
    void ensureLoaded();
    bool bolLoaded = false;

    QString strListMode = QStringLiteral("J");
    bool runInProgress() const { return running_; }
    bool logNavigable() const { return logNavigable_; }

    browse::BrowseList& jobSiteList() { return jobSites_; }
    browse::BrowseList& activityLogList() { return activityLog_; }
    PaintedListView* jobSiteView() const { return jobSiteView_; }
    PaintedListView* activityLogView() const { return activityLogView_; }
    DefinitionUpdate* engine() const { return engine_.get(); }
    // The text and background colours a job-site row is painted in.
    struct RowPaint {
        qint32 text;
        qint32 background;
    };
    RowPaint jobSiteRowPaint(int row) const;

public slots:
    void Tag();
    void TagAll();
    void ClearTags();
    void BeginOrCancel();
    void Exit();
    void PrintActivityLog();
    void RefreshDefinitions();
    // Esc and the close box; refused while a run is in progress.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void keyDown(int& keyCode, int shift);
    void activated();
    void focusJobSites();
    void focusActivityLog();
    void paintJobSiteRows();
    void runListCommand(const browse::ListCommand& command);
    void closeDatabases();

    // RunHost
    void runStarting() override;
    void yieldToEvents() override;
    void showNowProcessing(NowProcessing which, const QString& text) override;
    void showRecordCounter(bool shown) override;
    void showRecordCount(const QString& text) override;
    void showRecordNumber(const QString& text) override;
    void scrollLiveLogUp() override;
    void writeLiveLogRow(int row, const LogEntry& entry) override;
    void runEnded() override;

    browse::BrowseList jobSites_;
    browse::BrowseList activityLog_;
    PaintedListView* jobSiteView_ = nullptr;
    PaintedListView* activityLogView_ = nullptr;
    platform::KeyPreview* keyPreview_ = nullptr;

    filedb::Workspace wksPATH_, wksDEF_;
    filedb::Database dbPATH_, dbDEF_;
    std::unique_ptr<DefinitionUpdate> engine_;
    bool settingsGiven_ = false;
    bool loadFailed_ = false;
    bool running_ = false;
    bool logNavigable_ = false;
    QElapsedTimer sinceYield_;

    QLabel* lblNPPATHNAME = nullptr;
    QLabel* lblNPPATHTEXT = nullptr;
    QLabel* lblNPDBNAME = nullptr;
    QLabel* lblNP2 = nullptr;
    std::vector<QLabel*> recordCounter_; // lblNP3 to lblNP6
    QGroupBox* fraInstructions = nullptr;
    QGroupBox* fraNOWPROCESSING = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdTAGEM = nullptr;
    QPushButton* cmdTAGALL = nullptr;
    QPushButton* cmdClearTags = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdExit = nullptr;

public:
    // Controls, for tests and the run's state changes.
    QPushButton* beginButton() const { return cmdCancel; }
    QPushButton* exitButton() const { return cmdExit; }
    QPushButton* printButton() const { return cmdPrint; }
    QPushButton* refreshButton() const { return cmdRefresh; }
    QPushButton* tagButton() const { return cmdTAGEM; }
    QGroupBox* nowProcessingFrame() const { return fraNOWPROCESSING; }
    QString nowProcessingText(NowProcessing which) const;
};

} // namespace dbupdate
