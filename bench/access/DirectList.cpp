/*
 * Reads the modules list's seven-row pages straight from SQLite in two ways, both in the same
 * order: code (case-blind), then row key. DirectWalkList keeps the top and selected rows as whole
 * rows and rebuilds each page from them with single-row keyset queries, resetting every statement
 * after its one step. DirectPageList reads a page, or the rows a page key spans, into rows_ with
 * one LIMIT query and picks the new top and selection by index. Both then fill page_ from the top
 * row and draw "End of List." in the first row past the data.
 */
#include "DirectList.h"

#include <stdexcept>
#include <string>

namespace benchaccess {

namespace {

using bench::columnText;

// Column order follows kColumns: rk, then code, then name.
DirectRow readRow(sqlite3_stmt* stmt) {
    return {sqlite3_column_int64(stmt, 0), columnText(stmt, 1), columnText(stmt, 2)};
}

// ?1 takes the code and ?2 the row key, the parameter order every keyset query below uses.
void bindRow(sqlite3_stmt* stmt, const DirectRow& row) {
    bindText(stmt, 1, row.code);
    sqlite3_bind_int64(stmt, 2, row.rowKey);
}

constexpr const char* kColumns = "SELECT rk, code, name FROM modules ";
const std::string kFirst = std::string(kColumns) + "ORDER BY code COLLATE NOCASE, rk LIMIT 1";
const std::string kLast =
    std::string(kColumns) + "ORDER BY code COLLATE NOCASE DESC, rk DESC LIMIT 1";
const std::string kByKey = std::string(kColumns) + "WHERE rk = ?1";
// After (code, rk); the range on the code alone lets SQLite seek the index.
const std::string kNext =
    std::string(kColumns) +
    "WHERE code >= ?1 COLLATE NOCASE AND (code > ?1 COLLATE NOCASE OR rk > ?2) "
    "ORDER BY code COLLATE NOCASE, rk LIMIT 1";
// Mirrors kNext in descending order, so its one row is the nearest row strictly before (code, rk).
const std::string kPrevious =
    std::string(kColumns) +
    "WHERE code <= ?1 COLLATE NOCASE AND (code < ?1 COLLATE NOCASE OR rk < ?2) "
    "ORDER BY code COLLATE NOCASE DESC, rk DESC LIMIT 1";
// Differs from kNext only in rk >= ?2, so index 0 of the result is the bound row itself; ?3 caps
// how many rows follow.
const std::string kFrom =
    std::string(kColumns) +
    "WHERE code >= ?1 COLLATE NOCASE AND (code > ?1 COLLATE NOCASE OR rk >= ?2) "
    "ORDER BY code COLLATE NOCASE, rk LIMIT ?3";
// Rows strictly before the bound row, nearest first, so the last row read is the farthest back.
const std::string kBefore =
    std::string(kColumns) +
    "WHERE code <= ?1 COLLATE NOCASE AND (code < ?1 COLLATE NOCASE OR rk < ?2) "
    "ORDER BY code COLLATE NOCASE DESC, rk DESC LIMIT ?3";

} // namespace

// ---- The list's moves, one query each ----

DirectWalkList::DirectWalkList(sqlite3* db)
    : db_(db), first_(prepare(db, kFirst.c_str())), last_(prepare(db, kLast.c_str())),
      byKey_(prepare(db, kByKey.c_str())), next_(prepare(db, kNext.c_str())),
      previous_(prepare(db, kPrevious.c_str())) {}

// Steps once: a row becomes current_, and no row empties it; the reset leaves no statement
// stepping between moves.
void DirectWalkList::fetch(sqlite3_stmt* stmt) {
    if (step(db_, stmt))
        current_ = readRow(stmt);
    else
        current_.reset();
    sqlite3_reset(stmt);
}

// Throws when the key names no row.
void DirectWalkList::position(sqlite3_int64 rowKey) {
    sqlite3_bind_int64(byKey_.get(), 1, rowKey);
    fetch(byKey_.get());
    if (!current_)
        throw std::runtime_error("not a valid row key");
}

// Needs current_ to hold a row, because its code and key are the keyset bound.
void DirectWalkList::move(bool forward) {
    sqlite3_stmt* stmt = forward ? next_.get() : previous_.get();
    bindRow(stmt, *current_);
    fetch(stmt);
}

// Returns the row kLastRow moves from `from`, or the last row reached when the table ends first;
// from row 10 forward, reached goes 10, 11, ... 16, and 16 is returned.
DirectRow DirectWalkList::walk(const DirectRow& from, bool forward) {
    position(from.rowKey);
    DirectRow reached = from;
    for (int visited = 0; visited <= kLastRow && current_; ++visited) {
        reached = *current_;
        move(forward);
    }
    return reached;
}

// Scans the page down from the top for the selected key and throws when it is not among the seven
// rows.
void DirectWalkList::findSelectedRow() {
    position(top_.rowKey);
    for (int row = 0; row <= kLastRow && current_; ++row) {
        if (current_->rowKey == selected_.rowKey) {
            row_ = row;
            return;
        }
        move(true);
    }
    throw std::runtime_error("the selection left its page");
}

void DirectWalkList::display() {
    bool endDrawn = false;
    position(top_.rowKey);
    for (auto& cells : page_) {
        if (current_) {
            cells = {current_->code, current_->name};
            move(true);
        } else if (!endDrawn) {
            cells = {QStringLiteral(" "), QStringLiteral("End of List.")};
            endDrawn = true;
        } else {
            cells = {QStringLiteral(" "), QStringLiteral(" ")};
        }
    }
}

// Assumes at least one row, since *current_ is read without a check.
void DirectWalkList::home() {
    fetch(first_.get());
    top_ = selected_ = *current_;
    row_ = 0;
    display();
}

// The last row becomes the top, so the page shows it with "End of List." beneath it.
void DirectWalkList::end() {
    fetch(last_.get());
    top_ = selected_ = *current_;
    row_ = 0;
    display();
}

// Both rows move the same distance, so the selection keeps its page row: top 100 and selection 103
// (row 3) become 106 and 109, still row 3. Near the end both stop on the last row and the row is
// found again; with rows 0 to 9, top 5 and selection 7 both become 9, row 0.
void DirectWalkList::pageDown() {
    selected_ = walk(selected_, true);
    top_ = walk(top_, true);
    findSelectedRow();
    display();
}

void DirectWalkList::pageUp() {
    selected_ = walk(selected_, false);
    top_ = walk(top_, false);
    findSelectedRow();
    display();
}

// ---- The same pages, one query per page ----

DirectPageList::DirectPageList(sqlite3* db)
    : db_(db),
      first_(prepare(
          db, (std::string(kColumns) + "ORDER BY code COLLATE NOCASE, rk LIMIT ?1").c_str())),
      last_(prepare(db, kLast.c_str())), from_(prepare(db, kFrom.c_str())),
      before_(prepare(db, kBefore.c_str())) {}

// Stops at `count` or at the end of the result, so the count returned may be short; slots of rows_
// past it keep rows from earlier reads.
int DirectPageList::read(sqlite3_stmt* stmt, int count) {
    int n = 0;
    while (n < count && step(db_, stmt))
        rows_[n++] = readRow(stmt);
    sqlite3_reset(stmt);
    return n;
}

// `available` bounds the indexes of rows_ that hold this read's rows.
void DirectPageList::showFrom(int firstIndex, int available) {
    bool endDrawn = false;
    for (int r = 0; r <= kLastRow; ++r) {
        const int at = firstIndex + r;
        if (at < available)
            page_[r] = {rows_[at].code, rows_[at].name};
        else if (!endDrawn) {
            page_[r] = {QStringLiteral(" "), QStringLiteral("End of List.")};
            endDrawn = true;
        } else {
            page_[r] = {QStringLiteral(" "), QStringLiteral(" ")};
        }
    }
}

// Assumes at least one row, since rows_[0] becomes the top even when n is 0.
void DirectPageList::home() {
    sqlite3_bind_int(first_.get(), 1, kLastRow + 1);
    const int n = read(first_.get(), kLastRow + 1);
    top_ = selected_ = rows_[0];
    row_ = 0;
    showFrom(0, n);
}

void DirectPageList::end() {
    const int n = read(last_.get(), 1);
    top_ = selected_ = rows_[0];
    row_ = 0;
    showFrom(0, n);
}

void DirectPageList::pageDown() {
    // Rows from the top: the new top is kLastRow on, the selection kLastRow past its row.
    bindRow(from_.get(), top_);
    // Thirteen rows cover the new page, which sits at indexes 6 to 12 with the old top at index 0.
    sqlite3_bind_int(from_.get(), 3, 2 * kLastRow + 1);
    const int n = read(from_.get(), 2 * kLastRow + 1);
    const int newTop = std::min(kLastRow, n - 1);
    // With row_ 3 and 13 rows read, the top is index 6, the selection index 9, and row_ stays 3;
    // with only 8 rows, the top is index 6, the selection index 7, and row_ becomes 1.
    const int newSelected = std::min(row_ + kLastRow, n - 1);
    top_ = rows_[newTop];
    selected_ = rows_[newSelected];
    row_ = newSelected - newTop;
    showFrom(newTop, n);
}

void DirectPageList::pageUp() {
    // The rows before the top: the new top stands kLastRow back, or on the first row.
    bindRow(before_.get(), top_);
    sqlite3_bind_int(before_.get(), 3, kLastRow);
    const int back = read(before_.get(), kLastRow);
    // When no row precedes the top, the top stays and only the page is read again.
    if (back > 0)
        top_ = rows_[back - 1];
    // top_ holds its own copy of the row, so this second read may overwrite rows_.
    bindRow(from_.get(), top_);
    sqlite3_bind_int(from_.get(), 3, kLastRow + 1);
    const int n = read(from_.get(), kLastRow + 1);
    // The page row is kept, clamped to the last row read when fewer than seven rows follow the
    // top.
    row_ = std::min(row_, n - 1);
    selected_ = rows_[row_];
    showFrom(0, n);
}

} // namespace benchaccess
