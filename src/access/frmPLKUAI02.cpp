/*
 * Supplies the print window for one module's access items: the window's name and caption, the
 * report layout with two heading lines naming the module, and the body. The body hands ListReport
 * the item recordset opened at load, a key tying strModuleID to each item's module field, and a
 * step that seeks the module's first item by its code. closeTables closes the recordset only when
 * it is open.
 */
#include "access/frmPLKUAI02.h"

#include "framework/ListReport.h"
#include "toolkit/FieldValues.h"
#include "toolkit/KeyedRecords.h"
#include "toolkit/NetTables.h"

namespace netaccess {

namespace {

framework::ReportWindowLayout accessItemsReportWindow() {
    framework::ReportWindowLayout layout;
    layout.windowName = QStringLiteral("frmPLKUAI02");
    layout.caption = QStringLiteral("Print List of User Access Items");
    return layout;
}

framework::ListReportLayout accessItemsReport(const QString& moduleId, const QString& moduleName) {
    framework::ListReportLayout layout;
    layout.moduleText = QStringLiteral("Quorvane");
    layout.title = QStringLiteral("User Access Items");
    layout.titleY = 600;
    // Both heading lines are trimmed; for code "AB " they read " Module ID: AB" at 1200 and
    // "Description: ..." at 1500.
    layout.headingLines = {
        {QStringLiteral(" Module ID: ") + toolkit::trimSpaces(moduleId), 1200},
        {QStringLiteral("Description: ") + toolkit::trimSpaces(moduleName), 1500},
    };
    layout.headingLinesX = 1800;
    layout.afterHeadingLinesY = 1600;
    // A gap of 500 under the column headings.
    layout.headingGap = 400 + 100;
    layout.xOffset = 1800;
    layout.lineHeight = 250;
    layout.pageEnd = 11000;
    // Three columns, 1500, 5000 and 1200 wide; the code and the form name are centred, the
    // description is not.
    layout.columns = {
        {.heading = QStringLiteral("UAI Code"),
         .width = 1500,
         .centred = true,
         .text = browse::fieldText(toolkit::net::kUaiCode)},
        {.heading = QStringLiteral("Description"),
         .width = 5000,
         .centred = false,
         .text = browse::fieldText(toolkit::net::kDesc)},
        {.heading = QStringLiteral("Form Name"),
         .width = 1200,
         .centred = true,
         .text = browse::fieldText(toolkit::net::kFormName)},
    };
    return layout;
}

} // namespace

frmPLKUAI02::frmPLKUAI02(QWidget* parent) : ReportWindow(accessItemsReportWindow(), parent) {}

void frmPLKUAI02::openTables(filedb::Database& database) {
    items_ = database.openRecordset(toolkit::tables::kUserAccessItems);
}

void frmPLKUAI02::closeTables() {
    if (items_.isOpen())
        items_.close();
}

void frmPLKUAI02::printReportBody() {
    framework::ListReport report(*this, accessItemsReport(strModuleID, strModuleName));
    // Pairs the wanted module code with the live module field of the current item, the key
    // PrintReportBody is given for the module's items.
    const toolkit::KeyList module = {
        {filedb::Value(strModuleID), items_.fields(toolkit::net::kModuleId)}};
    report.PrintReportBody(items_, module, [this, &module] {
        // From the module's code rather than from a listed bookmark: an item deleted meanwhile
        // by another administrator moves the start instead of failing the report.
        toolkit::zqSeekBookmark(items_, toolkit::net::kAccessItemsIndex, module);
    });
}

} // namespace netaccess
