/*
 * Prints one user's rights. The caller sets lngUSERTAG, the name, the remarks and strBoundTop
 * before load. openTables opens the rights table and the access-item lookup that itemsReportLayout
 * uses for each item's code and description. printReportBody starts at strBoundTop and prints
 * while a row's user number equals lngUSERTAG.
 */
#include "rights/frmPLKURL04.h"

#include "rights/ItemsReport.h"
#include "rights/RightsTables.h"

#include "toolkit/FieldValues.h"

namespace rights {

namespace {

framework::ReportWindowLayout userRightsReportWindow() {
    framework::ReportWindowLayout layout;
    layout.windowName = QStringLiteral("frmPLKURL04");
    layout.caption = QStringLiteral("Print List of User Rights Items");
    return layout;
}

} // namespace

frmPLKURL04::frmPLKURL04(QWidget* parent) : ReportWindow(userRightsReportWindow(), parent) {}

void frmPLKURL04::openTables(filedb::Database& database) {
    rights_ = database.openRecordset(toolkit::tables::kUserRights);
    accessItems_.open(database);
}

void frmPLKURL04::closeTables() {
    if (rights_.isOpen())
        rights_.close();
    accessItems_.close();
}

void frmPLKURL04::printReportBody() {
    framework::ListReport report(
        *this,
        itemsReportLayout(QStringLiteral("User Rights Items"),
                          {QStringLiteral("User Name: ") + toolkit::trimSpaces(strUSERNAME), 1200},
                          {QStringLiteral("    Remarks: ") + toolkit::trimSpaces(strREMARKS), 1500},
                          accessItems_));
    report.PrintReportBody(
        rights_, {{filedb::Value::longValue(lngUSERTAG), rights_.fields(tables::kUserTag)}},
        [this] {
            // The rights index is set before the bookmark is applied, so moving on from the user's
            // first right walks that user's rights in index order; strBoundBot is not read,
            // because the key match on the user number ends the run.
            rights_.setIndex(tables::kUserRightsIndex);
            rights_.setBookmark(strBoundTop);
        });
}

} // namespace rights
