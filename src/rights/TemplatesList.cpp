#include "rights/TemplatesList.h"

#include "rights/RightsTables.h"

namespace rights {

using netaccess::fieldText;
using netaccess::ListKey;
using netaccess::ListKeyAction;

netaccess::BrowseListConfig templatesListConfig() {
    netaccess::BrowseListConfig config;
    config.windowName = QStringLiteral("frmPLKURT01");
    config.lastRow = 6;
    config.table = toolkit::tables::kTemplates;
    config.index = tables::kTemplatesCodeIndex;
    config.recoveryIndex = tables::kTemplatesIndex;
    config.columns = {
        {QStringLiteral("lblURTCODE"), QStringLiteral("lblHURTCODE"), QStringLiteral("URT Code"),
         fieldText(tables::kUrtCode), 1, true, 240, 1260, true, true},
        {QStringLiteral("lblURTNAME"), QStringLiteral("lblHURTNAME"),
         QStringLiteral(" Template Description"), fieldText(tables::kUrtName), 2, true, 1485, 5250,
         false, false},
    };
    config.keyColumn = 0;
    config.markerColumn = 1;
    config.keys[kOpenDetailKey] = ListKey{ListKeyAction::Extra};
    config.geometry.buttonLeft = 6735;
    config.geometry.focusHolderLeft = 6840;
    return config;
}

} // namespace rights
