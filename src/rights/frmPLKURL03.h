// frmPLKURL03 "Print the List of Users": every user of the network database in name order, with
// number, name, remarks and administrator flag, laid out while the window loads.
#pragma once

#include "filedb/Recordset.h"
#include "framework/ReportWindow.h"

namespace rights {

class frmPLKURL03 : public framework::ReportWindow {
    Q_OBJECT
public:
    explicit frmPLKURL03(QWidget* parent = nullptr);

protected:
    void openTables(filedb::Database& database) override;
    void closeTables() override;
    void printReportBody() override;

private:
    filedb::Recordset users_;
};

} // namespace rights
