/*
 * Supplies the modules report: the window's name and caption, a ListReportLayout of two columns,
 * code and name, and the MODULES recordset the body walks. The overrides open MODULES on the
 * database they are given, print it through ListReport and close it again.
 */
#include "access/frmPLKMOD02.h"

#include "framework/ListReport.h"
#include "toolkit/NetTables.h"

namespace netaccess {

namespace {

framework::ReportWindowLayout modulesReportWindow() {
    framework::ReportWindowLayout layout;
    layout.windowName = QStringLiteral("frmPLKMOD02");
    layout.caption = QStringLiteral("Print the List of Modules");
    return layout;
}

framework::ListReportLayout modulesReport() {
    framework::ListReportLayout layout;
    layout.moduleText = QStringLiteral("Quorvane");
    layout.title = QStringLiteral("Modules");
    layout.titleY = 800;
    // 600 + 100 gives 700 twips from the current Y to the heading cells.
    layout.headingGap = 600 + 100;
    layout.xOffset = 2200;
    layout.lineHeight = 250;
    layout.pageEnd = 11000;
    layout.columns = {
        {.heading = QStringLiteral("Module ID"),
         .width = 1500,
         .centred = true,
         .text = browse::fieldText(toolkit::net::kModuleId)},
        {.heading = QStringLiteral("Description"),
         .width = 5000,
         .centred = false,
         .text = browse::fieldText(toolkit::net::kModuleName)},
    };
    return layout;
}

} // namespace

frmPLKMOD02::frmPLKMOD02(QWidget* parent) : ReportWindow(modulesReportWindow(), parent) {}

void frmPLKMOD02::openTables(filedb::Database& database) {
    modules_ = database.openRecordset(toolkit::tables::kModules);
}

void frmPLKMOD02::closeTables() {
    // Checking isOpen first makes a close without an open recordset do nothing.
    if (modules_.isOpen())
        modules_.close();
}

void frmPLKMOD02::printReportBody() {
    framework::ListReport report(*this, modulesReport());
    // The scope is an empty key list; the index is set inside the callback, once the document has
    // been started.
    report.PrintReportBody(modules_, {}, [this] {
        modules_.setIndex(toolkit::net::kModulesIndex);
        // An empty table gives an empty finished report.
        if (modules_.recordCount() > 0)
            modules_.moveFirst();
    });
}

} // namespace netaccess
