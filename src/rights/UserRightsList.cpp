/*
 * Configures the list of a user's rights: USERRIGHTS rows limited to the user's USERTAG, laid out
 * with the shared item columns. A fourth column shows the code of the template each right was
 * filled from.
 */
#include "rights/UserRightsList.h"

#include "rights/RightsTables.h"
#include "rights/TemplateCodeLookup.h"
#include "rights/TemplateItemsList.h"

#include "platform/KeyCodes.h"
#include "toolkit/FieldValues.h"

namespace rights {

using browse::ListKey;
using browse::ListKeyAction;

browse::BrowseListConfig userRightsListConfig(const std::shared_ptr<AccessItemLookup>& items,
                                              const std::shared_ptr<TemplateCodeLookup>& codes) {
    browse::BrowseListConfig config;
    config.windowName = QStringLiteral("frmPLKURL02");
    config.lastRow = 6;
    config.table = toolkit::tables::kUserRights;
    config.index = tables::kUserRightsIndex;
    config.scopeFields = {tables::kUserTag};
    config.emptiness = browse::ListEmptiness::FirstBookmarkBlank;
    config.lastRecordSearch = browse::LastRecordSearch::Scan;
    addItemColumns(config, items);
    // Narrower description and Allowed columns make room for the template's code.
    config.columns[1].width = 4905;
    // The description now ends at 1440 + 4905 = 6345. Allowed starts at 6330 and, 1050 wide, ends
    // at 7380. The template code column at 7365 + 1110 ends at 8475, where Allowed used to end.
    config.columns[2].left = 6330;
    config.columns.push_back(
        {.labelName = QStringLiteral("lblURTCODE"),
         .headerName = QStringLiteral("lblHURTCODE"),
         .header = QStringLiteral("URT Code"),
         .text =
             [codes](filedb::Recordset& rs) {
                 // The row's URTTAG goes to codeOf, so a hand-entered right shows a blank and a
                 // deleted template shows question marks.
                 return codes->codeOf(toolkit::zqNullCheck(rs.fields(tables::kUrtTag)).toLong());
             },
         .focusField = 1,
         .clickable = true,
         .left = 7365,
         .width = 1110,
         .centred = true,
         .headerCentred = true});
    config.keys[platform::vk::Space] = ListKey{ListKeyAction::Exit};
    return config;
}

} // namespace rights
