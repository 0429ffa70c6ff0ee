/*
 * Runs the user maintenance window: a USERLIST browse list with edit boxes for name, remarks and
 * the administrator flag, a button that opens the selected user's rights, and a printed list.
 * Besides the list's own recordset it keeps USERRIGHTS open so a deleted user's rights go with the
 * user, and it also opens the net tags table. Name and admin boxes are checked when left, and the
 * name again inside the store. A delete is refused while a template fill runs for the user;
 * otherwise the rights are removed one row per call.
 */
#include "rights/frmPLKURL01.h"

#include "rights/FillInProgress.h"
#include "rights/KeyGroupDelete.h"
#include "rights/RightsTables.h"
#include "rights/TemplatesList.h"
#include "rights/UsersList.h"
#include "rights/frmPLKURL02.h"
#include "rights/frmPLKURL03.h"

#include "browse/Bookmarks.h"
#include "filedb/DbError.h"
#include "framework/ChildWindows.h"
#include "framework/TextBox.h"
#include "platform/MessageBoxes.h"
#include "toolkit/ErrorReports.h"
#include "toolkit/FieldValues.h"
#include "toolkit/NetTables.h"
#include "toolkit/NetworkPath.h"

#include <QCloseEvent>
#include <QPushButton>

namespace rights {

using framework::MaintenanceLayout;

namespace {

// Box lefts and widths match the list's name, remarks and admin columns, so the edit row lines up
// under them.
MaintenanceLayout usersLayout() {
    MaintenanceLayout layout;
    layout.windowName = QStringLiteral("frmPLKURL01");
    layout.caption = QStringLiteral("User List (Assign User Rights)");
    layout.clientWidth = 9420;
    layout.clientHeight = 3405;
    layout.boxes = {
        {.name = QStringLiteral("txtUSERNAME"),
         .field = tables::kUserName,
         .maxLength = tables::kUserNameWidth,
         .centred = false,
         .left = 1365,
         .width = 1920},
        {.name = QStringLiteral("txtREMARKS"),
         .field = tables::kRemarks,
         .maxLength = tables::kRemarksWidth,
         .centred = false,
         .left = 3270,
         .width = 4650},
        {.name = QStringLiteral("txtADMIN"),
         .field = tables::kAdmin,
         .maxLength = tables::kAdminWidth,
         .centred = true,
         .left = 7905,
         .width = 1050,
         .height = 315},
    };
    layout.boxTop = 2610;
    layout.boxColor = browse::rgbColor(192, 255, 255);
    layout.buttonTop = 2835;
    layout.buttonHeight = 360;
    layout.updateLeft = 7635;
    layout.updateWidth = 750;
    layout.exitLeft = 8490;
    return layout;
}

const QString kDuplicateName = QStringLiteral("Duplicate User Name Detected.\n"
                                              "The User Name you have entered already exists.");

} // namespace

frmPLKURL01::frmPLKURL01(QWidget* parent)
    : MaintenanceWindow(usersLayout(), usersListConfig(), parent) {
    cmdDetail = addExtraButton(QStringLiteral("cmdDetail"), QStringLiteral("&Browse User Rights"),
                               3555, layout().buttonTop, 1710, layout().buttonHeight, false);
    connect(cmdDetail, &QPushButton::clicked, this, &frmPLKURL01::OpenUserRights);
    // OpenUserRights reaches the rights window only through rightsOpener_, which the constructor
    // points at openUserRightsWindow.
    rightsOpener_ = [](frmPLKURL01& from, const QString& bookmark) {
        openUserRightsWindow(from, bookmark);
    };
    requireAdministrator();
}

filedb::Database frmPLKURL01::openDatabase(filedb::Workspace& workspace) {
    const QString path = toolkit::zqNetPath(strPathText, false);
    // zqNetPath answers the literal text ERROR when it cannot resolve the path text; that becomes
    // a DbError with code 0 carrying the message below.
    if (path == QLatin1String("ERROR")) {
        // zqNetPath has said what it looked for; the load reports the location as invalid.
        throw filedb::DbError(static_cast<filedb::ErrorCode>(0),
                              QStringLiteral("Invalid Network Database Location Detected."));
    }
    // Nothing here catches what opening the database throws.
    return workspace.openDatabase(path);
}

void frmPLKURL01::openTables(filedb::Database& database) {
    MaintenanceWindow::openTables(database);
    // USERRIGHTS stays open for the window's life so deleting a user can remove that user's rights
    // row by row.
    rights_ = database.openRecordset(toolkit::tables::kUserRights);
    rights_.setIndex(tables::kUserRightsIndex);
    tags_ = database.openRecordset(toolkit::tables::kNetTags);
}

void frmPLKURL01::closeEvent(QCloseEvent* event) {
    // The extra recordsets are closed only when the window is not busy; the base class still
    // handles the close event either way.
    if (!busy()) {
        try {
            if (rights_.isOpen())
                rights_.close();
            if (tags_.isOpen())
                tags_.close();
        } catch (const filedb::DbError&) {
            // Released with the database in any case.
        }
    }
    MaintenanceWindow::closeEvent(event);
}

bool frmPLKURL01::validateField(int field) {
    switch (field) {
    // Fields are numbered by box: 1 name, 2 remarks, 3 admin.
    case 1:
        return ValidateUserName();
    case 3:
        return ValidateAdminOption();
    default:
        return true; // remarks are free
    }
}

bool frmPLKURL01::ValidateUserName() {
    framework::TextBox* box = txtUSERNAME();
    if (toolkit::zqIsBlank(box->text())) {
        refuse(QStringLiteral("Empty User Name Detected"));
        return false;
    }
    // Names are kept in lower case, so the duplicate check compares lowered text: "ABC" becomes
    // "abc" and clashes with a stored "abc".
    box->setText(box->text().toLower());
    if (keyTakenByAnother(tables::kUsersNameIndex, filedb::Value(box->text()))) {
        refuse(kDuplicateName);
        return false;
    }
    return true;
}

bool frmPLKURL01::ValidateAdminOption() {
    framework::TextBox* box = txtADMIN();
    if (toolkit::zqIsBlank(box->text())) {
        refuse(QStringLiteral("Blank 'ADMIN?' Option Detected."));
        return false;
    }
    // Upper-casing first lets "y" and "n" pass as Y and N; anything else, such as "yes", is
    // refused.
    box->setText(box->text().toUpper());
    if (box->text() != QLatin1String("Y") && box->text() != QLatin1String("N")) {
        refuse(QStringLiteral("'ADMIN' Option Must Be 'Y/N'."));
        return false;
    }
    return true;
}

void frmPLKURL01::fillBoxes() {
    filedb::Recordset& rs = list().recordset();
    txtUSERNAME()->setText(toolkit::zqNullCheck(rs.fields(tables::kUserName)).toString());
    txtREMARKS()->setText(toolkit::zqNullCheck(rs.fields(tables::kRemarks)).toString());
    // ADMIN is a boolean field shown in the box as Y or N.
    txtADMIN()->setText(toolkit::zqNullCheck(rs.fields(tables::kAdmin)).toBool()
                            ? QStringLiteral("Y")
                            : QStringLiteral("N"));
}

void frmPLKURL01::writeFields(filedb::Recordset& recordset) {
    recordset.setCollect(tables::kUserName, txtUSERNAME()->text());
    recordset.setCollect(tables::kRemarks, txtREMARKS()->text());
    // Only Y stores true; after ValidateAdminOption the box holds Y or N.
    recordset.setCollect(tables::kAdmin, filedb::Value(txtADMIN()->text() == QLatin1String("Y")));
}

void frmPLKURL01::storeRecord(bool adding) {
    // Another program may have stored the name, or made someone else the administrator, since
    // the window opened and the box was checked.
    storeWithChecks(
        adding,
        [this] {
            // Inside the store the name is checked again against USERNAME, with box 1 named for
            // the refusal; USERTAG is handed to storeWithChecks as the user's tag field.
            refuseTakenKey(tables::kUsersNameIndex, filedb::Value(txtUSERNAME()->text()), 1,
                           kDuplicateName);
        },
        tables::kUserTag);
}

QString frmPLKURL01::deleteQuestion() {
    const QString name =
        toolkit::zqNullCheck(list().recordset().fields(tables::kUserName)).toString();
    // trimSpaces drops padding from the stored name before it goes into the question.
    return QStringLiteral("OK to Delete User: ") + toolkit::trimSpaces(name) +
           QStringLiteral("\n and All Related Detail?");
}

void frmPLKURL01::beforeDeleteBatch() {
    const std::int32_t user =
        toolkit::zqNullCheck(list().recordset().fields(tables::kUserTag)).toLong();
    // A template fill running for this user in the same database blocks the whole delete:
    // WriteRefused is thrown, carrying the fill's refusal text.
    if (FillInProgress::running(database().name(), user))
        throw framework::WriteRefused{FillInProgress::refusalText()};
}

bool frmPLKURL01::deleteDependentRow() {
    const std::int32_t user =
        toolkit::zqNullCheck(list().recordset().fields(tables::kUserTag)).toLong();
    // Each call deletes at most one of the user's rights, the first in USERRIGHTS order, and
    // answers false once none is left.
    return deleteFirstOfKeyGroup(rights_, tables::kUserRightsIndex, tables::kUserTag, user);
}

void frmPLKURL01::OpenUserRights() {
    // openSelectedDetail hands the selected user's bookmark to the opener.
    openSelectedDetail(QStringLiteral("OpenUserRights"),
                       [this](const QString& bookmark) { rightsOpener_(*this, bookmark); });
}

void frmPLKURL01::extraCommand(int keyCode) {
    // Any other key code is ignored.
    if (keyCode == kOpenDetailKey)
        OpenUserRights();
}

// The report is given the same network path text, so it reads the same database.
void frmPLKURL01::printList() {
    // Loading lays the report out before the window is shown.
    framework::openLoaded<frmPLKURL03>(
        framework::workAreaOf(this), framework::ChildFrame::Maximisable, lngMAINHeight,
        lngMAINWidth, [this](frmPLKURL03& report) { report.strPathText = strPathText; });
}

frmPLKURL01* openUserListWindow(QMdiArea* workArea, const QString& pathText, int mainHeight,
                                int mainWidth) {
    // Opens the users window as a menu list window with the caller's path text and main-window
    // size.
    return framework::openMenuListWindow<frmPLKURL01>(workArea, pathText, mainHeight, mainWidth);
}

} // namespace rights
