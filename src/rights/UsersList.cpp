/*
 * Configures the users browse list over USERLIST in USERNAME order, falling back to index USERLIST
 * on refresh. Columns show the user number, name, remarks and the administrator flag as Yes or No.
 * The open-detail key maps to the Extra action, which the users window turns into opening the
 * selected user's rights.
 */
#include "rights/UsersList.h"

#include "rights/RightsTables.h"
#include "rights/TemplatesList.h"

#include "toolkit/FieldValues.h"

namespace rights {

using browse::fieldText;
using browse::ListKey;
using browse::ListKeyAction;

browse::BrowseListConfig usersListConfig() {
    browse::BrowseListConfig config;
    config.windowName = QStringLiteral("frmPLKURL01");
    config.lastRow = 6;
    config.table = toolkit::tables::kUserList;
    config.index = tables::kUsersNameIndex;
    config.recoveryIndex = tables::kUsersIndex;
    // The user number is formatted here from the long USERTAG value; no edit box shows it.
    const auto number = [](filedb::Recordset& rs) {
        return QString::number(toolkit::zqNullCheck(rs.fields(tables::kUserTag)).toLong());
    };
    const auto admin = [](filedb::Recordset& rs) {
        return toolkit::zqNullCheck(rs.fields(tables::kAdmin)).toBool() ? QStringLiteral("Yes")
                                                                        : QStringLiteral("No");
    };
    config.columns = {
        {.labelName = QStringLiteral("lblUSERTAG"),
         .headerName = QStringLiteral("lblHUSERTAG"),
         .header = QStringLiteral("User Number"),
         .text = number,
         .focusField = 1,
         .clickable = true,
         .left = 240,
         .width = 1140,
         .centred = true,
         .headerCentred = true},
        {.labelName = QStringLiteral("lblUSERNAME"),
         .headerName = QStringLiteral("lblHUSERNAME"),
         .header = QStringLiteral(" User Name"),
         .text = fieldText(tables::kUserName),
         .focusField = 1,
         .clickable = true,
         .left = 1365,
         .width = 1920,
         .centred = false,
         .headerCentred = false},
        {.labelName = QStringLiteral("lblREMARKS"),
         .headerName = QStringLiteral("lblHREMARKS"),
         .header = QStringLiteral(" Remarks"),
         .text = fieldText(tables::kRemarks),
         .focusField = 2,
         .clickable = true,
         .left = 3270,
         .width = 4650,
         .centred = false,
         .headerCentred = false},
        {.labelName = QStringLiteral("lblADMIN"),
         .headerName = QStringLiteral("lblHADMIN"),
         .header = QStringLiteral("Admin.?"),
         .text = admin,
         .focusField = 3,
         .clickable = true,
         .left = 7905,
         .width = 1050,
         .centred = true,
         .headerCentred = true},
    };
    config.keyColumn = 1; // the user name
    config.markerColumn = 2;
    config.keys[kOpenDetailKey] = ListKey{ListKeyAction::Extra};

    browse::ListGeometry& g = config.geometry;
    // The navigation column starts where the Admin column ends: 7905 + 1050 = 8955.
    g.buttonLeft = 8955;
    g.focusHolderLeft = 9060;
    // Tops are set outright, not shifted: controls step 285 apart from 255, and the action control
    // is 660 high, so Down starts at 1110 + 660 = 1770.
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
