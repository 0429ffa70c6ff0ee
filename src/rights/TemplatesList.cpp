/*
 * Configures the templates browse list. It shows URTEMPLATES rows in URTCODE order, with
 * URTEMPLATES as the index the refresh falls back to. The code and description are shown straight
 * from their fields.
 */
#include "rights/TemplatesList.h"

#include "rights/RightsTables.h"

namespace rights {

using browse::fieldText;
using browse::ListKey;
using browse::ListKeyAction;

browse::BrowseListConfig templatesListConfig() {
    browse::BrowseListConfig config;
    config.windowName = QStringLiteral("frmPLKURT01");
    config.lastRow = 6;
    config.table = toolkit::tables::kTemplates;
    config.index = tables::kTemplatesCodeIndex;
    config.recoveryIndex = tables::kTemplatesIndex;
    config.columns = {
        {.labelName = QStringLiteral("lblURTCODE"),
         .headerName = QStringLiteral("lblHURTCODE"),
         .header = QStringLiteral("URT Code"),
         .text = fieldText(tables::kUrtCode),
         .focusField = 1,
         .clickable = true,
         .left = 240,
         .width = 1260,
         .centred = true,
         .headerCentred = true},
        {.labelName = QStringLiteral("lblURTNAME"),
         .headerName = QStringLiteral("lblHURTNAME"),
         .header = QStringLiteral(" Template Description"),
         .text = fieldText(tables::kUrtName),
         .focusField = 2,
         .clickable = true,
         .left = 1485,
         .width = 5250,
         .centred = false,
         .headerCentred = false},
    };
    config.keyColumn = 0;
    config.markerColumn = 1;
    // The open-detail key maps to the Extra action, so the owning window's own command runs
    // instead of the list exiting, unlike the item lists where Space exits.
    config.keys[kOpenDetailKey] = ListKey{ListKeyAction::Extra};
    // The navigation column starts where the description column ends: 1485 + 5250 = 6735.
    config.geometry.buttonLeft = 6735;
    config.geometry.focusHolderLeft = 6840;
    return config;
}

} // namespace rights
