/*
 * Builds the printed access-item list's layout: each row's UAITAG is turned into the access item's
 * code and description through the lookup, and ALLOWED into Yes or No, under the given title and
 * two heading lines.
 */
#include "rights/ItemsReport.h"

#include "rights/RightsTables.h"

#include "toolkit/FieldValues.h"

namespace rights {

framework::ListReportLayout itemsReportLayout(const QString& title,
                                              const framework::ReportHeadingLine& first,
                                              const framework::ReportHeadingLine& second,
                                              AccessItemLookup& lookup) {
    // Each column that needs the access item asks the lookup afresh for the current row, so the
    // code and description always match the row being printed.
    const auto item = [&lookup](filedb::Recordset& rs) {
        return lookup.byTag(toolkit::zqNullCheck(rs.fields(tables::kUaiTag)).toLong());
    };
    framework::ListReportLayout layout;
    layout.moduleText = QStringLiteral("Quorvane");
    layout.title = title;
    layout.titleY = 600;
    layout.headingLines = {first, second};
    layout.headingLinesX = 1800;
    layout.afterHeadingLinesY = 1600;
    layout.headingGap = 400 + 100;
    layout.xOffset = 1800;
    layout.lineHeight = 250;
    layout.pageEnd = 11000;
    layout.columns = {
        {.heading = QStringLiteral("UAI Code"),
         .width = 1500,
         .centred = true,
         .text = [item](filedb::Recordset& rs) { return item(rs).code; }},
        {.heading = QStringLiteral("User Access Item Description"),
         .width = 5000,
         .centred = false,
         .text = [item](filedb::Recordset& rs) { return item(rs).description; }},
        {.heading = QStringLiteral("Allowed?"),
         .width = 1200,
         .centred = true,
         .text =
             [](filedb::Recordset& rs) {
                 // ALLOWED is a boolean field; the report shows it as Yes or No, as the on-screen
                 // item lists do.
                 return toolkit::zqNullCheck(rs.fields(tables::kAllowed)).toBool()
                            ? QStringLiteral("Yes")
                            : QStringLiteral("No");
             }},
    };
    return layout;
}

} // namespace rights
