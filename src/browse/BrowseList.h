// The browse list: one page of a table recordset, read in index order, on a fixed number of
// screen rows, with one selected row, paged and scrolled by keys, buttons and clicks.
//
// The list is driven only by bookmark texts (Bookmarks.h). It reads the records of the page it
// shows and of the page it moves to; the fill and the refresh also find the last record. It holds
// the captions and the background of every cell; a view (framework/BrowseListView.h) draws them
// and turns clicks and buttons into calls. It never edits: keys, clicks and the action button
// answer a ListCommand (Add, Edit, Delete, Exit, Choose, or the window's own command) that the
// owning window runs.
//
// Invariants (after every public call):
//  1. intSelectedRow is within 0 to intLastRow.
//  2. The selected row shows strSelectedBookmark's record, or the end-of-list row when that
//     bookmark is blank, or the empty-list row when the list is empty.
//  3. Row 0 shows strTopBookmark's record (the end-of-list row when it is blank), the following
//     rows the next records in index order, then one end-of-list row, then blank rows.
//  4. Exactly the selected row has the selected colour (the window's edit mode unhighlights it).
//  5. strFirstBookmark and strLastBookmark are both blank exactly when the list knows no record;
//     navigation never runs on blank first and last bookmarks.
//
// Selection states:
//
//     empty ("List is Empty." on row 0, nothing selected)
//       --refresh finding records--> end-of-list row selected (on row 0)
//     record selected --Down on the last record--> end-of-list row selected
//     end-of-list row selected --Up, PgUp, Home, End--> record selected
//     any --refresh finding no record--> empty
//
// A row that shows a marker text instead of a record counts as a row without a record also when
// the key column carries the markers.
//
// Other programs: before a key, a click or a button acts, the list looks once whether the file
// was written since it drew its page. When it was, it finds its first and last record again and
// draws the page again from its top record, with the selection on the row that now shows it; when
// the top record or the selection is no longer on the page, it refreshes first. When the
// selected record itself is gone, a move or click gets the refresh's fallback as its whole
// answer, and a command key or the action button is answered as before, for the window's handler
// to find the record gone; neither acts on a record the user did not select. So the invariants
// hold also when other programs write between any two steps, and a row that is clicked, or whose
// record Edit and Delete act on, shows that record. A list that knows no record stays empty until
// its next refresh. Each key, click and button reads the file inside one read scope. The fill and
// the refresh's fallback to the first record seek that record again once they have searched for
// the last one, so a first record that another program deleted meanwhile is never set by its
// bookmark: the page starts at the record that is first now.
//
// Failures: a step that meets a bookmark the data layer refuses (a record deleted by another
// program) or any other engine failure puts the list back as it was before the step and
// refreshes it; the refresh falls back to the first record when the selection is gone, and to the
// empty state, with one "Error During Processing" box, when the table cannot be read at all.
// A lock that another program holds is different: it says nothing about the records, so a step
// or a refresh that it refuses leaves the list, its page and its recordset exactly as they were,
// with one "Error During Processing" box for the whole action; once the lock is gone the list
// works on. A refresh opens the table again before it lets the old recordset go.
// While the refresh yields to the event loop the list is busy and ignores keys, clicks and
// buttons.
#pragma once

#include "browse/BrowseListConfig.h"

#include "filedb/DbError.h"
#include "filedb/Recordset.h"
#include "filedb/Workspace.h"
#include "toolkit/KeyedRecords.h"
#include "toolkit/UserAction.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace browse {

// The list state, named as every window that has a list names it.
struct BrowseListState {
    QString strFirstBookmark = QStringLiteral(" ");    // first record in scope
    QString strLastBookmark = QStringLiteral(" ");     // last record in scope
    QString strTopBookmark = QStringLiteral(" ");      // record on row 0; blank: end-of-list row
    QString strSelectedBookmark = QStringLiteral(" "); // blank: end-of-list or empty-list row
    std::int16_t intSelectedRow = 0;                   // screen row of the selection
    std::int16_t intLastRow = 6;                       // index of the last screen row
    bool bolActivated = false;                         // the window has been activated once
};

// What a key, a click or the action button asks the owning window to do.
struct ListCommand {
    enum class Kind { None, Add, Edit, Delete, Exit, Choose, Extra };
    Kind kind = Kind::None;
    int keyCode = 0; // the key of an Extra command

    bool operator==(const ListCommand&) const = default;
};

// What the list needs of the window that shows it.
class BrowseListHost {
public:
    virtual ~BrowseListHost() = default;
    // The window browses (its mode text is " ").
    virtual bool listBrowsing() const { return true; }
    // Gives the list's focus holder the focus.
    virtual void focusList() {}
    // Lets other events run during a long scan.
    virtual void yieldToEventLoop() {}
    // Captions or colours changed.
    virtual void listChanged() {}
    // A refresh has ended: the list takes input again.
    virtual void listIdle() {}
};

class BrowseList {
public:
    explicit BrowseList(BrowseListConfig config);

    const BrowseListConfig& config() const { return config_; }
    void setHost(BrowseListHost* host) { host_ = host; }

    // Opens the list's table in `database` as a table recordset ordered by the list's index.
    // Failures reach the caller.
    void open(const filedb::Database& database);
    void close();
    bool isOpen() const;
    filedb::Recordset& recordset() { return recordset_; }

    // The values the scope fields must hold, in the order of BrowseListConfig::scopeFields.
    void setScopeValues(std::vector<filedb::Value> values);
    // The scope as key pairs on the current recordset (for zqRecordMatches and its kin).
    toolkit::KeyList scopeKeys() const;

    // Orders the list by another index from now on (the recordset's too when it is open); the
    // page is redrawn by the next RepositionList or RefreshList.
    void setIndex(const QString& index);
    // Shows the marker texts in another column from the next row drawn on.
    void setMarkerColumn(int column);

