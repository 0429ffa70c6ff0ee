/*
 * Builds the six-column search table by splitting each of the request's "|"-separated lists and
 * writing each item into the matching column's field. After all lists are read, type items are
 * split into their type letter and mask. splitColumnList refuses more than six items, which keeps
 * readList's indexing inside the array. Columns past the end of a list keep their struct defaults.
 */
#include "toolkit/SearchColumns.h"

#include "toolkit/FieldValues.h"

#include "filedb/Value.h"

#include <stdexcept>

namespace toolkit {

bool SearchColumn::hasIndex() const {
    return zqHasText(strIName);
}

bool SearchColumn::hasMask() const {
    return zqHasText(strFMask);
}

QStringList splitColumnList(const QString& list) {
    QStringList items = list.split(u'|');
    // Six items pass, but "a|b|c|d|e|f|g" splits into seven and throws. An empty list still splits
    // into one empty item, so column 1 gets an empty text.
    if (items.size() > kSearchColumnCount)
        throw std::out_of_range("Subscript out of range");
    return items;
}

namespace {

// Runs `take` for each item of the list with its column.
template <typename Take> void readList(const QString& list, SearchColumns& columns, Take take) {
    const QStringList items = splitColumnList(list);
    for (int c = 0; c < items.size(); ++c)
        take(columns[c], items[c]);
}

} // namespace

SearchColumns readSearchColumns(const SearchColumnLists& lists) {
    SearchColumns columns;
    readList(lists.indexNames, columns, [](SearchColumn& c, const QString& i) { c.strIName = i; });
    readList(lists.fieldNames, columns, [](SearchColumn& c, const QString& i) { c.strFName = i; });
    readList(lists.types, columns, [](SearchColumn& c, const QString& i) { c.strFType = i; });
    readList(lists.sizes, columns, [](SearchColumn& c, const QString& i) {
        c.intFSize = filedb::Value(filedb::val(i)).toInt();
    });
    readList(lists.widths, columns, [](SearchColumn& c, const QString& i) {
        c.lngWidth = filedb::Value(filedb::val(i)).toLong();
    });
    readList(lists.headers, columns, [](SearchColumn& c, const QString& i) { c.strHText = i; });
    readList(lists.alignments, columns, [](SearchColumn& c, const QString& i) {
        c.intAlign = filedb::Value(filedb::val(i)).toInt();
    });
    for (SearchColumn& c : columns) {
        // A type item such as "N#,##0" becomes type "N" and mask "#,##0"; a one-character item
        // keeps the default blank mask.
        if (c.strFType.size() > 1) {
            c.strFMask = c.strFType.mid(1);
            c.strFType = c.strFType.left(1);
        }
    }
    return columns;
}

int searchKeyCount(const QString& field1, const QString& field2, const QString& field3,
                   const QString& field4) {
    if (zqHasText(field4))
        return 4;
    if (zqHasText(field3))
        return 3;
    if (zqHasText(field2))
        return 2;
    if (zqHasText(field1))
        return 1;
    return 0;
}

int firstSearchColumn(const SearchColumns& columns, int requestedColumn) {
    if (requestedColumn < 0 || requestedColumn > kSearchColumnCount)
        throw std::out_of_range("Subscript out of range");
    // For example, requested column 3 with an indexed column 3 gives 2, and requested column 3
    // with no index text gives 0.
    if (requestedColumn == 0 || !columns[requestedColumn - 1].hasIndex())
        return 0;
    return requestedColumn - 1;
}

} // namespace toolkit
