// frmzqPrint, the generic report window: the rows of one table as a column list of up to 13
// columns, in the order of a chosen index, optionally only the rows of a key group of up to 3
// fixed keys, laid out while the window loads. Callers open it with zqPrintOpenWindow.
//
// The window picks its own orientation (landscape only when the columns are wider than a
// portrait page), centres the columns between the margins, and switches between the normal and
// the maximised layout only by Begin ("&Max View"): resizing it by hand lays nothing out again.
// Its load fails, with only Exit left, when the database, the table, a field or key field is
// missing, a column list has more than 13 items, a column has a width but no field name, or the
// fixed keys have a gap (a key field named after a blank one).
#pragma once

#include "framework/PrintColumnTable.h"
#include "framework/ReportWindow.h"

#include "filedb/Recordset.h"
#include "filedb/Value.h"
#include "toolkit/KeyedRecords.h"

#include <array>
#include <optional>

namespace framework {

class frmzqPrint : public ReportWindow {
    Q_OBJECT
public:
    explicit frmzqPrint(QWidget* parent = nullptr);

    // ---- Inputs, set before load(); strPathText is the folder of the database ----
    QString strDBNAME;
    QString strTable;
    QString strIndex; // blank: the table's own order
    QString strReportTitle;
    QString strModule;
    QString strColFName, strColFType, strColFSize, strColHText, strColWidth, strColAlign;
    QString strCONAME;
    QString strJOBTEXT;
    filedb::Value varIndexKey1 = filedb::Value::integer(0);
    filedb::Value varIndexKey2 = filedb::Value::integer(0);
    filedb::Value varIndexKey3 = filedb::Value::integer(0);
    QString strIndexField1, strIndexField2, strIndexField3;

    // ---- Chosen by the report ----
    QString strOrientation;
    int intKeyCount = 0;
    const PrintColumnTable& columns() const { return columns_; }
    // The start offset of the first column and the page end the body was laid out with.
    int lngStartOffset = 0;
    int lngPageEnd = 0;

    // The text of one cell of the current record.
    QString ReportCellText(int slot);

protected:
    filedb::Database openDatabase(filedb::Workspace& workspace) override;
    void openTables(filedb::Database& database) override;
    void closeTables() override;
    void printReportBody() override;

private:
    bool IsRecordInScope();
    QString FirstKeyBookmark();
    toolkit::KeyList keys() const;

    filedb::Recordset table_;
    PrintColumnTable columns_;
    std::array<std::optional<filedb::Field>, kPrintColumnSlots> fields_;
    std::array<filedb::Field, 3> keyFields_;
};

} // namespace framework
