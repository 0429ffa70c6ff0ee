/*
 * Builds the browse-list settings of the modules window: two columns over MODULES in its code
 * index, rows 0 to 6, with the first column as key column and the second as marker column.
 */
#include "access/ModulesList.h"

#include "toolkit/NetTables.h"

namespace netaccess {

browse::BrowseListConfig modulesListConfig() {
    browse::BrowseListConfig config;
    config.windowName = QStringLiteral("frmPLKMOD01");
    config.lastRow = 6;
    config.table = toolkit::tables::kModules;
    config.index = toolkit::net::kModulesIndex;
    // The name column starts at 1245, 15 twips inside the code column's right edge at 240 + 1020 =
    // 1260; focusField 1 and 2 are the numbers frmPLKMOD01::validateField switches on.
    config.columns = {
        {.labelName = QStringLiteral("lblMODULEID"),
         .headerName = QStringLiteral("lblHMODULEID"),
         .header = QStringLiteral("Code"),
         .text = browse::fieldText(toolkit::net::kModuleId),
         .focusField = 1,
         .clickable = true,
         .left = 240,
         .width = 1020,
         .centred = true,
         .headerCentred = true},
        {.labelName = QStringLiteral("lblMODULENAME"),
         .headerName = QStringLiteral("lblHMODULENAME"),
         .header = QStringLiteral(" Module Name"),
         .text = browse::fieldText(toolkit::net::kModuleName),
         .focusField = 2,
         .clickable = true,
         .left = 1245,
         .width = 4995,
         .centred = false,
         .headerCentred = false},
    };
    config.keyColumn = 0;
    config.markerColumn = 1;
    return config;
}

} // namespace netaccess
