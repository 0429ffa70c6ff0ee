/*
 * Prints one template's items: openTables opens the items table and the access-item lookup, and
 * printReportBody gives ListReport a layout headed with the template's code and description and
 * using the lookup for each item's access item, plus a condition that ties rows to lngURTTAG.
 */
#include "rights/frmPLKURT04.h"

#include "rights/ItemsReport.h"
#include "rights/RightsTables.h"

#include "toolkit/FieldValues.h"
#include "toolkit/NetTables.h"

namespace rights {

namespace {

framework::ReportWindowLayout templateItemsReportWindow() {
    framework::ReportWindowLayout layout;
    layout.windowName = QStringLiteral("frmPLKURT04");
    layout.caption = QStringLiteral("Print List of User Rights Template Items");
    return layout;
}

} // namespace

frmPLKURT04::frmPLKURT04(QWidget* parent) : ReportWindow(templateItemsReportWindow(), parent) {}

void frmPLKURT04::openTables(filedb::Database& database) {
    items_ = database.openRecordset(toolkit::tables::kTemplateItems);
    accessItems_.open(database);
}

void frmPLKURT04::closeTables() {
    if (items_.isOpen())
        items_.close();
    // The lookup is closed with the items table, as it was opened with it.
    accessItems_.close();
}

void frmPLKURT04::printReportBody() {
    framework::ListReport report(
        *this,
        itemsReportLayout(QStringLiteral("User Rights Template Items"),
                          {QStringLiteral(" URT Code: ") + toolkit::trimSpaces(strURTCODE), 1200},
                          {QStringLiteral("Description: ") + toolkit::trimSpaces(strURTNAME), 1500},
                          accessItems_));
    report.PrintReportBody(
        items_, {{filedb::Value::longValue(lngURTTAG), items_.fields(tables::kUrtTag)}}, [this] {
            items_.setIndex(tables::kTemplateItemsIndex);
            items_.setBookmark(strBoundTop);
        });
}

} // namespace rights
