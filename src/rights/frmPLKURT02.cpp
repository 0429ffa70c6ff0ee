/*
 * Shows one template's items through ItemRowsWindow, under a heading of the template's code and
 * description. One AccessItemLookup is made per window and shared by the list configuration and
 * the base window. openTables reads the heading from the template at strURTBOOKMARK and makes that
 * template the owner whose tag the item rows carry; printList passes the tag, the heading texts
 * and the list's bounds to a frmPLKURT04.
 */
#include "rights/frmPLKURT02.h"

#include "rights/HeadingLabel.h"
#include "rights/RightsTables.h"
#include "rights/TemplateItemsList.h"
#include "rights/frmPLKURT04.h"

#include "framework/ChildWindows.h"
#include "toolkit/FieldValues.h"

#include <QCloseEvent>
#include <QLabel>

namespace rights {

// Delegating to the private constructor lets the list configuration and the window share one
// lookup.
frmPLKURT02::frmPLKURT02(QWidget* parent)
    : frmPLKURT02(std::make_shared<AccessItemLookup>(), parent) {}

frmPLKURT02::frmPLKURT02(std::shared_ptr<AccessItemLookup> lookup, QWidget* parent)
    : ItemRowsWindow(itemRowsLayout(QStringLiteral("frmPLKURT02"),
                                    QStringLiteral("User Rights Template Detail"), 7425),
                     templateItemsListConfig(lookup), lookup, tables::kUrtTag,
                     ItemRowGeometry{210, 1245, 1440, 6000}, parent) {
    // Caption and value labels sit on one row; the value labels stay empty until openTables fills
    // them.
    headingCaption(this, QStringLiteral("lblHURTCODE_CAPTION"), QStringLiteral("URT Code:"), 210,
                   180, 900);
    lblURTCODE = headingValue(this, QStringLiteral("lblURTCODE"), 1140, 180, 1050);
    lblURTNAME = headingValue(this, QStringLiteral("lblURTNAME"), 2220, 180, 5250);
}

void frmPLKURT02::openTables(filedb::Database& database) {
    templates_ = database.openRecordset(toolkit::tables::kTemplates);
    ItemRowsWindow::openTables(database);
    // The heading is read from the record at the bookmark before setOwner takes the same recordset
    // and bookmark, with the message for a template that is no longer there.
    templates_.setBookmark(strURTBOOKMARK);
    lblURTCODE->setText(toolkit::zqNullCheck(templates_.fields(tables::kUrtCode)).toString());
    lblURTNAME->setText(toolkit::zqNullCheck(templates_.fields(tables::kUrtName)).toString());
    setOwner(templates_, strURTBOOKMARK, QStringLiteral("User Rights Template No Longer Exists."));
}

void frmPLKURT02::closeEvent(QCloseEvent* event) {
    // Same release as the templates window: skipped while busy, close errors swallowed, the base
    // closeEvent always runs.
    if (!busy()) {
        try {
            if (templates_.isOpen())
                templates_.close();
        } catch (const filedb::DbError&) {
            // Released with the database in any case.
        }
    }
    ItemRowsWindow::closeEvent(event);
}

QString frmPLKURT02::deleteQuestionLead() const {
    return QStringLiteral("OK to Delete URT Item: ");
}

void frmPLKURT02::printList() {
    // The report is created without a parent, filled and loaded here, and only then handed to
    // openCentred.
    auto* report = new frmPLKURT04;
    report->strPathText = strPathText;
    report->lngURTTAG = ownerTag();
    report->strURTCODE = lblURTCODE->text();
    report->strURTNAME = lblURTNAME->text();
    report->strBoundTop = list().state().strFirstBookmark;
    report->strBoundBot = list().state().strLastBookmark;
    report->load(); // lays the report out before the window is shown
    framework::openCentred(framework::workAreaOf(this), report, framework::ChildFrame::Maximisable,
                           lngMAINHeight, lngMAINWidth);
}

frmPLKURT02* openTemplateItemsWindow(framework::MaintenanceWindow& from,
                                     const QString& templateBookmark) {
    // The lambda captures `from` and the bookmark by reference, so openLoaded must call it before
    // returning; besides the inputs it passes the logon name source on. The items window opens
    // Fixed, unlike the Maximisable reports.
    return framework::openLoaded<frmPLKURT02>(framework::workAreaOf(&from),
                                              framework::ChildFrame::Fixed, from.lngMAINHeight,
                                              from.lngMAINWidth, [&](frmPLKURT02& window) {
                                                  window.strPathText = from.strPathText;
                                                  window.lngMAINHeight = from.lngMAINHeight;
                                                  window.lngMAINWidth = from.lngMAINWidth;
                                                  window.strURTBOOKMARK = templateBookmark;
                                                  window.setLogonNameSource(from.logonNameSource());
                                              });
}

} // namespace rights
