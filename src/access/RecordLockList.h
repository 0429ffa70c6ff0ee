// The record-lock list: the rows of the network table RECORDLOCKS, which the suite's other
// programs add and remove, in a seven-row browse list that is read afresh every second and lets
// one lock at a time be deleted. It needs no widget; frmPLKRLKS01 shows it and runs its timer.
//
// Modes (strMode): "" until the list has been opened, " " browsing, "D" while the delete
// question is open. Reloads run only in " ", never inside one another.
//
// Invariants, after every public call:
//  1. Those of the browse list: the selected row shows strSelectedBookmark's record, or the
//     end-of-list row when that bookmark is blank. A reload derives the selection from the row
//     it keeps, so Delete always removes the lock that is highlighted.
//  2. lngLockCount is the number of locks the last reload found, 0 when it found none or could
//     not read the table; a changed count selects the first lock.
//  3. A reload that cannot open the database or the table shows "List is Empty." and leaves the
//     list without records (navigation, clicks and Delete do nothing) until a reload succeeds.
//     The network path's "Cannot Access" box appears once for a run of failing reloads, not at
//     every tick.
//  4. Only the lock that was asked about is deleted, found again by its bookmark after the
//     answer; a lock that has gone meanwhile is reported ("Error During Processing"), never
//     replaced by another.
#pragma once

#include "browse/BrowseList.h"
#include "filedb/Workspace.h"

#include <QString>
#include <cstdint>

namespace netaccess {

class RecordLockList {
public:
    RecordLockList();
    ~RecordLockList();
    RecordLockList(const RecordLockList&) = delete;
    RecordLockList& operator=(const RecordLockList&) = delete;

    static browse::BrowseListConfig listConfig();

    QString strPathText;           // the network folder, read at every reload
    QString strMode;               // "", " " or "D"
    std::int32_t lngLockCount = 0; // locks found by the last reload

    browse::BrowseList& list() { return list_; }

    // The load's steps: opens the network database and RECORDLOCKS and fills the first page.
    // Failures reach the caller.
    void open();
    // Closes the table, the database and the workspace.
    void close();

    // One tick of the window's timer: a reload while browsing and no reload runs.
    void tick();
    void ReloadLockList();
    // Asks, then deletes the selected lock; does nothing when the end-of-list or empty-list row
    // is selected.
    void DeleteRecordLock();

private:
    void openData(bool quietPath);
    void showEmptyList();
    void deriveSelection();

    browse::BrowseList list_;
    filedb::Workspace wksNET_;
    filedb::Database database_;
    bool reloading_ = false;
    bool pathFailing_ = false;
};

} // namespace netaccess
