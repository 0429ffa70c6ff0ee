// frmPLKMOD02 "Print the List of Modules": every module of the network database in code order,
// laid out while the window loads, so that it opens on the finished report.
#pragma once

#include "filedb/Recordset.h"
#include "framework/ReportWindow.h"

namespace netaccess {

class frmPLKMOD02 : public framework::ReportWindow {
    Q_OBJECT
public:
    explicit frmPLKMOD02(QWidget* parent = nullptr);

protected:
    void openTables(filedb::Database& database) override;
    void closeTables() override;
    void printReportBody() override;

private:
    filedb::Recordset modules_;
};

} // namespace netaccess
