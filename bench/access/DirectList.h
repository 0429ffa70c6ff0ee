// The hand-written side of the browse-list benchmark: SQLite handles, and the same list pages
// read directly on SQLite in two ways.
//
// DirectWalkList makes the moves the browse list makes (position on a row key, step to the next
// or previous row), each as one keyset "LIMIT 1" query with no statement left stepping, the rule
// the data layer keeps. DirectPageList reads each page with the fewest queries a hand-written
// list would use: one "LIMIT n" query per page or walk. Both keep the captions of the page as
// texts, as the list does. Neither handles the end-of-list row or other programs' changes; the
// benchmark never reaches them.
#pragma once

#include "SqliteDirect.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <sqlite3.h>

namespace benchaccess {

using bench::bindText;
using bench::Connection;
using bench::execute;
using bench::openConnection;
using bench::prepare;
using bench::Statement;
using bench::step;

constexpr int kLastRow = 6; // seven rows, as the modules list

struct DirectRow {
    sqlite3_int64 rowKey = 0;
    QString code;
    QString name;
};

using Page = std::array<std::array<QString, 2>, kLastRow + 1>;

class DirectWalkList {
public:
    explicit DirectWalkList(sqlite3* db);
    void home();
    void end();
    void pageDown();
    void pageUp();
    const Page& page() const { return page_; }
    int selectedRow() const { return row_; }

private:
    void position(sqlite3_int64 rowKey);
    void move(bool forward);
    void fetch(sqlite3_stmt* stmt);
    DirectRow walk(const DirectRow& from, bool forward);
    void findSelectedRow();
    void display();

    sqlite3* db_;
    Statement first_, last_, byKey_, next_, previous_;
    std::optional<DirectRow> current_;
    DirectRow top_, selected_;
    int row_ = 0;
    Page page_;
};

class DirectPageList {
public:
    explicit DirectPageList(sqlite3* db);
    void home();
    void end();
    void pageDown();
    void pageUp();
    const Page& page() const { return page_; }

private:
    // Reads up to `count` rows from `stmt` (bound and ready) into rows_.
    int read(sqlite3_stmt* stmt, int count);
    void showFrom(int firstIndex, int available);

    sqlite3* db_;
    Statement first_, last_, from_, before_;
    std::array<DirectRow, 2 * kLastRow + 2> rows_;
    DirectRow top_, selected_;
    int row_ = 0;
    Page page_;
};

} // namespace benchaccess
