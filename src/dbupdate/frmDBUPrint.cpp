/*
 * Lays out the activity-log report: the window geometry and the report layout are built as values,
 * and the ReportWindow base opens VKTDEF.MDB through openDatabase and then calls openTables,
 * printReportBody and closeTables. printReportBody hands the ACTIVITYLOG recordset to a
 * ListReport, which writes one line per row and calls back into PrintLogPageHeader at each page
 * top. The heading lines ask runStamp for their text with the recordset positioned on the page's
 * first row, so each page carries its own date and time. The recordset is opened by openTables and
 * must be open before Begin lays out the report.
 */
#include "frmDBUPrint.h"

#include "framework/ChildWindows.h"
#include "framework/ListCell.h"
#include "framework/ListReport.h"
#include "report/ReportControl.h"
#include "toolkit/DateTexts.h"
#include "toolkit/FieldValues.h"
#include "toolkit/TableNames.h"

#include <QLabel>

namespace dbupdate {

using browse::fieldText;

namespace {

framework::ReportWindowLayout activityLogWindow() {
    framework::ReportWindowLayout layout;
    layout.windowName = QStringLiteral("frmDBUPrint");
    layout.caption = QStringLiteral("Print Database Definition Update Activity Log");
    layout.workspaceName = QStringLiteral("wksDBU");
    layout.clientWidth = 9585;
    layout.clientHeight = 6675;
    layout.printerLeft = 240;
    layout.printerTop = 225;
    layout.printerWidth = 9090;
    layout.printerHeight = 5640;
    layout.processLeft = 255;
    layout.processTop = 6075;
    layout.processWidth = 4095;
    layout.processHeight = 255;
    layout.beginLeft = 7590;
    layout.beginTop = 6060;
    layout.beginWidth = 885;
    layout.beginHeight = 375;
    layout.exitLeft = 8580;
    layout.exitTop = 6060;
    layout.exitWidth = 735;
    layout.exitHeight = 375;
    layout.run = framework::ReportRun::OnBegin;
    layout.viewOrientation = QStringLiteral("P");
    layout.roomyFooter = true;
    return layout;
}

// "Date: " and "Time: " with the date and time of the run that wrote the page's first row;
// without values on the page of an empty log.
QString runStamp(int line, filedb::Recordset* firstLine) {
    if (line == 0) {
        const QString label = QStringLiteral("Date: ");
        // FDATE passes through zqNullCheck before formatting, so a null date field still gives a
        // string rather than a null variant.
        return firstLine
                   ? label + toolkit::zqDateFormat(
                                 toolkit::zqNullCheck(firstLine->fields(QStringLiteral("FDATE")))
                                     .toString())
                   : label;
    }
    const QString label = QStringLiteral("Time: ");
    return firstLine
               ? label + toolkit::zqNullCheck(firstLine->fields(QStringLiteral("PTIME"))).toString()
               : label;
}

framework::ListReportLayout activityLogReport() {
    framework::ListReportLayout layout;
    layout.moduleText = QStringLiteral("Database Utilities");
    layout.title = QStringLiteral("Database Definition Update Utility - Activity Log");
    layout.titleFont = QStringLiteral("Arial");
    layout.titleFontSize = 18;
    layout.titleY = 700;
    layout.headingLinesX = 0;
    layout.headingLinesCentred = true;
    layout.headingLines = {{QStringLiteral("Date: "), 1300}, {QStringLiteral("Time: "), 1600}};
    // ListReport calls runStamp for each heading line with its index and the record for the page's
    // first row.
    layout.headingLineText = runStamp;
    layout.afterHeadingLinesY = 1600; // where writing the time leaves the current Y
    layout.headingGap = 600;
    layout.xOffset = 0;
    layout.lineHeight = 250;
    layout.pageEnd = 14500;
    layout.orientation = QStringLiteral("P");
    // Each column takes its text from the named ACTIVITYLOG field of the current row; the widths
    // add up to 11100.
    layout.columns = {
        {.heading = QStringLiteral("Job Site"),
         .width = 1200,
         .centred = false,
         .text = fieldText(QStringLiteral("PATHNAME"))},
        {.heading = QStringLiteral("Database"),
         .width = 1400,
         .centred = false,
         .text = fieldText(QStringLiteral("DBNAME"))},
        {.heading = QStringLiteral("Table"),
         .width = 1400,
         .centred = false,
         .text = fieldText(QStringLiteral("TABLENAME"))},
        {.heading = QStringLiteral("Index"),
         .width = 1400,
         .centred = false,
         .text = fieldText(QStringLiteral("INDEXNAME"))},
        {.heading = QStringLiteral("Field"),
         .width = 1600,
         .centred = false,
         .text = fieldText(QStringLiteral("FIELDNAME"))},
        {.heading = QStringLiteral("Action"),
         .width = 4100,
         .centred = false,
         .text = fieldText(QStringLiteral("Action"))},
    };
    layout.emptyText = QStringLiteral("Activity Log is Empty.");
    // With an empty log, the emptyText line is written in the column at index 5 of the list above.
    layout.emptyColumn = 5;
    layout.endAfterPrinterProblem = false;
    return layout;
}

} // namespace

// The flags replace the base window's own, so the report opens as a top-level dialog with a title
// bar, system menu, min/max and close buttons.
frmDBUPrint::frmDBUPrint(QWidget* owner) : ReportWindow(activityLogWindow(), owner) {
    // A window of its own in front of its opener, not a child inside it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
}

// The workspace comes from the base window, under the name "wksDBU" set in activityLogWindow.
filedb::Database frmDBUPrint::openDatabase(filedb::Workspace& workspace) {
    return workspace.openDatabase(QStringLiteral("VKTDEF.MDB"));
}

// The table is opened without an index, so rows come back in the order the update run wrote them.
void frmDBUPrint::openTables(filedb::Database& database) {
    activityLog_ = database.openRecordset(toolkit::tables::kActivityLog); // stored order
    // The empty preview shows whole pages, as the finished report will.
    VSPrinter->setSetting(report::ReportSetting::ZoomMode, report::ZoomWholePage);
}

void frmDBUPrint::closeTables() {
    // Skips a recordset that openTables never opened, so closing after a failed open does nothing
    // here.
    if (activityLog_.isOpen())
        activityLog_.close();
}

void frmDBUPrint::printReportBody() {
    PrintActivityLog();
}

void frmDBUPrint::PrintActivityLog() {
    // Reset here so the report control returns to portrait after any landscape report.
    savedOrientation = 0; // the control goes back to portrait
    framework::ListReportLayout layout = activityLogReport();
    layout.pageHeader = [this](framework::ListReport& report) { PrintLogPageHeader(report); };
    framework::ListReport report(*this, std::move(layout));
    // The callback runs before the first line is written: it shows the progress text and rewinds
    // to the first row, but only when the log has rows to move to.
    report.PrintReportBody(activityLog_, {}, [this] {
        lblProcess->setText(QStringLiteral("Now Printing..."));
        if (activityLog_.recordCount() > 0)
            activityLog_.moveFirst();
    });
}

void frmDBUPrint::PrintLogPageHeader(framework::ListReport& report) {
    // activityLogReport() states the header (its title, heading lines and columns) and runStamp
    // its date and time.
    report.PrintPageHeader();
}

void showActivityLogReport(QWidget* owner) {
    auto* window = new frmDBUPrint(owner);
    window->load();
    framework::showModalUntilClosed(window);
}

} // namespace dbupdate
