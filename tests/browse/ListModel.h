// A plain model of what a browse list shows, by index arithmetic over the records in order:
// the page starts at record `top`, the selection is record `sel` on screen row `row`, and the
// end-of-list row stands right after the last record. -1 stands for a blank bookmark (the
// end-of-list row). `empty` means the list knows no record and shows "List is Empty.".
#pragma once

#include <QString>
#include <algorithm>
#include <vector>

namespace browsetest {

struct ListModel {
    enum class Command { None, Add, Edit, Delete, Exit };

    int n = 0;    // records in the table
    int last = 6; // intLastRow
    int top = -1;
    int sel = -1;
    int row = 0;
    bool empty = true;

    void fill() {
        empty = n == 0;
        top = sel = empty ? -1 : 0;
        row = 0;
    }
    void down() {
        if (empty || sel < 0)
            return;
        sel = sel + 1 < n ? sel + 1 : -1;
        if (++row > last) {
            row = last;
            ++top;
        }
    }
    void up() {
        if (empty)
            return;
        if (sel < 0) {
            sel = n - 1;
            if (--row < 0) {
                row = 0;
                top = n - 1;
            }
        } else if (sel == 0) {
            top = 0;
        } else {
            --sel;
            if (--row < 0) {
                row = 0;
                top = sel;
            }
        }
    }
    void home() {
        if (!empty) {
            top = sel = 0;
            row = 0;
        }
    }
    void end() {
        if (!empty) {
            top = sel = n - 1;
            row = 0;
        }
    }
    void pageDown() {
        if (empty || sel < 0)
            return;
        sel = std::min(sel + last, n - 1);
        top = std::min(top + last, n - 1);
        row = sel - top;
    }
    void pageUp() {
        if (empty)
            return;
        sel = std::max((sel < 0 ? n - 1 : sel) - last, 0);
        top = std::max((top < 0 ? n - 1 : top) - last, 0);
        row = sel - top;
    }
    void refresh() {
        if (n == 0) {
            empty = true;
            top = sel = -1;
            row = 0;
            return;
        }
        empty = false;
        const int s = sel < 0 ? n : sel;
        row = std::min(row, s);
        top = s - row == n ? -1 : s - row;
    }
    // The first record selected on row 0: what a refresh falls back to.
    void fallBack() {
        empty = n == 0;
        top = sel = empty ? -1 : 0;
        row = 0;
    }
    Command click(int r) {
        if (empty)
            return Command::None;
        const int at = (top < 0 ? n : top) + r;
        if (at >= n)
            return Command::None;
        if (r != row) {
            row = r;
            sel = at;
            return Command::None;
        }
        return Command::Edit;
    }
    Command addOrEdit() const { return sel < 0 ? Command::Add : Command::Edit; }

    // The record shown on a screen row: its index, n for the end-of-list row, -1 for a blank row,
    // -2 for the empty-list row.
    int shownOn(int r) const {
        if (empty)
            return r == 0 ? -2 : -1;
        const int at = (top < 0 ? n : top) + r;
        return at <= n ? at : -1;
    }
};

} // namespace browsetest
