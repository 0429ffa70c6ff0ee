/*
 * Maintains the user-rights templates through the shared maintenance window: the layout gives it a
 * code box and a description box, validateField sends each box to its check, and storeRecord
 * repeats the duplicate-code check at store time before the base stores the row with its tag
 * field. Deleting a template runs deleteDependentRow against the items table opened in openTables,
 * keyed by the selected template's tag. The Browse URT Detail button and the detail key both reach
 * OpenTemplateItems, which hands the selected template's bookmark to the items opener.
 */
#include "rights/frmPLKURT01.h"

#include "rights/KeyGroupDelete.h"
#include "rights/RightsTables.h"
#include "rights/TemplatesList.h"
#include "rights/frmPLKURT02.h"
#include "rights/frmPLKURT03.h"

#include "browse/Bookmarks.h"
#include "framework/BrowseListView.h"
#include "framework/ChildWindows.h"
#include "framework/TextBox.h"
#include "platform/MessageBoxes.h"
#include "toolkit/ErrorReports.h"
#include "toolkit/FieldValues.h"
#include "toolkit/NetTables.h"

#include <QCloseEvent>
#include <QPushButton>

namespace rights {

using framework::MaintenanceLayout;

namespace {

// The boxes are numbered in list order from 1, so txtURTCODE is box 1 and txtURTNAME is box 2;
// validateField and the store-time check rely on that numbering.
MaintenanceLayout templatesLayout() {
    MaintenanceLayout layout;
    layout.windowName = QStringLiteral("frmPLKURT01");
    layout.caption = QStringLiteral("User Rights Templates");
    layout.clientWidth = 7215;
    layout.clientHeight = 3525;
    layout.boxes = {
        {.name = QStringLiteral("txtURTCODE"),
         .field = tables::kUrtCode,
         .maxLength = tables::kUrtCodeWidth,
         .centred = true,
         .left = 240,
         .width = 1260},
        {.name = QStringLiteral("txtURTNAME"),
         .field = tables::kUrtName,
         .maxLength = tables::kUrtNameWidth,
         .centred = false,
         .left = 1485,
         .width = 5250},
    };
    layout.boxTop = 2610;
    layout.updateLeft = 5400;
    layout.updateWidth = 750;
    layout.exitLeft = 6255;
    return layout;
}

// Shared by the box check and the store-time check, so a taken code is refused with the same text
// either way.
const QString kDuplicateCode =
    QStringLiteral("Duplicate User Rights Template Code Detected.\n"
                   "The User Rights Template Code you have entered already exists.");

} // namespace

// The extra button takes its own left and width but the layout's button row; the default opener
// opens a frmPLKURT02 through openTemplateItemsWindow, and setItemsOpener can replace it.
frmPLKURT01::frmPLKURT01(QWidget* parent)
    : MaintenanceWindow(templatesLayout(), templatesListConfig(), parent) {
    requireAdministrator();
    cmdDetail = addExtraButton(QStringLiteral("cmdDetail"), QStringLiteral("&Browse URT Detail"),
                               3555, layout().buttonTop, 1710, layout().buttonHeight, false);
    connect(cmdDetail, &QPushButton::clicked, this, &frmPLKURT01::OpenTemplateItems);
    itemsOpener_ = [](frmPLKURT01& from, const QString& bookmark) {
        openTemplateItemsWindow(from, bookmark);
    };
}

void frmPLKURT01::openTables(filedb::Database& database) {
    // The base opens its own tables first; the items table is then set to the index that
    // deleteDependentRow searches by template tag.
    MaintenanceWindow::openTables(database);
    items_ = database.openRecordset(toolkit::tables::kTemplateItems);
    items_.setIndex(tables::kTemplateItemsIndex);
    // The counter is read afresh for every add; opening it here makes a missing table a load
    // failure rather than a surprise at the first Update.
    tags_ = database.openRecordset(toolkit::tables::kNetTags);
}

void frmPLKURT01::closeEvent(QCloseEvent* event) {
    // While the window is busy the tables stay open; a close error is swallowed so the base
    // closeEvent still runs.
    if (!busy()) {
        try {
            if (items_.isOpen())
                items_.close();
            if (tags_.isOpen())
                tags_.close();
        } catch (const filedb::DbError&) {
            // Released with the database in any case.
        }
    }
    MaintenanceWindow::closeEvent(event);
}

bool frmPLKURT01::validateField(int field) {
    // Any other field number passes unchecked.
    switch (field) {
    case 1:
        return ValidateTemplateCode();
    case 2:
        return ValidateTemplateName();
    default:
        return true;
    }
}

bool frmPLKURT01::ValidateTemplateCode() {
    framework::TextBox* box = txtURTCODE();
    if (toolkit::zqIsBlank(box->text())) {
        refuse(QStringLiteral("Empty User Rights Template Code Detected"));
        return false;
    }
    // Upper-casing before the lookup is what makes "ab" and "AB" one code: both are searched for
    // and stored as "AB".
    box->setText(box->text().toUpper());
    // A template may keep its own code; no other template may have it.
    if (keyTakenByAnother(tables::kTemplatesCodeIndex, filedb::Value(box->text()))) {
        refuse(kDuplicateCode);
        return false;
    }
    return true;
}

bool frmPLKURT01::ValidateTemplateName() {
    if (toolkit::zqIsBlank(txtURTNAME()->text())) {
        refuse(QStringLiteral("Blank User Rights Template Description Detected."));
        return false;
    }
    return true;
}

void frmPLKURT01::storeRecord(bool adding) {
    // Another program may have stored the code since the box was checked.
    storeWithChecks(
        adding,
        [this] {
            // Box number 1 is the code box, as in validateField.
            refuseTakenKey(tables::kTemplatesCodeIndex, filedb::Value(txtURTCODE()->text()), 1,
                           kDuplicateCode);
        },
        tables::kUrtTag);
}

// For code "AB" and name "Sales" this gives "OK to Delete User Rights Template: ", a line break,
// "AB - Sales", a line break and " and All Related Detail?".
QString frmPLKURT01::deleteQuestion() {
    filedb::Recordset& rs = list().recordset();
    const QString code = toolkit::zqNullCheck(rs.fields(tables::kUrtCode)).toString();
    const QString name = toolkit::zqNullCheck(rs.fields(tables::kUrtName)).toString();
    return QStringLiteral("OK to Delete User Rights Template: \n") + toolkit::trimSpaces(code) +
           QStringLiteral(" - ") + toolkit::trimSpaces(name) +
           QStringLiteral("\n and All Related Detail?");
}

bool frmPLKURT01::deleteDependentRow() {
    // Reads the tag of the template selected in the list and has deleteFirstOfKeyGroup remove the
    // first item under that tag in the items index; its bool is the answer.
    const std::int32_t tag =
        toolkit::zqNullCheck(list().recordset().fields(tables::kUrtTag)).toLong();
    return deleteFirstOfKeyGroup(items_, tables::kTemplateItemsIndex, tables::kUrtTag, tag);
}

void frmPLKURT01::OpenTemplateItems() {
    // The callback goes through itemsOpener_ at each call, so an opener set later by
    // setItemsOpener takes effect on the next open.
    openSelectedDetail(QStringLiteral("OpenTemplateItems"),
                       [this](const QString& bookmark) { itemsOpener_(*this, bookmark); });
}

void frmPLKURT01::extraCommand(int keyCode) {
    // Other key codes do nothing here.
    if (keyCode == kOpenDetailKey)
        OpenTemplateItems();
}

void frmPLKURT01::printList() {
    // Loading lays the report out before the window is shown.
    framework::openLoaded<frmPLKURT03>(
        framework::workAreaOf(this), framework::ChildFrame::Maximisable, lngMAINHeight,
        lngMAINWidth, [this](frmPLKURT03& report) { report.strPathText = strPathText; });
}

frmPLKURT01* openTemplatesWindow(QMdiArea* workArea, const QString& pathText, int mainHeight,
                                 int mainWidth) {
    return framework::openMenuListWindow<frmPLKURT01>(workArea, pathText, mainHeight, mainWidth);
}

} // namespace rights
