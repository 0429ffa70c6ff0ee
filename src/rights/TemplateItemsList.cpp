/*
 * Builds the browse-list configuration for one template's items and supplies the column set it
 * shares with the user-rights list. Rows come from URTITEMS through index URTITEMS, limited to the
 * template's URTTAG. The code and description columns look each row's UAITAG up in the shared
 * access-item lookup, and the Allowed column turns the boolean into Yes or No. Space ends the
 * list.
 */
#include "rights/TemplateItemsList.h"

#include "rights/AccessItemLookup.h"
#include "rights/RightsTables.h"

#include "platform/KeyCodes.h"
#include "toolkit/FieldValues.h"

namespace rights {

using browse::ListKey;
using browse::ListKeyAction;

namespace {

std::int32_t itemTag(filedb::Recordset& rs) {
    return toolkit::zqNullCheck(rs.fields(tables::kUaiTag)).toLong();
}

} // namespace

void addItemColumns(browse::BrowseListConfig& config, std::shared_ptr<AccessItemLookup> lookup) {
    // The lambdas copy the shared_ptr, so the lookup stays alive as long as the configuration's
    // columns do.
    const auto code = [lookup](filedb::Recordset& rs) { return lookup->byTag(itemTag(rs)).code; };
    const auto description = [lookup](filedb::Recordset& rs) {
        return lookup->byTag(itemTag(rs)).description;
    };
    const auto allowed = [](filedb::Recordset& rs) {
        return toolkit::zqNullCheck(rs.fields(tables::kAllowed)).toBool() ? QStringLiteral("Yes")
                                                                          : QStringLiteral("No");
    };
    config.columns = {
        {.labelName = QStringLiteral("lblUAICODE"),
         .headerName = QStringLiteral("lblHUAICODE"),
         .header = QStringLiteral("UAI Code"),
         .text = code,
         .focusField = 1,
         .clickable = true,
         .left = 210,
         .width = 1245,
         .centred = false,
         .headerCentred = true},
        {.labelName = QStringLiteral("lblDESC"),
         .headerName = QStringLiteral("lblHDESC"),
         .header = QStringLiteral(" Description"),
         .text = description,
         .focusField = 1,
         .clickable = true,
         .left = 1440,
         .width = 6000,
         .centred = false,
         .headerCentred = false},
        {.labelName = QStringLiteral("lblALLOWED"),
         .headerName = QStringLiteral("lblHALLOWED"),
         .header = QStringLiteral("Allowed?"),
         .text = allowed,
         .focusField = 2,
         .clickable = true,
         .left = 7425,
         .width = 1050,
         .centred = true,
         .headerCentred = true},
    };
    // Column indexes: 0 is the code, 1 the description, 2 Allowed.
    config.keyColumn = 0;
    config.clickKeyColumn = 2; // a row without an Allowed caption holds no record
    config.markerColumn = 1;

    browse::ListGeometry& g = config.geometry;
    g.headerTop = 630;
    g.rowTop = 885;
    // The navigation column right of the grid, lowered with it.
    const int lowered = 375;
    g.buttonLeft = 8580;
    g.focusHolderLeft = 8685;
    // Only tops are shifted, each added to the geometry's default, so for example focusHolderTop
    // ends 375 below wherever it started.
    g.focusHolderTop += lowered;
    g.homeTop += lowered;
    g.pageUpTop += lowered;
    g.upTop += lowered;
    g.actionTop += lowered;
    g.downTop += lowered;
    g.pageDownTop += lowered;
    g.endTop += lowered;
}

browse::BrowseListConfig templateItemsListConfig(const std::shared_ptr<AccessItemLookup>& lookup) {
    browse::BrowseListConfig config;
    config.windowName = QStringLiteral("frmPLKURT02");
    config.lastRow = 6;
    config.table = toolkit::tables::kTemplateItems;
    config.index = tables::kTemplateItemsIndex;
    // Only rows whose URTTAG equals the owner's tag are shown. An empty group is recognised by a
    // blank first bookmark, and the last row is found by scanning.
    config.scopeFields = {tables::kUrtTag};
    config.emptiness = browse::ListEmptiness::FirstBookmarkBlank;
    config.lastRecordSearch = browse::LastRecordSearch::Scan;
    addItemColumns(config, lookup);
    // Space leaves the list rather than acting on a row.
    config.keys[platform::vk::Space] = ListKey{ListKeyAction::Exit};
    return config;
}

} // namespace rights
