/*
 * Runs the record-lock viewer over a BrowseList: listConfig fixes columns, keys and button
 * positions, open loads the first page, and the window's timer calls tick, which reloads by
 * closing and reopening the workspace, database and list. A reload rebuilds the first, top and
 * last bookmarks and derives the selection from the row it keeps. DeleteRecordLock removes the
 * selected lock inside a transaction after an administrator check. strMode and reloading_ keep a
 * reload from starting while the delete question is open or another reload runs.
 */
#include "access/RecordLockList.h"

#include "browse/Bookmarks.h"
#include "filedb/DbError.h"
#include "filedb/Transaction.h"
#include "platform/KeyCodes.h"
#include "platform/MessageBoxes.h"
#include "toolkit/AdministratorRule.h"
#include "toolkit/ErrorReports.h"
#include "toolkit/FieldValues.h"
#include "toolkit/NetTables.h"
#include "toolkit/NetworkPath.h"
#include "toolkit/TableNames.h"
#include "toolkit/UserAction.h"
#include "toolkit/UserName.h"
#include "toolkit/Workspaces.h"

namespace netaccess {

namespace {

using filedb::DbError;

// The field as a plain whole number, "0" for Null.
browse::CellText wholeNumberText(const QString& field) {
    return [field](filedb::Recordset& rs) {
        return QString::number(toolkit::zqNullCheck(rs.fields(field)).toLong());
    };
}

// Builds one list column whose widget names come from name, e.g. "TAGNO" gives lblTAGNO and
// lblHTAGNO; the header is centred as the cells are.
browse::ListColumn column(const char* name, const char* header, browse::CellText text, int left,
                          int width, bool centred, bool clickable) {
    browse::ListColumn c;
    c.labelName = QStringLiteral("lbl") + QLatin1String(name);
    c.headerName = QStringLiteral("lblH") + QLatin1String(name);
    c.header = QLatin1String(header);
    c.text = std::move(text);
    c.clickable = clickable;
    c.left = left;
    c.width = width;
    c.centred = centred;
    c.headerCentred = centred;
    return c;
}

// Raises a flag for its lifetime and lowers it on any exit, exceptions included; on reloading_ it
// makes a nested ReloadLockList return at once.
class Guard {
public:
    explicit Guard(bool& flag) : flag_(flag) { flag_ = true; }
    ~Guard() { flag_ = false; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    bool& flag_;
};

} // namespace

browse::BrowseListConfig RecordLockList::listConfig() {
    browse::BrowseListConfig config;
    config.windowName = QStringLiteral("frmPLKRLKS01");
    config.lastRow = 6;
    // Columns run left to right with small overlaps, e.g. Item Tag spans 240 to 1215 and Table
    // Name starts at 1200; the number columns go through wholeNumberText, the text columns through
    // blankThenFieldText.
    config.columns = {
        column("TAGNO", "Item Tag", wholeNumberText(QStringLiteral("TAGNO")), 240, 975, true, true),
        column("TABLENAME", " Table Name", browse::blankThenFieldText(QStringLiteral("TABLENAME")),
               1200, 2655, false, true),
        column("RLUSERNAME", " User Name", browse::blankThenFieldText(QStringLiteral("RLUSERNAME")),
               3840, 2625, false, true),
        column("RLTIMESTAMP", " R/L Time Stamp",
               browse::blankThenFieldText(QStringLiteral("RLTIMESTAMP")), 6450, 2520, false, true),
        column("USERTAG", " User Tag", wholeNumberText(QStringLiteral("USERTAG")), 8955, 975, true,
               false),
        column("SESSION", "Session #", wholeNumberText(QStringLiteral("Session")), 9915, 975, true,
               false),
    };
    config.keyColumn = 1;
    config.markerColumn = 2;
    config.table = toolkit::tables::kRecordLocks;
    config.index = QStringLiteral("RECORDLOCKS"); // the index, named as its table
    config.emptiness = browse::ListEmptiness::NoRecords;
    config.lastRecordSearch = browse::LastRecordSearch::MoveLast;
    config.navigationNeedsBrowse = true;
    config.actionButton = browse::ListChoice::None;
    config.secondClick = browse::ListChoice::None;
    config.activation = browse::ListActivation::None; // the window's own rule; the timer reloads

    const auto navigate = [](int code) {
        return browse::ListKey{browse::ListKeyAction::Navigate, code};
    };
    namespace vk = platform::vk;
    // The viewer has no columns to move across: Right steps down the list as Down does, and Left
    // up as Up does.
    config.keys = {
        {vk::Down, navigate(vk::Down)},
        {vk::Right, navigate(vk::Down)},
        {vk::Up, navigate(vk::Up)},
        {vk::Left, navigate(vk::Up)},
        {vk::Next, navigate(vk::Next)},
        {vk::Prior, navigate(vk::Prior)},
        {vk::Home, navigate(vk::Home)},
        {vk::End, navigate(vk::End)},
        {vk::Delete, {browse::ListKeyAction::DeleteSelected}},
        {vk::letter('D'), {browse::ListKeyAction::Delete}}, // the delete itself tests the selection
        {vk::letter('X'), {browse::ListKeyAction::Exit}},
    };

    // Home, Page Up and Up sit 285 twips apart from 255 to 825, the action button fills 1110 to
    // 1770, and Down, Page Down and End go on in 285 steps to 2340.
    browse::ListGeometry& g = config.geometry;
    g.focusHolderLeft = 10995;
    g.focusHolderTop = 1380;
    g.buttonLeft = 10890;
    g.homeTop = 255;
    g.pageUpTop = 540;
    g.upTop = 825;
    g.actionTop = 1110;
    g.actionHeight = 660;
    g.downTop = 1770;
    g.pageDownTop = 2055;
    g.endTop = 2340;
    return config;
}

RecordLockList::RecordLockList() : list_(listConfig()) {}

// close() catches database errors, so destruction does not throw them.
RecordLockList::~RecordLockList() {
    close();
}

// ReloadLockList passes true after a failed reload, so zqNetPath does not report the same path
// failure again.
void RecordLockList::openData(bool quietPath) {
    wksNET_ = toolkit::createWorkspace(toolkit::net::kWorkspace);
    database_ = wksNET_.openDatabase(toolkit::zqNetPath(strPathText, quietPath));
    list_.open(database_);
}

// Errors here are not caught. lngLockCount starts at 0, so the first reload that finds locks sees
// a changed count and selects the first lock.
void RecordLockList::open() {
    openData(false);
    strMode = browse::noBookmark();
    lngLockCount = 0;
    list_.state().intSelectedRow = 0;
    list_.FillFirstPage();
}

void RecordLockList::close() {
    try {
        list_.close();
        if (wksNET_.isOpen())
            wksNET_.close();
    } catch (const DbError&) {
        // The files are released with the handles in any case.
    }
    wksNET_ = filedb::Workspace();
    database_ = filedb::Database();
}

// Only browsing reloads: "" before open and "D" during the delete question skip the tick.
void RecordLockList::tick() {
    if (strMode == QLatin1String(" ") && !reloading_)
        ReloadLockList();
}

void RecordLockList::ReloadLockList() {
    if (reloading_)
        return;
    Guard guard(reloading_);
    browse::BrowseListState& s = list_.state();
    // Blanking the bookmarks first means a reload that fails anywhere below ends in the empty
    // list.
    s.strTopBookmark = browse::noBookmark();
    s.strFirstBookmark = browse::noBookmark();
    s.strLastBookmark = browse::noBookmark();

    // Reopening everything is what shows the locks other programs placed and released.
    close();
    bool opened = false;
    try {
        openData(pathFailing_);
        opened = true;
    } catch (const DbError&) {
        // The path lookup reports a failure once, not at every tick; the list shows nothing
        // until the file opens again.
    }
    // pathFailing_ stays true while reloads fail to open, so from the second failure on the path
    // is looked up quietly; the first success clears it.
    pathFailing_ = !opened;

    bool found = false;
    if (opened) {
        try {
            filedb::Recordset& rs = list_.recordset();
            if (rs.recordCount() > 0) {
                rs.moveFirst();
                const QString first = rs.bookmark();
                const std::int32_t count = rs.recordCount();
                // Example: 3 locks last time and 4 now selects row 0 and the first lock; 4 and 4
                // keeps intSelectedRow, and deriveSelection finds what now stands there.
                if (count != lngLockCount) {
                    lngLockCount = count;
                    s.intSelectedRow = 0;
                    s.strSelectedBookmark = first;
                }
                s.strFirstBookmark = first;
                s.strTopBookmark = first;
                rs.moveLast();
                s.strLastBookmark = rs.bookmark();
                found = true;
            }
        } catch (const DbError&) {
            s.strFirstBookmark = browse::noBookmark();
            s.strTopBookmark = browse::noBookmark();
            s.strLastBookmark = browse::noBookmark();
        }
    }
    if (!found)
        lngLockCount = 0;

    if (browse::isBlankBookmark(s.strFirstBookmark)) {
        showEmptyList();
    } else {
        deriveSelection();
        list_.DisplayListPage();
    }
    strMode = browse::noBookmark();
}

// The page starts again at the first lock; the selection is whatever now stands on the row it
// keeps, or the end-of-list row when the list ends above it.
void RecordLockList::deriveSelection() {
    browse::BrowseListState& s = list_.state();
    try {
        filedb::Recordset& rs = list_.recordset();
        list_.positionOn(s.strTopBookmark);
        int row = 0;
        QString selected = browse::noBookmark();
        // Walks down from the top bookmark to the kept row index; e.g. intSelectedRow 4 with 3
        // locks in scope ends at row 3 with no bookmark, so row 3 shows the end-of-list row.
        while (list_.IsRecordInScope()) {
            if (row == s.intSelectedRow) {
                selected = rs.bookmark();
                break;
            }
            rs.moveNext();
            ++row;
        }
        s.intSelectedRow = static_cast<std::int16_t>(std::min(row, int(s.intLastRow)));
        s.strSelectedBookmark = selected;
    } catch (const DbError&) {
        s.intSelectedRow = 0;
        s.strSelectedBookmark = s.strFirstBookmark;
    }
}

// Every row 0 to intLastRow is cleared and unhighlighted, then row 0 shows the empty-list row with
// no bookmark selected, so Delete does nothing.
void RecordLockList::showEmptyList() {
    browse::BrowseListState& s = list_.state();
    s.intSelectedRow = 0;
    s.strSelectedBookmark = browse::noBookmark();
    for (int row = 0; row <= s.intLastRow; ++row) {
        list_.ClearListRow(row);
        list_.UnhighlightListRow(row);
    }
    list_.ShowListEmptyRow(0);
    list_.HighlightListRow(0);
}

void RecordLockList::DeleteRecordLock() {
    browse::BrowseListState& s = list_.state();
    // A blank selection is the end-of-list or empty-list row; a closed list follows a failed
    // reload. Neither asks.
    if (browse::isBlankBookmark(s.strSelectedBookmark) || !list_.isOpen()) {
        strMode = browse::noBookmark();
        return;
    }
    const QString selected = s.strSelectedBookmark;
    // "D" stops the timer from reloading, and so from moving the recordset, while the question is
    // open.
    strMode = QStringLiteral("D");
    bool failed = false;
    try {
        list_.positionOn(selected);
        const platform::BoxAnswer answer = platform::messageBox(
            QStringLiteral("OK to Delete this Record Lock?"), platform::BoxButtons::OkCancel,
            platform::BoxIcon::Question, QStringLiteral("Confirm Delete"));
        if (answer == platform::BoxAnswer::Ok) {
            filedb::Recordset& rs = list_.recordset();
            {
                // The administrator check, the repositioning and the delete share one transaction;
                // commit is reached only when all three succeed, and an AccessDenied from the
                // check skips the delete.
                filedb::Transaction transaction(wksNET_);
                toolkit::checkAdministrator(database_, toolkit::zqUserName());
                list_.positionOn(selected); // the lock asked about, wherever the recordset went
                rs.deleteRecord();
                transaction.commit();
            }
            // After a delete the page restarts at the first lock with row 0 selected, or shows the
            // end-of-list row alone when none is left.
            if (rs.recordCount() > 0) {
                rs.moveFirst();
                s.strFirstBookmark = rs.bookmark();
                s.strTopBookmark = s.strFirstBookmark;
                s.strSelectedBookmark = s.strFirstBookmark;
                rs.moveLast();
                s.strLastBookmark = rs.bookmark();
            } else {
                s.strFirstBookmark = browse::noBookmark();
                s.strTopBookmark = browse::noBookmark();
                s.strSelectedBookmark = browse::noBookmark();
                s.strLastBookmark = browse::noBookmark();
            }
            s.intSelectedRow = 0;
            if (browse::isBlankBookmark(s.strFirstBookmark)) {
                // The last lock is gone: the end-of-list row stands alone until the next reload.
                for (int row = 0; row <= s.intLastRow; ++row) {
                    list_.ClearListRow(row);
                    list_.UnhighlightListRow(row);
                }
                list_.ShowEndOfListRow(0);
                list_.HighlightListRow(0);
            } else {
                list_.DisplayListPage();
            }
        }
    } catch (const toolkit::AccessDenied& denied) {
        toolkit::reportAccessDenied(denied.logonName, QStringLiteral("Cannot Delete Record"));
    } catch (const DbError& error) {
        failed = true;
        toolkit::reportProcessError(QStringLiteral("frmPLKRLKS01 DeleteRecordLock"), error.number(),
                                    error.description());
    }
    strMode = browse::noBookmark();
    if (failed)
        ReloadLockList(); // shows the locks as they are now
}

} // namespace netaccess
