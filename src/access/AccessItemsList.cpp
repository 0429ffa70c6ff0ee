/*
 * Builds the browse list configuration for the access items window: table, index, module scope,
 * three label columns, key map and control geometry. The browse layer takes it by value. Each
 * column draws its text through blankThenFieldText on one field, and the geometry places the
 * header, the rows, and the button column to their right.
 */
#include "access/AccessItemsList.h"

#include "platform/KeyCodes.h"
#include "toolkit/NetTables.h"

namespace netaccess {

browse::BrowseListConfig accessItemsListConfig() {
    browse::BrowseListConfig config;
    config.windowName = QStringLiteral("frmPLKUAI01");
    config.lastRow = 6;
    config.table = toolkit::tables::kUserAccessItems;
    config.index = toolkit::net::kAccessItemsIndex;
    config.scopeFields = {toolkit::net::kModuleId};
    config.emptiness = browse::ListEmptiness::FirstBookmarkBlank;
    // Each column begins 15 units before the previous one ends: 210 + 1245 = 1455 against 1440,
    // and 1440 + 6000 = 7440 against 7425. The last column ends at 7425 + 1590 = 9015, just left
    // of the buttons at 9030.
    config.columns = {
        {.labelName = QStringLiteral("lblUAICODE"),
         .headerName = QStringLiteral("lblHUAICODE"),
         .header = QStringLiteral("UAI Code"),
         .text = browse::blankThenFieldText(toolkit::net::kUaiCode),
         .focusField = 1,
         .clickable = true,
         .left = 210,
         .width = 1245,
         .centred = false,
         .headerCentred = true},
        {.labelName = QStringLiteral("lblDESC"),
         .headerName = QStringLiteral("lblHDESC"),
         .header = QStringLiteral(" Description"),
         .text = browse::blankThenFieldText(toolkit::net::kDesc),
         .focusField = 2,
         .clickable = true,
         .left = 1440,
         .width = 6000,
         .centred = false,
         .headerCentred = false},
        {.labelName = QStringLiteral("lblFORMNAME"),
         .headerName = QStringLiteral("lblHFORMNAME"),
         .header = QStringLiteral(" Form Name"),
         .text = browse::blankThenFieldText(toolkit::net::kFormName),
         .focusField = 3,
         .clickable = true,
         .left = 7425,
         .width = 1590,
         .centred = false,
         .headerCentred = false},
    };
    config.keyColumn = 0;
    // Marker column 1 is the description column, where the end and empty markers are shown.
    config.markerColumn = 1;
    config.keys = browse::standardListKeys();
    // This entry is added on top of the standard list keys.
    config.keys[platform::vk::letter('S')] = {browse::ListKeyAction::Extra}; // Search

    browse::ListGeometry& g = config.geometry;
    g.headerTop = 630;
    g.headerHeight = 270;
    g.rowTop = 885;
    // The pitch is 15 less than the row height, so neighbouring rows overlap by 15. The seventh
    // row starts at 885 + 6 × 300 = 2685.
    g.rowPitch = 300;
    g.rowHeight = 315;
    g.focusHolderLeft = 9120;
    g.focusHolderTop = 1785;
    g.buttonLeft = 9030;
    g.buttonWidth = 240;
    g.buttonHeight = 284;
    // The buttons stand 285 apart (630, 915, 1200), except that the 660-high action button pushes
    // Down to 1485 + 660 = 2145. Each button is 284 high, leaving a gap of 1.
    g.homeTop = 630;
    g.pageUpTop = 915;
    g.upTop = 1200;
    g.actionTop = 1485;
    g.actionHeight = 660;
    g.downTop = 2145;
    g.pageDownTop = 2430;
    g.endTop = 2715;
    return config;
}

} // namespace netaccess
