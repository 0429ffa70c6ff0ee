/*
 * Prints every user of the network database as a four-column list report. The constructor hands
 * the window layout to ReportWindow, and openTables opens the user table. printReportBody then
 * runs a ListReport over that table from the first user in name order, and closeTables releases
 * the recordset.
 */
#include "rights/frmPLKURL03.h"

#include "rights/RightsTables.h"

#include "framework/ListReport.h"
#include "toolkit/FieldValues.h"

namespace rights {

using browse::fieldText;

namespace {

framework::ReportWindowLayout usersReportWindow() {
    framework::ReportWindowLayout layout;
    layout.windowName = QStringLiteral("frmPLKURL03");
    layout.caption = QStringLiteral("Print the List of Users");
    return layout;
}

framework::ListReportLayout usersReport() {
    framework::ListReportLayout layout;
    layout.moduleText = QStringLiteral("Quorvane");
    layout.title = QStringLiteral("List of Users");
    layout.titleY = 800;
    layout.headingGap = 600 + 100;
    layout.xOffset = 1200;
    layout.lineHeight = 250;
    layout.pageEnd = 11000;
    layout.columns = {
        {.heading = QStringLiteral("User No."),
         .width = 1000,
         .centred = true,
         .text =
             [](filedb::Recordset& rs) {
                 // The user number is printed as a plain decimal with no padding, so user 7 prints
                 // as "7", centred in its 1000-wide column.
                 return QString::number(toolkit::zqNullCheck(rs.fields(tables::kUserTag)).toLong());
             }},
        {.heading = QStringLiteral("User Name"),
         .width = 1500,
         .centred = true,
         .text = fieldText(tables::kUserName)},
        {.heading = QStringLiteral("Remarks"),
         .width = 5000,
         .centred = false,
         .text = fieldText(tables::kRemarks)},
        {.heading = QStringLiteral("Admin?"),
         .width = 1500,
         .centred = true,
         .text =
             [](filedb::Recordset& rs) {
                 return toolkit::zqNullCheck(rs.fields(tables::kAdmin)).toBool()
                            ? QStringLiteral("Yes")
                            : QStringLiteral("No");
             }},
    };
    return layout;
}

} // namespace

frmPLKURL03::frmPLKURL03(QWidget* parent) : ReportWindow(usersReportWindow(), parent) {}

void frmPLKURL03::openTables(filedb::Database& database) {
    users_ = database.openRecordset(toolkit::tables::kUserList);
}

// Only an open recordset is closed, so closing after a failed openTables has nothing to do.
void frmPLKURL03::closeTables() {
    if (users_.isOpen())
        users_.close();
}

void frmPLKURL03::printReportBody() {
    framework::ListReport report(*this, usersReport());
    // No key list is passed, unlike the rights report, which stops when the user number changes;
    // the positioning step only picks the order and the first row.
    report.PrintReportBody(users_, {}, [this] {
        // The name index is set before moveFirst, so the first row printed is the lowest name.
        users_.setIndex(tables::kUsersNameIndex);
        // An empty table gives an empty finished report.
        if (users_.recordCount() > 0)
            users_.moveFirst();
    });
}

} // namespace rights
