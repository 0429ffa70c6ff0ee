#include "access/ModulesList.h"

#include "access/NetTables.h"

namespace netaccess {

BrowseListConfig modulesListConfig() {
    BrowseListConfig config;
    config.windowName = QStringLiteral("frmPLKMOD01");
    config.lastRow = 6;
    config.table = toolkit::tables::kModules;
    config.index = net::kModulesIndex;
    config.columns = {
        {QStringLiteral("lblMODULEID"), QStringLiteral("lblHMODULEID"), QStringLiteral("Code"),
         fieldText(net::kModuleId), 1, true, 240, 1020, true, true},
        {QStringLiteral("lblMODULENAME"), QStringLiteral("lblHMODULENAME"),
         QStringLiteral(" Module Name"), fieldText(net::kModuleName), 2, true, 1245, 4995, false,
         false},
    };
    config.keyColumn = 0;
    config.markerColumn = 1;
    return config;
}

} // namespace netaccess
