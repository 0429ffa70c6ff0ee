// frmDBUPrint "Print Database Definition Update Activity Log": the rows of ACTIVITYLOG in the
// definition file, in the order the last update run wrote them, laid out when Begin is pressed.
//
// A report window of its own, shown modally by the definition update window. Begin or Exit stop
// the report between two rows; the pages laid out so far stay viewable and printable. Each page's
// heading shows the date and time of its own first row; an empty log gives one page whose only
// line reads "Activity Log is Empty.".
#pragma once

#include "filedb/Recordset.h"
#include "framework/ListReport.h"
#include "framework/ReportWindow.h"

namespace dbupdate {

class frmDBUPrint : public framework::ReportWindow {
    Q_OBJECT
public:
    explicit frmDBUPrint(QWidget* owner = nullptr);

protected:
    filedb::Database openDatabase(filedb::Workspace& workspace) override;
    void openTables(filedb::Database& database) override;
    void closeTables() override;
    void printReportBody() override;

private:
    // The report body: a line for every ACTIVITYLOG row in stored order, or the one line of an
    // empty log, from document start to end; the window's Begin runs it.
    void PrintActivityLog();
    // The header of every page: the page band, the title, "Date: " and "Time: " of the run that
    // wrote the page's first row, and the column headings.
    void PrintLogPageHeader(framework::ListReport& report);

    filedb::Recordset activityLog_;
};

// Shows the activity-log report modally over `owner` and returns once it has closed.
void showActivityLogReport(QWidget* owner);

} // namespace dbupdate
