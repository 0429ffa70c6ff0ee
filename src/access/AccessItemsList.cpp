#include "access/AccessItemsList.h"

#include "access/NetTables.h"

namespace netaccess {

BrowseListConfig accessItemsListConfig() {
    BrowseListConfig config;
    config.windowName = QStringLiteral("frmPLKUAI01");
    config.lastRow = 6;
    config.table = toolkit::tables::kUserAccessItems;
    config.index = net::kAccessItemsIndex;
    config.scopeFields = {net::kModuleId};
    config.emptiness = ListEmptiness::FirstBookmarkBlank;
    config.columns = {
        {QStringLiteral("lblUAICODE"), QStringLiteral("lblHUAICODE"), QStringLiteral("UAI Code"),
         blankThenFieldText(net::kUaiCode), 1, true, 210, 1245, false, true},
        {QStringLiteral("lblDESC"), QStringLiteral("lblHDESC"), QStringLiteral(" Description"),
         blankThenFieldText(net::kDesc), 2, true, 1440, 6000, false, false},
        {QStringLiteral("lblFORMNAME"), QStringLiteral("lblHFORMNAME"),
         QStringLiteral(" Form Name"), blankThenFieldText(net::kFormName), 3, true, 7425, 1590,
         false, false},
    };
    config.keyColumn = 0;
    config.markerColumn = 1;
    config.keys = standardListKeys();
    config.keys[83] = {ListKeyAction::Extra}; // S: Search

    ListGeometry& g = config.geometry;
    g.headerTop = 630;
    g.headerHeight = 270;
    g.rowTop = 885;
    g.rowPitch = 300;
    g.rowHeight = 315;
    g.focusHolderLeft = 9120;
    g.focusHolderTop = 1785;
    g.buttonLeft = 9030;
    g.buttonWidth = 240;
    g.buttonHeight = 284;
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
