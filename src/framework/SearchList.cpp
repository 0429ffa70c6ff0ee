/*
 * Describes the search window's list as a BrowseListConfig. There is one list column per search
 * column, with its header, cell text, width and alignment taken from the column and its place in
 * the layout. Only the navigation keys of the standard list keys are kept, and the header, rows
 * and button stack get fixed twip geometry. searchCellText chooses between a masked, null-checked
 * field value and blankThenFieldText.
 */
#include "framework/SearchList.h"

#include "toolkit/FieldValues.h"

namespace framework {

namespace {

// Index c gives the cell label name of column c; the names are used exactly as written.
const char* const kCellArrays[toolkit::kSearchColumnCount] = {"lblCOL0", "lblCOL1", "lblCol2",
                                                              "lblCol3", "lblCol4", "lblCOL5"};

browse::ListKeyMap navigationKeys() {
    browse::ListKeyMap keys;
    // Only Navigate keys are copied, so the other standard key actions are not bound in this list.
    for (const auto& [code, key] : browse::standardListKeys()) {
        if (key.action == browse::ListKeyAction::Navigate)
            keys.emplace(code, key);
    }
    return keys;
}

} // namespace

browse::CellText searchCellText(const toolkit::SearchColumn& column) {
    const QString field = column.strFName;
    if (column.hasMask()) {
        const QString mask = column.strFMask;
        // The lambda holds copies of the field name and mask, so it keeps working after the column
        // it came from is gone.
        return [field, mask](filedb::Recordset& rs) {
            return toolkit::zqFormatNonZero(toolkit::zqNullCheck(rs.fields(field)), mask, false);
        };
    }
    return browse::blankThenFieldText(field);
}

browse::BrowseListConfig searchListConfig(const toolkit::SearchColumns& columns,
                                          const toolkit::SearchLayout& layout,
                                          const SearchListSource& source) {
    browse::BrowseListConfig config;
    config.windowName = QStringLiteral("frmzqSearch");
    config.lastRow = 11;
    for (int c = 0; c < toolkit::kSearchColumnCount; ++c) {
        const toolkit::SearchColumn& column = columns[c];
        const toolkit::SearchColumnPlace& place = layout.columns[c];
        browse::ListColumn list;
        list.labelName = QString::fromLatin1(kCellArrays[c]);
        list.headerName = QStringLiteral("lblHCOL") + QString::number(c);
        // Each header gets one leading blank, so "Name" shows as " Name".
        list.header = QStringLiteral(" ") + column.strHText;
        // A hidden or zero-width column gets no cell text and width 0, but keeps its left.
        if (place.visible && place.width > 0)
            list.text = searchCellText(column);
        list.left = place.left;
        list.width = place.visible ? place.width : 0;
        // intAlign 2 centres both cell and header, 1 right-aligns both, and any other value sets
        // neither flag.
        list.centred = list.headerCentred = column.intAlign == 2;
        list.rightAligned = list.headerRightAligned = column.intAlign == 1;
        config.columns.push_back(list);
    }
    config.keyColumn = 0;
    config.markerColumn = source.searchColumn;
    config.endText = QStringLiteral("End of List");
    config.emptyText = QStringLiteral("No Items Found");
    config.table = source.table;
    config.index = source.index;
    config.scopeFields = source.keyFields;
    config.emptiness = browse::ListEmptiness::FirstBookmarkBlank;
    config.lastRecordSearch = browse::LastRecordSearch::Automatic;
    config.navigationNeedsBrowse = false;
    config.actionButton = browse::ListChoice::Choose;
    config.secondClick = browse::ListChoice::None;
    config.activation = browse::ListActivation::None;
    config.keys = navigationKeys();
    config.headerColor = browse::rgbColor(192, 192, 192);

    browse::ListGeometry& g = config.geometry;
    g.bordered = false;
    g.headerTop = 1455;
    g.headerHeight = 255;
    g.rowTop = 1725;
    g.rowPitch = 240;
    g.rowHeight = 255;
    g.focusHolderLeft = layout.focusHolderLeft;
    g.focusHolderTop = 3000; // behind the action button
    g.buttonLeft = layout.buttonsLeft;
    g.buttonWidth = toolkit::searchdesign::kNavigationButtonWidth;
    g.buttonHeight = 285;
    // The buttons are 285 apart, which is the button height: Home at 1440, PgUp at 1725 and Up at
    // 2010. The action button runs from 2295 to 3765, where Down starts, then PgDn is at 4050 and
    // End is 300 further at 4350. The focus holder at 3000 lies inside the action button's span.
    g.homeTop = 1440;
    g.pageUpTop = 1725;
    g.upTop = 2010;
    g.actionTop = 2295;
    g.actionHeight = 1470;
    g.downTop = 3765;
    g.pageDownTop = 4050;
    g.endTop = 4350;
    return config;
}

} // namespace framework
