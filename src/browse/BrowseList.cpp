#include "browse/BrowseList.h"

#include "browse/Bookmarks.h"

#include "platform/KeyCodes.h"
#include "toolkit/ErrorReports.h"
#include "toolkit/FieldValues.h"

#include <stdexcept>

namespace browse {

namespace vk = platform::vk;

namespace {

// A list without an index shows its table in stored order.
void orderBy(filedb::Recordset& recordset, const QString& index) {
    if (!index.isEmpty())
        recordset.setIndex(index);
}

} // namespace

using filedb::DbError;
using filedb::ErrorCode;

CellText fieldText(const QString& field) {
    return [field](filedb::Recordset& rs) {
        return toolkit::zqNullCheck(rs.fields(field)).toString();
    };
}

CellText blankThenFieldText(const QString& field) {
    return [field](filedb::Recordset& rs) {
        return QStringLiteral(" ") + toolkit::zqNullCheck(rs.fields(field)).toString();
    };
}

ListKeyMap standardListKeys() {
    const auto navigate = [](int code) { return ListKey{ListKeyAction::Navigate, code}; };
    return {
        {vk::Down, navigate(vk::Down)},
        {vk::Right, navigate(vk::Down)},
        {vk::Up, navigate(vk::Up)},
        {vk::Left, navigate(vk::Up)},
        {vk::Next, navigate(vk::Next)},   // PgDn
        {vk::Prior, navigate(vk::Prior)}, // PgUp
        {vk::Home, navigate(vk::Home)},
        {vk::End, navigate(vk::End)},
        {vk::Return, {ListKeyAction::AddOrEdit}},
        {vk::Delete, {ListKeyAction::DeleteSelected}},
        {vk::letter('A'), {ListKeyAction::Add}},
        {vk::letter('E'), {ListKeyAction::Edit}},
        {vk::letter('D'), {ListKeyAction::Delete}},
        {vk::letter('X'), {ListKeyAction::Exit}},
    };
}

namespace {

// Holds the list busy while a refresh runs, also when it ends in an exception, and tells the
// host when it is idle again.
class BusyScope {
public:
    BusyScope(int& busy, BrowseListHost* host) : busy_(busy), host_(host) { ++busy_; }
    ~BusyScope() {
        if (--busy_ == 0 && host_)
            host_->listIdle();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    int& busy_;
    BrowseListHost* host_;
};

[[noreturn]] void throwListLost(const QString& what) {
    throw DbError(ErrorCode::NoCurrentRecord, what);
}

// The first record in the recordset's order; false for an empty table. One query, never a count.
bool moveToFirst(filedb::Recordset& recordset) {
    try {
        recordset.moveFirst();
        return true;
    } catch (const DbError& error) {
        if (error.code() == ErrorCode::NoCurrentRecord && recordset.eof())
            return false;
        throw;
    }
}

} // namespace

BrowseList::BrowseList(BrowseListConfig config) : config_(std::move(config)) {
    if (config_.lastRow < 0 || config_.columns.empty() || config_.keyColumn >= columnCount() ||
        config_.markerColumn >= columnCount() || config_.clickKey() >= columnCount())
        throw std::logic_error("A browse list needs rows, columns, and its key and marker columns");
    state_.intLastRow = static_cast<std::int16_t>(config_.lastRow);
    captions_.assign(rowCount(), std::vector<QString>(columnCount(), noBookmark()));
    colors_.assign(rowCount(), config_.rowColor);
    markers_.assign(rowCount(), false);
    rowBookmarks_.assign(rowCount(), noBookmark());
}

// One key, click or button: one read scope for all it reads, and the other programs' writes
// taken in before it acts. When they took the selected record away, a move or click finds the
// list started again (the refresh's fallback) and does nothing more; a command (Edit, Delete,
// Choose) is left to the window, whose handler meets the vanished record, says so and refreshes.
// Neither falls on a record the user did not select. Nested actions share the outer one's scope.
class BrowseList::Action {
public:
    enum class For { Move, Command };
    explicit Action(BrowseList& list, For what = For::Move) : list_(list) {
        if (!list_.readScope_) {
            list_.readScope_.emplace(list_.database_);
            owns_ = true;
        }
        const QString selected = list_.state_.strSelectedBookmark;
        if (what == For::Command && list_.selectedRecordGone()) {
            selectionLost_ = true;
            return;
        }
        list_.recovering([this] { list_.followFileChanges(); });
        selectionLost_ = !isBlankBookmark(selected) && list_.state_.strSelectedBookmark != selected;
    }
    bool selectionLost() const { return selectionLost_; }
    ~Action() {
        if (owns_)
            list_.readScope_.reset();
    }
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

private:
    toolkit::UserAction userAction_; // first: the read scope below already waits on its terms
    BrowseList& list_;
    bool owns_ = false;
    bool selectionLost_ = false;
};

// ---- Data ----

void BrowseList::open(const filedb::Database& database) {
    database_ = database;
    recordset_ = database_.openRecordset(config_.table);
    invalidateScope();
    orderBy(recordset_, config_.index);
}

void BrowseList::close() {
    if (recordset_.isOpen())
        recordset_.close();
    recordset_ = filedb::Recordset();
    database_ = filedb::Database();
    invalidateScope();
}

bool BrowseList::isOpen() const {
    return recordset_.isOpen();
}

void BrowseList::setScopeValues(std::vector<filedb::Value> values) {
    scopeValues_ = std::move(values);
    invalidateScope();
}

void BrowseList::setIndex(const QString& index) {
    config_.index = index;
    if (recordset_.isOpen())
        orderBy(recordset_, index);
}

void BrowseList::setMarkerColumn(int column) {
    if (column < 0 || column >= columnCount())
        throw std::logic_error("The marker column must be one of the list's columns");
    config_.markerColumn = column;
}

toolkit::KeyList BrowseList::scopeKeys() const {
    if (!scopeKeysValid_) {
        scopeKeys_.clear();
        for (int i = 0; i < config_.scopeFields.size(); ++i) {
            const filedb::Value key =
                i < static_cast<int>(scopeValues_.size()) ? scopeValues_[i] : filedb::Value();
            scopeKeys_.push_back({key, recordset_.fields(config_.scopeFields[i])});
        }
        scopeKeysValid_ = true;
    }
    return scopeKeys_;
}

// ---- Cells ----

const QString& BrowseList::caption(int row, int column) const {
    return captions_.at(row).at(column);
}

qint32 BrowseList::rowColor(int row) const {
    return colors_.at(row);
}

bool BrowseList::isKeyCellBlank(int row) const {
    return holdsNoRecord(row, config_.keyColumn);
}

bool BrowseList::holdsNoRecord(int row, int column) const {
    return markers_.at(row) || toolkit::zqIsBlank(caption(row, column));
}

void BrowseList::changed() {
    if (host_)
        host_->listChanged();
}

bool BrowseList::isNavigationEmpty() const {
    return isBlankBookmark(state_.strFirstBookmark) || !recordset_.isOpen();
}

void BrowseList::noteFileVersion() {
    try {
        shownVersion_ = database_.isOpen() ? database_.fileVersion() : filedb::FileVersion{};
    } catch (const DbError&) {
        shownVersion_ = {};
    }
}

// ---- Row operations ----

void BrowseList::ClearListRow(int row) {
    for (QString& cell : captions_.at(row))
        cell = noBookmark();
    markers_[row] = false;
    rowBookmarks_[row] = noBookmark();
    changed();
}

void BrowseList::ShowListMarker(int row, const QString& text) {
    ClearListRow(row);
    captions_[row][config_.markerColumn] = text;
    markers_[row] = true;
    changed();
}

void BrowseList::ShowEndOfListRow(int row) {
    ShowListMarker(row, config_.endText);
}

void BrowseList::ShowListEmptyRow(int row) {
    ShowListMarker(row, config_.emptyText);
}

void BrowseList::HighlightListRow(int row) {
    colors_.at(row) = config_.selectedColor;
    changed();
}

void BrowseList::UnhighlightListRow(int row) {
    colors_.at(row) = config_.rowColor;
    changed();
}

void BrowseList::ShowRecordInRow(int row) {
    std::vector<QString>& cells = captions_.at(row);
    for (int c = 0; c < columnCount(); ++c) {
        const CellText& text = config_.columns[c].text;
        cells[c] = text ? text(recordset_) : noBookmark();
    }
    markers_[row] = false;
    rowBookmarks_[row] = recordset_.bookmark();
    changed();
}

void BrowseList::ScrollListRowsUp() {
    for (int i = 1; i <= state_.intLastRow; ++i) {
        captions_[i - 1] = captions_[i];
        markers_[i - 1] = markers_[i];
        rowBookmarks_[i - 1] = rowBookmarks_[i];
    }
    changed();
}

void BrowseList::ScrollListRowsDown() {
    for (int i = state_.intLastRow; i >= 1; --i) {
        captions_[i] = captions_[i - 1];
        markers_[i] = markers_[i - 1];
        rowBookmarks_[i] = rowBookmarks_[i - 1];
    }
    changed();
}

// ---- Positions ----

bool BrowseList::IsRecordInScope() {
    if (!recordset_.isOpen())
        return false;
    // A whole-table list asks only whether the recordset stands on a record, which is what
    // zqRecordMatches without keys answers; asked directly, it costs no record count.
    if (config_.scopeFields.isEmpty())
        return !recordset_.bof() && !recordset_.eof();
    return toolkit::zqRecordMatches(recordset_, scopeKeys());
}

void BrowseList::positionOn(const QString& bookmark) {
    if (isBlankBookmark(bookmark))
        throw DbError(ErrorCode::NotAValidBookmark, QStringLiteral("Not a valid bookmark."));
    recordset_.setBookmark(bookmark);
}

bool BrowseList::findFirstRecord() {
    if (config_.scopeFields.isEmpty()) {
        orderBy(recordset_, config_.index);
        return moveToFirst(recordset_);
    }
    for (const toolkit::KeyPair& pair : scopeKeys()) {
        if (pair.key.isEmpty())
            return false; // no scope value yet: nothing is listed
    }
    return !toolkit::zqSeekBookmark(recordset_, config_.index, scopeKeys()).isEmpty();
}

// From the first record: the last one in scope.
LastRecordSearch BrowseList::lastRecordSearch(bool yielding) const {
    LastRecordSearch how = config_.lastRecordSearch;
    if (how == LastRecordSearch::Automatic)
        how = config_.scopeFields.isEmpty() ? LastRecordSearch::MoveLast : LastRecordSearch::Scan;
    if (how == LastRecordSearch::ScanYieldingOnFill)
        how = yielding ? LastRecordSearch::ScanYielding : LastRecordSearch::MoveLast;
    return how;
}

void BrowseList::findLastRecord(bool yielding) {
    const LastRecordSearch how = lastRecordSearch(yielding);
    if (how == LastRecordSearch::MoveLast) {
        recordset_.moveLast();
        state_.strLastBookmark = recordset_.bookmark();
        return;
    }
    const bool yields = how == LastRecordSearch::ScanYielding || yielding;
    while (IsRecordInScope()) {
        state_.strLastBookmark = recordset_.bookmark();
        recordset_.moveNext();
        if (yields && host_)
            host_->yieldToEventLoop();
    }
}

// The last record again after other programs wrote: MoveLast where the list takes it, else the
// one it knew while that is still the last in scope, else a scan from the first record (on which
// the recordset stands).
void BrowseList::findLastRecordAgain() {
    BrowseListState& s = state_;
    if (lastRecordSearch(false) == LastRecordSearch::MoveLast) {
        recordset_.moveLast();
        s.strLastBookmark = recordset_.bookmark();
        return;
    }
    const QString first = s.strFirstBookmark;
    try {
        positionOn(s.strLastBookmark);
        if (IsRecordInScope()) {
            recordset_.moveNext();
            if (!IsRecordInScope())
                return;
        }
    } catch (const DbError&) {
        // gone: scanned for below
    }
    positionOn(first);
    findLastRecord(false);
}

void BrowseList::followFileChanges() {
    BrowseListState& s = state_;
    if (isNavigationEmpty())
        return; // an empty list stays empty until its refresh
    const filedb::FileVersion now = database_.fileVersion();
    if (now == shownVersion_)
        return;
    shownVersion_ = now;
    if (!findFirstRecord()) {
        s.strFirstBookmark = noBookmark();
        s.strLastBookmark = noBookmark();
        showEmptyList();
        return;
    }
    s.strFirstBookmark = recordset_.bookmark();
    findLastRecordAgain();
    displayPage();
    if (!isBlankBookmark(s.strTopBookmark) && rowBookmarks_[0] != s.strTopBookmark)
        throwListLost(QStringLiteral("The record on the first row has left the list."));
    int at = -1;
    for (int row = 0; row <= s.intLastRow && at < 0; ++row) {
        const bool shows = isBlankBookmark(s.strSelectedBookmark)
                               ? markers_[row]
                               : rowBookmarks_[row] == s.strSelectedBookmark;
        if (shows)
            at = row;
    }
    if (at < 0)
        throwListLost(QStringLiteral("The selected record is no longer on its page."));
    if (at != s.intSelectedRow) {
        UnhighlightListRow(s.intSelectedRow);
        s.intSelectedRow = static_cast<std::int16_t>(at);
        HighlightListRow(at);
    }
}

bool BrowseList::selectedRecordGone() {
    const BrowseListState& s = state_;
    if (isNavigationEmpty() || isBlankBookmark(s.strSelectedBookmark))
        return false;
    try {
        if (database_.fileVersion() == shownVersion_)
            return false;
        positionOn(s.strSelectedBookmark);
        return !IsRecordInScope();
    } catch (const DbError& error) {
        // A lock tells nothing of the record: the command meets it, and says so.
        return !toolkit::isLockRefusal(error);
    }
}

void BrowseList::FollowFileChanges() {
    if (!busy())
        Action action(*this);
}

// ---- Pages ----

void BrowseList::FillFirstPage() {
    noteFileVersion();
    for (int row = 0; row <= state_.intLastRow; ++row) {
        ClearListRow(row);
        UnhighlightListRow(row);
    }
    state_.intSelectedRow = 0;
    state_.strTopBookmark = noBookmark();
    state_.strSelectedBookmark = noBookmark();
    state_.strFirstBookmark = noBookmark();
    state_.strLastBookmark = noBookmark();
    if (!findFirstRecord()) {
        ShowListEmptyRow(0);
        HighlightListRow(0);
        return;
    }
    state_.strFirstBookmark = recordset_.bookmark();
    findLastRecord(config_.lastRecordSearch == LastRecordSearch::ScanYielding ||
                   config_.lastRecordSearch == LastRecordSearch::ScanYieldingOnFill);
    showFirstPage([this] { return findFirstRecord(); });
}

// The first record is sought again rather than set by its bookmark: the search for the last
// record has read on past it, and another program may have deleted it, or put one before it,
// since. A change after the version the page was noted against is taken in at the next action.
void BrowseList::showFirstPage(const std::function<bool()>& findFirst) {
    BrowseListState& s = state_;
    if (!findFirst()) {
        s.strFirstBookmark = noBookmark();
        s.strLastBookmark = noBookmark();
        showEmptyList();
        return;
    }
    s.strFirstBookmark = recordset_.bookmark();
    s.strTopBookmark = s.strFirstBookmark;
    s.strSelectedBookmark = s.strFirstBookmark;
    s.intSelectedRow = 0;
    displayPage(true); // the recordset stands on the new top
}

void BrowseList::DisplayListPage() {
    noteFileVersion();
    recovering([this] { displayPage(); });
}

void BrowseList::displayPage(bool onTop) {
    if (isBlankBookmark(state_.strTopBookmark)) {
        if (isBlankBookmark(state_.strFirstBookmark)) {
            // The list knows no record (a cancelled add on an empty list): it stays empty.
            showEmptyList();
            return;
        }
        for (int row = 0; row <= state_.intLastRow; ++row) {
            ClearListRow(row);
            if (row == 0)
                ShowEndOfListRow(0);
            UnhighlightListRow(row);
        }
    } else {
        bool endDrawn = false;
        if (!onTop)
            positionOn(state_.strTopBookmark);
        for (int row = 0; row <= state_.intLastRow; ++row) {
            if (IsRecordInScope()) {
                ShowRecordInRow(row);
                if (row < state_.intLastRow) // past the last row nothing is drawn
                    recordset_.moveNext();
            } else if (!endDrawn) {
                ShowEndOfListRow(row);
                endDrawn = true;
            } else {
                ClearListRow(row);
            }
            UnhighlightListRow(row);
        }
    }
    HighlightListRow(state_.intSelectedRow);
}

void BrowseList::showEmptyList() {
    state_.intSelectedRow = 0;
    state_.strSelectedBookmark = noBookmark();
    state_.strTopBookmark = noBookmark();
    for (int row = 0; row <= state_.intLastRow; ++row) {
        ClearListRow(row);
        UnhighlightListRow(row);
    }
    ShowListEmptyRow(0);
    HighlightListRow(0);
}

// ---- Navigation ----

void BrowseList::NavigateList(int keyCode) {
    if (busy())
        return;
    Action action(*this);
    if (action.selectionLost() || isNavigationEmpty())
        return;
    recovering([this, keyCode] { navigate(keyCode); });
}

void BrowseList::navigate(int keyCode) {
    switch (keyCode) {
    case vk::Down:
        moveDown();
        break;
    case vk::Up:
        moveUp();
        break;
    case vk::Next:
        pageDown();
        break;
    case vk::Prior:
        pageUp();
        break;
    case vk::Home:
    case vk::End:
        positionOn(keyCode == vk::Home ? state_.strFirstBookmark : state_.strLastBookmark);
        state_.strTopBookmark = recordset_.bookmark();
        state_.strSelectedBookmark = state_.strTopBookmark;
        state_.intSelectedRow = 0;
        displayPage(true); // the recordset stands on the new top
        break;
    default:
        break;
    }
}

void BrowseList::moveDown() {
    BrowseListState& s = state_;
    if (isBlankBookmark(s.strSelectedBookmark))
        return; // the end-of-list row is selected
    UnhighlightListRow(s.intSelectedRow);
    positionOn(s.strSelectedBookmark);
    recordset_.moveNext();
    if (!IsRecordInScope()) {
        // Down from the last record selects the end-of-list row below it.
        ++s.intSelectedRow;
        s.strSelectedBookmark = noBookmark();
        if (s.intSelectedRow > s.intLastRow) {
            s.intSelectedRow = s.intLastRow;
            s.strTopBookmark = s.intLastRow > 0 ? rowBookmarks_[1] : noBookmark();
            ScrollListRowsUp();
        }
        ShowEndOfListRow(s.intSelectedRow);
    } else {
        ++s.intSelectedRow;
        s.strSelectedBookmark = recordset_.bookmark();
        if (s.intSelectedRow > s.intLastRow) {
            s.intSelectedRow = s.intLastRow;
            s.strTopBookmark = s.intLastRow > 0 ? rowBookmarks_[1] : s.strSelectedBookmark;
            ScrollListRowsUp();
        }
        ShowRecordInRow(s.intSelectedRow);
    }
    HighlightListRow(s.intSelectedRow);
}

void BrowseList::moveUp() {
    BrowseListState& s = state_;
    if (isBlankBookmark(s.strSelectedBookmark)) {
        // From the end-of-list row to the last record right above it.
        s.strSelectedBookmark = s.strLastBookmark;
        UnhighlightListRow(s.intSelectedRow);
        --s.intSelectedRow;
        if (s.intSelectedRow >= 0) {
            HighlightListRow(s.intSelectedRow);
        } else {
            s.intSelectedRow = 0;
            s.strTopBookmark = s.strLastBookmark;
            displayPage();
        }
        return;
    }
    UnhighlightListRow(s.intSelectedRow);
    positionOn(s.strSelectedBookmark);
    recordset_.movePrevious();
    if (!IsRecordInScope()) {
        // The selection is the first record: nothing moves.
        s.strTopBookmark = s.strSelectedBookmark;
        positionOn(s.strSelectedBookmark);
        HighlightListRow(s.intSelectedRow);
        return;
    }
    --s.intSelectedRow;
    s.strSelectedBookmark = recordset_.bookmark();
    if (s.intSelectedRow < 0) {
        s.intSelectedRow = 0;
        s.strTopBookmark = s.strSelectedBookmark;
        ScrollListRowsDown();
    }
    ShowRecordInRow(s.intSelectedRow);
    HighlightListRow(s.intSelectedRow);
}

// PgDn and PgUp move the top and the selection intLastRow records each, or as far as the list
// goes. The rows on screen tell where both land, so only the new page is read.
void BrowseList::pageDown() {
    BrowseListState& s = state_;
    if (isBlankBookmark(s.strSelectedBookmark))
        return;
    UnhighlightListRow(s.intSelectedRow);
    const int row = s.intSelectedRow;
    const bool fullPage = !isBlankBookmark(rowBookmarks_[s.intLastRow]);
    // A full page ends with the next page's top; otherwise both land on the last record.
    s.strTopBookmark = fullPage ? rowBookmarks_[s.intLastRow] : s.strLastBookmark;
    s.intSelectedRow = 0;
    displayPage();
    int landed = fullPage ? row : 0;
    while (landed > 0 && isBlankBookmark(rowBookmarks_[landed]))
        --landed;
    selectRow(landed);
}

void BrowseList::pageUp() {
    BrowseListState& s = state_;
    UnhighlightListRow(s.intSelectedRow);
    int row = s.intSelectedRow;
    if (isBlankBookmark(s.strSelectedBookmark))
        --row; // from the last record, right above the end-of-list row
    // The end-of-list row on row 0 (a refresh that found records in a table that was empty):
    // the page above it ends with the last record.
    if (isBlankBookmark(s.strTopBookmark))
        s.strTopBookmark = s.strLastBookmark;
    positionOn(s.strTopBookmark);
    if (!IsRecordInScope())
        throwListLost(QStringLiteral("The record on the first row has left the list."));
    int moved = 0;
    for (; moved < s.intLastRow; ++moved) {
        recordset_.movePrevious();
        if (!IsRecordInScope())
            break;
        s.strTopBookmark = recordset_.bookmark();
    }
    s.intSelectedRow = 0;
    displayPage(moved == s.intLastRow);
    selectRow(std::max(row - (s.intLastRow - moved), 0));
}

// The selection on a row of the page just drawn.
void BrowseList::selectRow(int row) {
    BrowseListState& s = state_;
    UnhighlightListRow(s.intSelectedRow);
    s.intSelectedRow = static_cast<std::int16_t>(row);
    s.strSelectedBookmark = rowBookmarks_[row];
    HighlightListRow(row);
}

// ---- Clicks, keys and buttons ----

ListCommand BrowseList::choice(ListChoice rule) const {
    const bool selected = !isBlankBookmark(state_.strSelectedBookmark);
    switch (rule) {
    case ListChoice::AddOrEdit:
        return {selected ? ListCommand::Kind::Edit : ListCommand::Kind::Add};
    case ListChoice::Choose:
        return selected ? ListCommand{ListCommand::Kind::Choose} : ListCommand{};
    case ListChoice::None:
        break;
    }
    return {};
}

ListCommand BrowseList::SelectListRow(int row) {
    if (busy() || row < 0 || row > state_.intLastRow)
        return {};
    Action action(*this);
    if (action.selectionLost())
        return {};
    if (holdsNoRecord(row, config_.clickKey()) || isNavigationEmpty() ||
        isBlankBookmark(rowBookmarks_[row])) {
        if (host_)
            host_->focusList();
        return {};
    }
    if (row == state_.intSelectedRow)
        return choice(config_.secondClick);
    selectRow(row);
    return {};
}

ListCommand BrowseList::DispatchListKey(int keyCode, int /*shift*/) {
    if (busy())
        return {};
    const auto found = config_.keys.find(keyCode);
    if (found == config_.keys.end())
        return {};
    Action action(*this, found->second.action == ListKeyAction::Navigate ? Action::For::Move
                                                                         : Action::For::Command);
    const bool selected = !isBlankBookmark(state_.strSelectedBookmark);
    using Kind = ListCommand::Kind;
    switch (found->second.action) {
    case ListKeyAction::Navigate:
        if (!action.selectionLost())
            NavigateList(found->second.navigationCode);
        return {};
    case ListKeyAction::AddOrEdit:
        return {selected ? Kind::Edit : Kind::Add};
    case ListKeyAction::DeleteSelected:
        return selected ? ListCommand{Kind::Delete} : ListCommand{};
    case ListKeyAction::Add:
        return {Kind::Add};
    case ListKeyAction::Edit:
        return {Kind::Edit};
    case ListKeyAction::Delete:
        return {Kind::Delete};
    case ListKeyAction::Exit:
        return {Kind::Exit};
    case ListKeyAction::Extra:
        return {Kind::Extra, keyCode};
    }
    return {};
}

ListCommand BrowseList::NavigationButton(int keyCode) {
    if (busy() || (config_.navigationNeedsBrowse && host_ && !host_->listBrowsing()))
        return {};
    const ListCommand command = DispatchListKey(keyCode, 0);
    if (host_)
        host_->focusList();
    return command;
}

ListCommand BrowseList::ActionButton() {
    if (busy() || (config_.navigationNeedsBrowse && host_ && !host_->listBrowsing()))
        return {};
    Action action(*this, Action::For::Command);
    return choice(config_.actionButton);
}

void BrowseList::Activate() {
    switch (config_.activation) {
    case ListActivation::None:
        return;
    case ListActivation::FocusOnly:
        break;
    case ListActivation::RefreshFromSecond:
        if (!state_.bolActivated) {
            state_.bolActivated = true;
            return;
        }
        RefreshList();
        break;
    }
    if (host_)
        host_->focusList();
}

// ---- Refresh ----

void BrowseList::RefreshList() {
    if (busy())
        return;
    toolkit::UserAction userAction;
    readScope_.reset(); // the refresh yields, and may show a box: no lock may be held meanwhile
    BusyScope busy(busy_, host_);
    const ShownPage before = shownPage();
    try {
        refreshSteps();
    } catch (const DbError& error) {
        if (toolkit::isLockRefusal(error))
            keepPageUnderLock(before, error);
        else if (error.code() == ErrorCode::FileGone)
            showUnreadable(error); // the rows still readable are the removed file's
        else
            fallBackToFirstRecord(before);
    }
}

void BrowseList::showUnreadable(const DbError& error) {
    state_.intSelectedRow = 0;
    state_.strSelectedBookmark = noBookmark();
    state_.strTopBookmark = noBookmark();
    state_.strFirstBookmark = noBookmark();
    state_.strLastBookmark = noBookmark();
    showEmptyList();
    toolkit::reportProcessError(config_.windowName + QStringLiteral(" RefreshList"), error.number(),
                                error.description());
    if (host_)
        host_->focusList();
}

BrowseList::ShownPage BrowseList::shownPage() const {
    return {state_, captions_, colors_, markers_, rowBookmarks_, shownVersion_};
}

void BrowseList::keepPageUnderLock(const ShownPage& page, const DbError& error) {
    state_ = page.state;
    captions_ = page.captions;
    colors_ = page.colors;
    markers_ = page.markers;
    rowBookmarks_ = page.rowBookmarks;
    shownVersion_ = page.shownVersion;
    changed();
    toolkit::reportProcessError(config_.windowName + QStringLiteral(" RefreshList"), error.number(),
                                error.description());
}

void BrowseList::refreshSteps() {
    BrowseListState& s = state_;
    s.strTopBookmark = noBookmark();
    s.strFirstBookmark = noBookmark();
    s.strLastBookmark = noBookmark();
    // A file that another program removed or replaced is opened again at its path first.
    database_.reopenIfReplaced();
    noteFileVersion();

    // Reopening is what shows the records other programs added, changed or deleted (and a
    // changed definition). The recordset in use goes only once its replacement is open, so that a
    // refresh that cannot open the table leaves the list the recordset it had.
    filedb::Recordset reopened = database_.openRecordset(config_.table);
    orderBy(reopened, config_.index);
    if (recordset_.isOpen())
        recordset_.close();
    recordset_ = reopened;
    invalidateScope();

    if (findFirstRecord()) {
        s.strFirstBookmark = recordset_.bookmark();
        s.strLastBookmark = s.strFirstBookmark;
        s.strTopBookmark = s.strFirstBookmark;
        findLastRecord(config_.lastRecordSearch != LastRecordSearch::MoveLast &&
                       config_.lastRecordSearch != LastRecordSearch::ScanYieldingOnFill);
        keepSelectionOnItsRow();
    }

    if (isBlankBookmark(s.strFirstBookmark))
        showEmptyList();
    else
        displayPage();
}

// The page's top from the selection: as many records above it as its screen row has, or fewer
// (and the selection higher up) when the list starts sooner. The end-of-list row stands below
// the last record.
void BrowseList::keepSelectionOnItsRow() {
    BrowseListState& s = state_;
    s.strTopBookmark = s.strSelectedBookmark;
    int n = 0;
    if (!isBlankBookmark(s.strSelectedBookmark)) {
        positionOn(s.strSelectedBookmark);
        if (!IsRecordInScope())
            throwListLost(QStringLiteral("The selected record has left the list."));
        n = s.intSelectedRow;
    } else {
        positionOn(s.strLastBookmark);
        n = s.intSelectedRow - 1;
    }
    while (IsRecordInScope() && n >= 0) {
        s.strTopBookmark = recordset_.bookmark();
        --n;
        recordset_.movePrevious();
    }
    if (n >= 0)
        s.intSelectedRow = static_cast<std::int16_t>(s.intSelectedRow - (n + 1));
}

bool BrowseList::RepositionList(bool selectFirst) {
    if (busy())
        return !isBlankBookmark(state_.strFirstBookmark);
    toolkit::UserAction userAction;
    readScope_.reset();
    BusyScope busy(busy_, host_);
    const ShownPage before = shownPage();
    try {
        return repositionSteps(selectFirst);
    } catch (const DbError& error) {
        if (toolkit::isLockRefusal(error))
            keepPageUnderLock(before, error);
        else
            fallBackToFirstRecord(before);
        return !isBlankBookmark(state_.strFirstBookmark);
    }
}

bool BrowseList::repositionSteps(bool selectFirst) {
    BrowseListState& s = state_;
    s.strTopBookmark = noBookmark();
    s.strFirstBookmark = noBookmark();
    s.strLastBookmark = noBookmark();
    noteFileVersion();
    orderBy(recordset_, config_.index);
    if (!findFirstRecord()) {
        showEmptyList();
        return false;
    }
    s.strFirstBookmark = recordset_.bookmark();
    s.strLastBookmark = s.strFirstBookmark;
    if (selectFirst) {
        s.strSelectedBookmark = s.strFirstBookmark;
        s.intSelectedRow = 0;
    }
    findLastRecord(false);
    keepSelectionOnItsRow();
    displayPage();
    return true;
}

void BrowseList::fallBackToFirstRecord(const ShownPage& before) {
    BrowseListState& s = state_;
    s.intSelectedRow = 0;
    s.strFirstBookmark = noBookmark();
    s.strLastBookmark = noBookmark();
    s.strTopBookmark = noBookmark();
    s.strSelectedBookmark = noBookmark();
    noteFileVersion();
    try {
        if (!recordset_.isOpen()) {
            recordset_ = database_.openRecordset(config_.table);
            invalidateScope();
        }
        const auto findFirst = [this] {
            if (!config_.scopeFields.isEmpty())
                return findFirstRecord();
            orderBy(recordset_,
                    config_.recoveryIndex.isEmpty() ? config_.index : config_.recoveryIndex);
            return moveToFirst(recordset_);
        };
        if (findFirst()) {
            // First and last are taken again, so that Home and End work on the list shown.
            s.strFirstBookmark = recordset_.bookmark();
            s.strLastBookmark = s.strFirstBookmark;
            findLastRecord(false);
            showFirstPage(findFirst);
        } else {
            showEmptyList();
        }
    } catch (const DbError& error) {
        if (toolkit::isLockRefusal(error)) {
            keepPageUnderLock(before, error);
        } else {
            // Not even the table can be read: the list shows nothing and takes no navigation.
            showUnreadable(error);
            return;
        }
    }
    if (host_)
        host_->focusList();
}

} // namespace browse
