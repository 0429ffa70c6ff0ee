// The search window's list: the browse list configured from a search request's column table.
//
// Twelve rows under up to six columns (the label arrays lblCOL0, lblCOL1, lblCol2, lblCol3,
// lblCol4 and lblCOL5 under lblHCOL0 to lblHCOL5); a column of width 0 is hidden and never
// written. Column 1 is the key column; the markers "End of List" and "No Items Found" stand in
// the search column. The scope is the request's fixed keys; the list is empty when it has no
// first record. The navigation buttons act at all times, the window's activation does nothing,
// a second click on the selected row does nothing and the action button chooses the selection.
#pragma once

#include "browse/BrowseListConfig.h"
#include "toolkit/SearchColumns.h"
#include "toolkit/SearchLayout.h"

#include <QString>
#include <QStringList>

namespace framework {

struct SearchListSource {
    QString table;
    QString index;         // orders the list (the search column's index)
    QStringList keyFields; // the fixed keys' fields, in key order
    int searchColumn = 0;  // carries the markers
};

browse::BrowseListConfig searchListConfig(const toolkit::SearchColumns& columns,
                                          const toolkit::SearchLayout& layout,
                                          const SearchListSource& source);

// A cell of a search column: a blank and the field's text, or with a display mask the field
// formatted by it (a blank for 0).
browse::CellText searchCellText(const toolkit::SearchColumn& column);

} // namespace framework
