// The column table of the generic report: 13 slots filled from the caller's "|"-separated column
// lists (field names, types with display masks, sizes, headings, widths, alignments).
//
// A list is split at every "|": a list without "|" is one item, an empty list one empty item,
// and a list ending in "|" ends with an empty item. Item i goes to slot i. Items are kept as
// they are (not trimmed). Sizes and widths take the number their item begins with (0 when it
// begins with none); a width outside the Long range is refused.
//
// Invariants: a slot that no list reaches holds one blank as name, type, mask and heading, 0 as
// size and width, and neither flag; a type is one letter (or the blank) and its mask the rest of
// the item; a slot is right-at-95 exactly when its mask contains "."; more than 13 items in any
// list is refused (std::out_of_range) and leaves no table.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace framework {

inline constexpr int kPrintColumnSlots = 13;

struct PrintColumnSlot {
    QString name = QStringLiteral(" ");
    QString type = QStringLiteral(" ");
    QString mask = QStringLiteral(" ");
    double size = 0;
    QString heading = QStringLiteral(" ");
    std::int32_t width = 0;
    bool centred = false;   // the alignment item was "+^" or "-^"
    bool rightAt95 = false; // the mask contains "."
};

struct PrintColumnLists {
    QString names;
    QString types;
    QString sizes;
    QString headings;
    QString widths;
    QString alignments;
};

using PrintColumnTable = std::array<PrintColumnSlot, kPrintColumnSlots>;

PrintColumnTable buildPrintColumnTable(const PrintColumnLists& lists);

// The number a text begins with, leading blanks skipped, as the classic Val reads it: an
// optional sign, digits, one decimal point and an exponent; 0 when there is none.
double leadingNumber(const QString& text);

} // namespace framework
