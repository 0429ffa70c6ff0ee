// frmPLKURL04 "Print List of User Rights Items": the rights of one user, from the user's first
// right in index "USERRIGHTS" order while the rights carry the user's number, each with its
// access item's code and description (or "?" texts) and "Yes"/"No".
#pragma once

#include "rights/AccessItemLookup.h"

#include "filedb/Recordset.h"
#include "framework/ReportWindow.h"

#include <cstdint>

namespace rights {

class frmPLKURL04 : public framework::ReportWindow {
    Q_OBJECT
public:
    explicit frmPLKURL04(QWidget* parent = nullptr);

    // Inputs, set before load().
    std::int32_t lngUSERTAG = 0;
    QString strUSERNAME;
    QString strREMARKS;
    QString strBoundTop; // the user's first right
    QString strBoundBot; // the last; the report runs to the user's end regardless

protected:
    void openTables(filedb::Database& database) override;
    void closeTables() override;
    void printReportBody() override;

private:
    filedb::Recordset rights_;
    AccessItemLookup accessItems_;
};

} // namespace rights
