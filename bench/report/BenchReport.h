// The report both benchmark forms produce: 10,000 rows of 6 columns on portrait Letter pages
// with half-inch margins, a page band and a row of heading cells on every page, 250-twip rows
// from below the headings down to Y 14500.
#pragma once

#include <QString>
#include <array>

namespace bench {

inline constexpr int ReportRows = 10000;
inline constexpr int RowHeight = 250;
inline constexpr int HeadingY = 1500;
inline constexpr int PageEndY = 14500;

struct BenchColumn {
    const char* heading;
    int width;
    bool centred;
    bool rightAt95;
};

inline constexpr std::array<BenchColumn, 6> ReportColumns = {{
    {"Code", 1000, true, false},
    {"Module", 1500, false, false},
    {"Description", 3200, false, false},
    {"Tag", 800, true, false},
    {"Amount", 1400, false, true},
    {"Location", 2800, false, false},
}};

// The text of one cell; each cell text starts with a blank, as report windows write them.
QString cellText(int row, int column);

// Where a file written by a benchmark goes.
QString scratchPdfPath(const char* name);

} // namespace bench
