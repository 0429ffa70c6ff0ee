// The column table of a search request: what the search window's six columns show, how they are
// searched and how wide they are, read from the request's column lists.
//
// A column list holds one item per column, column 1 first, separated by "|"; every "|" ends an
// item, the text after the last "|" is the last item, items are not trimmed. A list of more than
// six items is refused (std::out_of_range); columns a list does not reach keep their defaults.
// Sizes and alignments are the item's leading number as a 16-bit whole number, widths as a
// 32-bit one (a number beyond the range raises the data layer's Overflow error). A type item
// longer than one character is its type letter followed by the display mask of its cells.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace toolkit {

constexpr int kSearchColumnCount = 6;

struct SearchColumn {
    QString strIName =
        QStringLiteral(" "); // index that orders the list while searched; blank: none
    QString strFName = QStringLiteral(" "); // field shown
    QString strFType = QStringLiteral(" "); // "C" text, "N" number
    QString strFMask = QStringLiteral(" "); // display mask of the cells; blank: none
    std::int16_t intFSize = 0;              // longest search text
    QString strHText = QStringLiteral(" "); // header text
    std::int32_t lngWidth = 0;              // twips; 0 hides the column
    std::int16_t intAlign = 0;              // 0 left, 1 right, 2 centred

    bool hasIndex() const;
    bool hasMask() const;
};

using SearchColumns = std::array<SearchColumn, kSearchColumnCount>;

// The column lists of a request, as its caller gives them.
struct SearchColumnLists {
    QString indexNames;
    QString fieldNames;
    QString types;
    QString sizes;
    QString headers;
    QString widths;
    QString alignments;
};

// The items of one column list.
QStringList splitColumnList(const QString& list);

// The column table of the lists.
SearchColumns readSearchColumns(const SearchColumnLists& lists);

// The number of the last key field name that has text (4, 3, 2, 1), or 0.
int searchKeyCount(const QString& field1, const QString& field2, const QString& field3,
                   const QString& field4);

// The column searched first (0-based): the request's 1-based column, or column 1 when it is 0 or
// its column has no index. A number outside 0 to 6 is refused (std::out_of_range).
int firstSearchColumn(const SearchColumns& columns, int requestedColumn);

} // namespace toolkit
