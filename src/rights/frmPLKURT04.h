// frmPLKURT04 "Print List of User Rights Template Items": the items of one template, from its
// first item in index "URTITEMS" order while the items carry the template's tag, each with its
// access item's code and description (or "?" texts for a deleted access item) and "Yes"/"No".
#pragma once

#include "rights/AccessItemLookup.h"

#include "filedb/Recordset.h"
#include "framework/ReportWindow.h"

#include <cstdint>

namespace rights {

class frmPLKURT04 : public framework::ReportWindow {
    Q_OBJECT
public:
    explicit frmPLKURT04(QWidget* parent = nullptr);

    // Inputs, set before load().
    std::int32_t lngURTTAG = 0;
    QString strURTCODE;
    QString strURTNAME;
    QString strBoundTop; // the template's first item
    QString strBoundBot; // its last item; the report runs to the template's end regardless

protected:
    void openTables(filedb::Database& database) override;
    void closeTables() override;
    void printReportBody() override;

private:
    filedb::Recordset items_;
    AccessItemLookup accessItems_;
};

} // namespace rights
