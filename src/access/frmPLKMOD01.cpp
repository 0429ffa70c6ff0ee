/*
 * The modules maintenance window on MaintenanceWindow: modulesLayout places the code and name
 * boxes under the list, the validators refuse a blank code, a code another module has or a blank
 * name, and storeRecord repeats the duplicate test while storing. printList opens the report
 * window on the same folder. The constructor calls requireAdministrator.
 */
#include "access/frmPLKMOD01.h"

#include "access/ModulesList.h"
#include "access/frmPLKMOD02.h"

#include "framework/ChildWindows.h"
#include "framework/TextBox.h"
#include "platform/MessageBoxes.h"
#include "toolkit/FieldValues.h"
#include "toolkit/NetTables.h"

namespace netaccess {

namespace {

framework::MaintenanceLayout modulesLayout() {
    framework::MaintenanceLayout layout;
    layout.windowName = QStringLiteral("frmPLKMOD01");
    layout.caption = QStringLiteral("Modules");
    layout.clientWidth = 6720;
    layout.clientHeight = 3525;
    // The boxes line up with the list columns of modulesListConfig at 240 and 1245, and their
    // lengths are the field widths kModuleIdWidth and kModuleNameWidth, 3 and 50.
    layout.boxes = {
        {.name = QStringLiteral("txtMODULEID"),
         .field = toolkit::net::kModuleId,
         .maxLength = toolkit::net::kModuleIdWidth,
         .centred = true,
         .left = 240,
         .width = 1020},
        {.name = QStringLiteral("txtMODULENAME"),
         .field = toolkit::net::kModuleName,
         .maxLength = toolkit::net::kModuleNameWidth,
         .centred = false,
         .left = 1245,
         .width = 5000},
    };
    layout.boxTop = 2610;
    return layout;
}

const QString kDuplicateCode = QStringLiteral("Duplicate Module Code Detected.\n"
                                              "The Module Code you have entered already exists.");

} // namespace

frmPLKMOD01::frmPLKMOD01(QWidget* parent)
    : MaintenanceWindow(modulesLayout(), modulesListConfig(), parent) {
    requireAdministrator();
}

// The numbers are the focusField values of the list columns, 1 the code and 2 the name; any other
// field passes.
bool frmPLKMOD01::validateField(int field) {
    switch (field) {
    case 1:
        return ValidateModuleCode();
    case 2:
        return ValidateModuleName();
    default:
        return true;
    }
}

bool frmPLKMOD01::ValidateModuleCode() {
    framework::TextBox* box = txtMODULEID();
    if (toolkit::zqIsBlank(box->text())) {
        refuse(QStringLiteral("Empty Module Code Detected"));
        return false;
    }
    // Upper-casing before the lookup makes "ab1" and "AB1" one code, and the box then shows the
    // form that is looked up.
    box->setText(box->text().toUpper());
    // A module may keep its own code; no other module may have it.
    if (keyTakenByAnother(toolkit::net::kModulesIndex, filedb::Value(box->text()))) {
        refuse(kDuplicateCode);
        return false;
    }
    return true;
}

void frmPLKMOD01::storeRecord(bool adding) {
    // Another program may have stored the code since the box was checked.
    storeWithChecks(adding, [this] {
        refuseTakenKey(toolkit::net::kModulesIndex, filedb::Value(txtMODULEID()->text()), 1,
                       kDuplicateCode);
    });
}

bool frmPLKMOD01::ValidateModuleName() {
    if (toolkit::zqIsBlank(txtMODULENAME()->text())) {
        refuse(QStringLiteral("Blank Module Name Detected."));
        return false;
    }
    return true;
}

QString frmPLKMOD01::deleteQuestion() {
    filedb::Recordset& rs = list().recordset();
    // Code and name come from the recordset's current record, the name through trimSpaces before
    // it goes into the question.
    const QString code = toolkit::zqNullCheck(rs.fields(toolkit::net::kModuleId)).toString();
    const QString name = toolkit::zqNullCheck(rs.fields(toolkit::net::kModuleName)).toString();
    return QStringLiteral("OK to Delete Module Code ") + code + u' ' + toolkit::trimSpaces(name) +
           u'?';
}

// The report window gets this window's folder before it loads, and the main window's sizes; this
// window stays open behind it.
void frmPLKMOD01::printList() {
    // Loading lays the report out before the window is shown.
    framework::openLoaded<frmPLKMOD02>(
        framework::workAreaOf(this), framework::ChildFrame::Maximisable, lngMAINHeight,
        lngMAINWidth, [this](frmPLKMOD02& report) { report.strPathText = strPathText; });
}

frmPLKMOD01* openModulesWindow(QMdiArea* workArea, const QString& pathText, int mainHeight,
                               int mainWidth) {
    return framework::openMenuListWindow<frmPLKMOD01>(workArea, pathText, mainHeight, mainWidth);
}

} // namespace netaccess
