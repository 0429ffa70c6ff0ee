#include "rights/UsersList.h"

#include "rights/RightsTables.h"
#include "rights/TemplatesList.h"

#include "toolkit/FieldValues.h"

namespace rights {

using netaccess::fieldText;
using netaccess::ListKey;
using netaccess::ListKeyAction;

netaccess::BrowseListConfig usersListConfig() {
    netaccess::BrowseListConfig config;
    config.windowName = QStringLiteral("frmPLKURL01");
    config.lastRow = 6;
    config.table = toolkit::tables::kUserList;
    config.index = tables::kUsersNameIndex;
    config.recoveryIndex = tables::kUsersIndex;
    const auto number = [](filedb::Recordset& rs) {
        return QString::number(toolkit::zqNullCheck(rs.fields(tables::kUserTag)).toLong());
    };
    const auto admin = [](filedb::Recordset& rs) {
        return toolkit::zqNullCheck(rs.fields(tables::kAdmin)).toBool() ? QStringLiteral("Yes")
                                                                        : QStringLiteral("No");
    };
    config.columns = {
        {QStringLiteral("lblUSERTAG"), QStringLiteral("lblHUSERTAG"), QStringLiteral("User Number"),
         number, 1, true, 240, 1140, true, true},
        {QStringLiteral("lblUSERNAME"), QStringLiteral("lblHUSERNAME"),
         QStringLiteral(" User Name"), fieldText(tables::kUserName), 1, true, 1365, 1920, false,
         false},
        {QStringLiteral("lblREMARKS"), QStringLiteral("lblHREMARKS"), QStringLiteral(" Remarks"),
         fieldText(tables::kRemarks), 2, true, 3270, 4650, false, false},
        {QStringLiteral("lblADMIN"), QStringLiteral("lblHADMIN"), QStringLiteral("Admin.?"), admin,
         3, true, 7905, 1050, true, true},
    };
    config.keyColumn = 1; // the user name
    config.markerColumn = 2;
    config.keys[kOpenDetailKey] = ListKey{ListKeyAction::Extra};

    netaccess::ListGeometry& g = config.geometry;
    g.buttonLeft = 8955;
    g.focusHolderLeft = 9060;
    g.homeTop = 255;
    g.pageUpTop = 540;
    g.upTop = 825;
    g.actionTop = 1110;
    g.actionHeight = 660;
    g.downTop = 1770;
    g.pageDownTop = 2055;
    g.endTop = 2340;
    return config;
}

} // namespace rights