    BrowseListState& state() { return state_; }
    const BrowseListState& state() const { return state_; }

    int rowCount() const { return state_.intLastRow + 1; }
    int columnCount() const { return static_cast<int>(config_.columns.size()); }
    const QString& caption(int row, int column) const;
    qint32 rowColor(int row) const;
    bool isRowHighlighted(int row) const { return rowColor(row) == config_.selectedColor; }
    // The row's key cell is blank, or shows a marker: it holds no record.
    bool isKeyCellBlank(int row) const;
    // The bookmark of the record a row shows; blank for a row that shows none.
    const QString& rowBookmark(int row) const { return rowBookmarks_.at(row); }

    // A refresh is scanning and yielding: input is to be ignored.
    bool busy() const { return busy_ > 0; }
    // The list knows no record: navigation does nothing. Other programs' writes are taken in by
    // FollowFileChanges, so this never counts the table.
    bool isNavigationEmpty() const;

    // ---- The list procedures ----
    bool IsRecordInScope();
    void FillFirstPage();
    void ClearListRow(int row);
    void ShowEndOfListRow(int row);
    void ShowListEmptyRow(int row);
    // Clears the row and writes `text` into its marker cell.
    void ShowListMarker(int row, const QString& text);
    void HighlightListRow(int row);
    void UnhighlightListRow(int row);
    void ShowRecordInRow(int row); // the recordset's current record
    void DisplayListPage();
    void ScrollListRowsUp();
    void ScrollListRowsDown();
    void NavigateList(int keyCode);
    ListCommand SelectListRow(int row);
    ListCommand DispatchListKey(int keyCode, int shift);
    void RefreshList();
    // Reads the first and last record in scope again, without reopening the table, and redraws
    // the page with the selection kept on its screen row as far as the records before it allow
    // (the end-of-list row stays selected when it was). `selectFirst` makes the first record in
    // scope the selection. Answers whether the list holds records; with none it shows the
    // empty-list row. Failures fall back as RefreshList's do.
    bool RepositionList(bool selectFirst);
    // When the file was written since the page was drawn, draws it again as the class comment
    // says. Keys, clicks and buttons call it themselves; a window calls it before it acts on the
    // selection outside them.
    void FollowFileChanges();

    // ---- Events ----
    // A navigation button with its key code (Home, End, PgUp, PgDn, Up, Down).
    ListCommand NavigationButton(int keyCode);
    ListCommand ActionButton();
    // The window's activation; the window calls it only while it browses.
    void Activate();

    // ---- Steps for the owning windows ----
    // Positions the recordset on a bookmark; an engine failure for a blank or stale one.
    void positionOn(const QString& bookmark);
    // Runs `step`; when it fails with an engine error, puts the list state back as it was and
    // refreshes. Answers whether the step ran through.
    template <typename Step> bool recovering(Step&& step);

private:
    // What the list shows, to be shown again when a lock refuses a step.
    struct ShownPage {
        BrowseListState state;
        std::vector<std::vector<QString>> captions;
        std::vector<qint32> colors;
        std::vector<bool> markers;
        std::vector<QString> rowBookmarks;
        filedb::FileVersion shownVersion;
    };
    ShownPage shownPage() const;
    // Puts the page back and reports the lock, once for the action.
    void keepPageUnderLock(const ShownPage& page, const filedb::DbError& error);

    // One user action: the list's read scope, and the file changes taken in first.
    class Action;
    void followFileChanges();
    bool selectedRecordGone();
    void findLastRecordAgain();
    LastRecordSearch lastRecordSearch(bool yielding) const;
    void noteFileVersion();
    bool findFirstRecord();
    void findLastRecord(bool yielding);
    void selectRow(int row);
    void displayPage(bool onTop = false);
    // Draws the page from the record `findFirst` stands the recordset on, and selects it; with
    // none left in scope, the empty list.
    void showFirstPage(const std::function<bool()>& findFirst);
    void showEmptyList();
    void refreshSteps();
    bool repositionSteps(bool selectFirst);
    void keepSelectionOnItsRow();
    bool holdsNoRecord(int row, int column) const;
    void fallBackToFirstRecord(const ShownPage& before);
    // The table cannot be read: the empty list and one box.
    void showUnreadable(const filedb::DbError& error);
    void navigate(int keyCode);
    void moveDown();
    void moveUp();
    void pageDown();
    void pageUp();
    ListCommand choice(ListChoice rule) const;
    void changed();
    void invalidateScope() { scopeKeysValid_ = false; }

    BrowseListConfig config_;
    BrowseListHost* host_ = nullptr;
    filedb::Database database_;
    filedb::Recordset recordset_;
    std::vector<filedb::Value> scopeValues_;
    mutable toolkit::KeyList scopeKeys_;
    mutable bool scopeKeysValid_ = false;

    BrowseListState state_;
    std::vector<std::vector<QString>> captions_; // [row][column]
    std::vector<qint32> colors_;                 // [row]
    std::vector<bool> markers_;                  // [row]: the row shows a marker text
    std::vector<QString> rowBookmarks_;          // [row]: the record shown; blank for none
    filedb::FileVersion shownVersion_;           // the file as the page was drawn from it
    std::optional<filedb::ReadScope> readScope_; // of the key, click or button being handled
    int busy_ = 0;
};

template <typename Step> bool BrowseList::recovering(Step&& step) {
    const ShownPage before = shownPage();
    try {
        step();
        return true;
    } catch (const filedb::DbError& error) {
        if (toolkit::isLockRefusal(error)) {
            keepPageUnderLock(before, error);
            return false;
        }
        state_ = before.state;
        RefreshList();
        return false;
    }
}

} // namespace browse
