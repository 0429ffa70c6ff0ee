/*
 * Prints the templates list by handing ListReport a two-column layout of code and description. The
 * recordset is opened and closed through ReportWindow's table hooks, and printReportBody only sets
 * the order and the starting row before ListReport walks the rows.
 */
#include "rights/frmPLKURT03.h"

#include "rights/RightsTables.h"

#include "framework/ListReport.h"

namespace rights {

using browse::fieldText;

namespace {

framework::ReportWindowLayout templatesReportWindow() {
    framework::ReportWindowLayout layout;
    layout.windowName = QStringLiteral("frmPLKURT03");
    layout.caption = QStringLiteral("Print the List of User Rights Templates");
    return layout;
}

framework::ListReportLayout templatesReport() {
    framework::ListReportLayout layout;
    layout.moduleText = QStringLiteral("Quorvane");
    layout.title = QStringLiteral("User Rights Templates");
    layout.titleY = 800;
    layout.headingGap = 600 + 100;
    layout.xOffset = 2200;
    layout.lineHeight = 250;
    layout.pageEnd = 11000;
    // Each column's text comes from fieldText on the current row; only the code column is centred.
    layout.columns = {
        {.heading = QStringLiteral("URT Code"),
         .width = 1500,
         .centred = true,
         .text = fieldText(tables::kUrtCode)},
        {.heading = QStringLiteral("Description"),
         .width = 5000,
         .centred = false,
         .text = fieldText(tables::kUrtName)},
    };
    return layout;
}

} // namespace

frmPLKURT03::frmPLKURT03(QWidget* parent) : ReportWindow(templatesReportWindow(), parent) {}

void frmPLKURT03::openTables(filedb::Database& database) {
    templates_ = database.openRecordset(toolkit::tables::kTemplates);
}

void frmPLKURT03::closeTables() {
    if (templates_.isOpen())
        templates_.close();
}

void frmPLKURT03::printReportBody() {
    framework::ListReport report(*this, templatesReport());
    // No key condition is given, unlike the items report, so no row is held to a tag; the lambda
    // sets code order and the first row.
    report.PrintReportBody(templates_, {}, [this] {
        templates_.setIndex(tables::kTemplatesCodeIndex);
        // An empty table gives an empty finished report.
        if (templates_.recordCount() > 0)
            templates_.moveFirst();
    });
}

} // namespace rights
