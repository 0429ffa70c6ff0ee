// frmPLKURT03 "Print the List of User Rights Templates": every user-rights template of the
// network database in code order, laid out while the window loads, so that it opens on the
// finished report.
#pragma once

#include "filedb/Recordset.h"
#include "framework/ReportWindow.h"

namespace rights {

class frmPLKURT03 : public framework::ReportWindow {
    Q_OBJECT
public:
    explicit frmPLKURT03(QWidget* parent = nullptr);

protected:
    void openTables(filedb::Database& database) override;
    void closeTables() override;
    void printReportBody() override;

private:
    filedb::Recordset templates_;
};

} // namespace rights
