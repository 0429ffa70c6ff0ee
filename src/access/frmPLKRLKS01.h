// frmPLKRLKS01 "Record Locks": the record locks of the network database, read again every second
// while the window browses, deleted one at a time (RecordLockList).
//
// Opening: set strPathText, lngMAINHeight and lngMAINWidth, call load(), then place and show the
// window (a child of the main window). Several can be open at once, each reloading on its own.
//
// The timer tmrRLKS (1000 ms) runs from the load on; its ticks act only while strMode is " ",
// which is never the case after a failed load or while the delete question is open. The list
// takes keys through the window's key preview: the navigation keys, Delete and D (delete), X
// (exit); Esc clicks Exit.
#pragma once

#include "access/RecordLockList.h"

#include <QString>
#include <QWidget>
#include <cstdint>

class QMdiArea;
class QPushButton;
class QTimer;

namespace platform {
class KeyPreview;
}

namespace framework {
class BrowseListView;
}

namespace netaccess {

class frmPLKRLKS01 : public QWidget {
    Q_OBJECT
public:
    explicit frmPLKRLKS01(QWidget* parent = nullptr);
    ~frmPLKRLKS01() override;

    // ---- Inputs, set before load() ----
    QString& strPathText;
    std::int32_t lngMAINHeight = 0; // not read by this window
    std::int32_t lngMAINWidth = 0;

    void load();
    void ensureLoaded() { load(); }

    bool bolLoaded = false;
    bool loadFailed() const { return loadFailed_; }

    RecordLockList& locks() { return locks_; }
    browse::BrowseList& list() { return locks_.list(); }
    framework::BrowseListView& listView() { return *view_; }
    const QString& strMode() const { return locks_.strMode; }
    QTimer* tmrRLKS() const { return timer_; }

    QSize sizeHint() const override;

public slots:
    void DeleteRecordLock();
    void Exit();
    void activateForm();
    // One tick of tmrRLKS.
    void tick();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool ready() const { return bolLoaded && !loadFailed_; }
    bool browsing() const { return ready() && locks_.strMode == QLatin1String(" "); }
    void keyDown(int& keyCode, int shift);
    void rowClicked(int row, int column);

    RecordLockList locks_;
    framework::BrowseListView* view_ = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdExit = nullptr;
    QTimer* timer_ = nullptr;
    platform::KeyPreview* keyPreview_ = nullptr;
    bool loadFailed_ = false;
    bool shownOnce_ = false;
};

// The main menu's "&3 - View/Delete Record Locks": a new window on every command, given the
// network folder and the main window's client size (twips), loaded, centred in the work area and
// shown without blocking. A null work area shows it as a window of its own.
frmPLKRLKS01* openRecordLocksWindow(QMdiArea* workArea, const QString& pathText, int mainHeight,
                                    int mainWidth);

} // namespace netaccess
