// frmPLKUAI02 "Print List of User Access Items": the access items of one module (code,
// description, form name) in code order, under a heading that names the module, laid out while
// the window loads, so that it opens on the finished report.
//
// The report starts at the module's first item, found by the module's code, and ends at the
// first item of another module; an orphaned module (missing from MODULES) prints its items like
// any other, and a module without items gives an empty finished report.
#pragma once

#include "filedb/Recordset.h"
#include "framework/ReportWindow.h"

namespace netaccess {

class frmPLKUAI02 : public framework::ReportWindow {
    Q_OBJECT
public:
    explicit frmPLKUAI02(QWidget* parent = nullptr);

    // ---- Inputs, set before load() besides strPathText ----
    QString strModuleID;   // the module whose items are printed; printed in the heading
    QString strModuleName; // printed in the heading
    QString strBoundTop;   // the module's first item as the opener listed it (not needed)
    QString strBoundBot;   // the module's last item as the opener listed it (not needed)

protected:
    void openTables(filedb::Database& database) override;
    void closeTables() override;
    void printReportBody() override;

private:
    filedb::Recordset items_;
};

} // namespace netaccess
