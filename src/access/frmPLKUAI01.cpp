/*
 * Gives the shared maintenance window its access items layout, a module heading, Search and Select
 * Module buttons, and the hooks for load, checks, storing, deleting and printing. The load opens
 * MODULES, the item list, NETSETTINGS and NETTAGS, reads the current module from NETSETTINGS and
 * fills the first page scoped to that module. Select Module and Search run their modal work inside
 * a BusyScope, then returnFromDialog hands the activation and the focus back to the list. Adds get
 * a new tag through addWithNetTag and the current module's code; edits go through the base class's
 * store.
 */
#include "access/frmPLKUAI01.h"

#include "access/AccessItemsList.h"
#include "access/frmPLKMODSEL.h"
#include "access/frmPLKUAI02.h"

#include "browse/Bookmarks.h"
#include "filedb/DbError.h"
#include "filedb/Transaction.h"
#include "framework/BrowseListView.h"
#include "framework/ChildWindows.h"
#include "framework/FormFonts.h"
#include "framework/FormStyle.h"
#include "framework/TextBox.h"
#include "framework/zqSearch.h"
#include "platform/KeyCodes.h"
#include "platform/MessageBoxes.h"
#include "toolkit/FieldValues.h"
#include "toolkit/NetTables.h"
#include "toolkit/NetTags.h"

#include <QLabel>
#include <QPushButton>

namespace netaccess {

namespace {

framework::MaintenanceLayout accessItemsLayout() {
    // Each text box is limited to its field's width; boxes sit at boxTop and buttons at buttonTop,
    // each placed by its left edge in twips.
    framework::MaintenanceLayout layout;
    layout.windowName = QStringLiteral("frmPLKUAI01");
    layout.caption = QStringLiteral("User Access Items");
    layout.clientWidth = 9510;
    layout.clientHeight = 3840;
    // validateField's numbers 1, 2 and 3 go with txtUAICODE, txtDESC and txtFORMNAME, which read
    // box(1) to box(3).
    layout.boxes = {
        {.name = QStringLiteral("txtUAICODE"),
         .field = toolkit::net::kUaiCode,
         .maxLength = toolkit::net::kUaiCodeWidth,
         .centred = false,
         .left = 210,
         .width = 1245,
         .height = 315},
        {.name = QStringLiteral("txtDESC"),
         .field = toolkit::net::kDesc,
         .maxLength = toolkit::net::kDescWidth,
         .centred = false,
         .left = 1440,
         .width = 6000,
         .height = 315},
        {.name = QStringLiteral("txtFORMNAME"),
         .field = toolkit::net::kFormName,
         .maxLength = toolkit::net::kFormNameWidth,
         .centred = false,
         .left = 7425,
         .width = 1590,
         .height = 315},
    };
    layout.boxTop = 2985;
    layout.buttonTop = 3255;
    layout.buttonWidth = 735;
    layout.buttonHeight = 375;
    layout.addLeft = 225;
    layout.editLeft = 1050;
    layout.deleteLeft = 1860;
    layout.printLeft = 2700;
    layout.updateLeft = 7725;
    layout.exitLeft = 8565;
    layout.exitColor = browse::rgbColor(192, 192, 192);
    return layout;
}

QLabel* headingLabel(QWidget* form, const char* name, const QString& text, int left, int width) {
    auto* label = new QLabel(text, form);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    // Every heading label shares top 180 and height 255 in twips; only left and width vary.
    framework::placeTwips(label, left, 180, width, 255);
    return label;
}

} // namespace

frmPLKUAI01::frmPLKUAI01(QWidget* parent)
    : MaintenanceWindow(accessItemsLayout(), accessItemsListConfig(), parent) {
    lblHMODULE = headingLabel(this, "lblHMODULE", QStringLiteral("Module:"), 240, 600);
    const QFont headingFont = framework::formFont(QStringLiteral("MS Sans Serif"), 9.75);
    // One loop builds both heading values: lblMODULEID at left 885, width 510, and lblMODULENAME
    // at left 1440, width 5235, each with the larger font and a filled background.
    for (QLabel** label : {&lblMODULEID, &lblMODULENAME}) {
        const bool code = label == &lblMODULEID;
        *label = headingLabel(this, code ? "lblMODULEID" : "lblMODULENAME", QString(),
                              code ? 885 : 1440, code ? 510 : 5235);
        (*label)->setFont(headingFont);
        framework::setBackground(*label, browse::rgbColor(224, 224, 224));
    }
    cmdSearch = addExtraButton(QStringLiteral("cmdSearch"), QStringLiteral("&Search"), 3525, 3255,
                               735, 375, true);
    cmdSelect = addExtraButton(QStringLiteral("cmdSelect"), QStringLiteral("Select &Module"), 4365,
                               3255, 1380, 375, true);
    connect(cmdSearch, &QPushButton::clicked, this, &frmPLKUAI01::Search);
    connect(cmdSelect, &QPushButton::clicked, this, &frmPLKUAI01::SelectModule);
    requireAdministrator();
}

bool frmPLKUAI01::browsingReady() const {
    // Commands run only on a loaded window, not after a failed load, not while busy and only while
    // strMode is " ".
    return bolLoaded && !loadFailed() && !busy() && strMode == QLatin1String(" ");
}

// ---- Load ----

void frmPLKUAI01::openTables(filedb::Database& database) {
    modules_ = database.openRecordset(toolkit::tables::kModules);
    list().open(database);
    netSettings_ = database.openRecordset(toolkit::tables::kNetSettings);
    netTags_ = database.openRecordset(toolkit::tables::kNetTags);
    // Read only after every table is open, from the NETSETTINGS recordset just opened.
    strCurrentModuleID = toolkit::readCurrentModule(netSettings_);
}

void frmPLKUAI01::fillFirstPage() {
    LoadModuleItems();
}

void frmPLKUAI01::LoadModuleItems() {
    browse::BrowseList& items = list();
    // The scope is set even for a blank module, so the list is scoped to the blank code.
    items.setScopeValues({filedb::Value(strCurrentModuleID)});
    // With no module the list shows only the marker on the selected row; the heading is left as it
    // was and no page is filled.
    if (toolkit::zqIsBlank(strCurrentModuleID)) {
        const int row = items.state().intSelectedRow;
        items.ShowListMarker(row, QStringLiteral("Select A Module First."));
        items.HighlightListRow(row);
        return;
    }
    showHeading();
    // The heading is shown before the page is filled, and a missing module still gets its items
    // listed.
    items.FillFirstPage();
}

void frmPLKUAI01::showHeading() {
    modules_.setIndex(toolkit::net::kModulesIndex);
    // An exact-match seek on the module's code in the MODULES index.
    modules_.seek(QStringLiteral("="), {filedb::Value(strCurrentModuleID)});
    if (modules_.noMatch()) {
        lblMODULEID->setText(QStringLiteral("???"));
        lblMODULENAME->setText(QStringLiteral("Module Not Found"));
        return;
    }
    lblMODULEID->setText(toolkit::zqNullCheck(modules_.fields(toolkit::net::kModuleId)).toString());
    lblMODULENAME->setText(
        toolkit::zqNullCheck(modules_.fields(toolkit::net::kModuleName)).toString());
}

// ---- Commands of this window ----

void frmPLKUAI01::SelectModule() {
    if (!browsingReady())
        return;
    {
        // The scope covers the picker, the write and the reload; returnFromDialog runs only after
        // it has ended.
        BusyScope scope(*this);
        frmPLKMODSEL picker(this);
        picker.strPathText = strPathText;
        picker.load();
        picker.exec();
        // Cancel answers " ", which is blank, so nothing is written and the window keeps its
        // module; the close box answers the stored module, which is written and reloaded again.
        QString chosen = picker.strSELMODULEID;
        if (!toolkit::zqIsBlank(chosen)) {
            try {
                // The choice is every administrator's starting module, so it is a write of the
                // administrator's like any other.
                filedb::Transaction transaction(workspace());
                // A refused write throws before NETSETTINGS is touched, so the transaction is
                // never committed.
                checkWriteRight();
                toolkit::writeCurrentModule(netSettings_, chosen);
                transaction.commit();
            } catch (const framework::WriteRefused& refused) {
                refuse(refused.reason);
                chosen.clear(); // the window stays on its module
            } catch (const filedb::DbError&) {
                // The window switches all the same; only the choice for the others is lost.
                reportFailure(QStringLiteral("cmdSelect_Click"));
            }
        }
        if (!toolkit::zqIsBlank(chosen)) {
            // The module changes before the reload, so a failed reload leaves the window on the
            // new module with the old page refreshed.
            strCurrentModuleID = chosen;
            try {
                LoadModuleItems();
            } catch (const filedb::DbError&) {
                reportFailure(QStringLiteral("cmdSelect_Click"));
                list().RefreshList();
            }
        }
    }
    returnFromDialog();
}

void frmPLKUAI01::Search() {
    if (!browsingReady())
        return;
    {
        BusyScope scope(*this);
        // The search is given the module's code and the heading's name and answers the chosen
        // item's bookmark, or no text when nothing is chosen.
        const QString answer =
            framework::zqSearchModuleUAI(strPathText, strCurrentModuleID, lblMODULENAME->text());
        if (toolkit::zqHasText(answer)) {
            browse::BrowseListState& s = list().state();
            // Making the answer both the top and the selected bookmark, on row 0, puts the chosen
            // item on the first line of the page, selected.
            s.strSelectedBookmark = answer;
            s.strTopBookmark = answer;
            s.intSelectedRow = 0;
            list().RefreshList();
        }
    }
    returnFromDialog();
}

// Back from a modal dialog: the window that opened it is the active one again, with the focus
// on its list, whether or not the window system hands the activation back by itself.
void frmPLKUAI01::returnFromDialog() {
    activateWindow();
    listView().focusList();
}

void frmPLKUAI01::extraCommand(int keyCode) {
    // The S key runs Search; any other key is ignored here.
    if (keyCode == platform::vk::letter('S'))
        Search();
}

bool frmPLKUAI01::canAdd() {
    // Adding is refused while no module is selected; the focus goes back to the list instead.
    if (toolkit::zqIsBlank(strCurrentModuleID)) {
        listView().focusList();
        return false;
    }
    return true;
}

// ---- Checks ----

bool frmPLKUAI01::validateField(int field) {
    switch (field) {
    case 1:
        return ValidateAccessItemCode();
    case 2:
        return ValidateAccessItemDesc();
    case 3:
        return ValidateFormName();
    default:
        return true;
    }
}

bool frmPLKUAI01::ValidateAccessItemCode() {
    framework::TextBox* code = txtUAICODE();
    if (toolkit::zqIsBlank(code->text())) {
        refuse(QStringLiteral("Blank Code Detected."));
        return false;
    }
    // The code is uppercased in the box itself, so the stored value is the uppercase text.
    code->setText(code->text().toUpper());
    return true;
}

bool frmPLKUAI01::ValidateAccessItemDesc() {
    if (toolkit::zqIsBlank(txtDESC()->text())) {
        refuse(QStringLiteral("Blank Description Detected."));
        return false;
    }
    return true;
}

bool frmPLKUAI01::ValidateFormName() {
    // The form name may be blank; it is only uppercased.
    txtFORMNAME()->setText(txtFORMNAME()->text().toUpper());
    return true;
}

// ---- Storing, deleting, printing ----

void frmPLKUAI01::storeRecord(bool adding) {
    // Edits need nothing beyond the base store; only adds need the tag and the module.
    if (!adding) {
        framework::MaintenanceWindow::storeRecord(false);
        return;
    }
    filedb::Recordset& items = list().recordset();
    // addWithNetTag supplies a new NETTAGS tag; the step checks the write right, then adds the row
    // with the tag, the current module's code and the box fields before updating.
    toolkit::addWithNetTag(workspace(), database(), toolkit::net::kUaiTag,
                           [this, &items](std::int32_t tag) {
                               checkWriteRight();
                               items.addNew();
                               items.setCollect(toolkit::net::kUaiTag, filedb::Value(tag));
                               items.setCollect(toolkit::net::kModuleId, strCurrentModuleID);
                               writeFields(items);
                               items.update();
                           });
}

QString frmPLKUAI01::deleteQuestion() {
    filedb::Recordset& items = list().recordset();
    const QString code = toolkit::zqNullCheck(items.fields(toolkit::net::kUaiCode)).toString();
    const QString desc = toolkit::zqNullCheck(items.fields(toolkit::net::kDesc)).toString();
    // For a code "AB  " and a description "Menu " the question reads "OK to Delete User Access
    // Item: AB Menu?".
    return QStringLiteral("OK to Delete User Access Item: ") + toolkit::trimSpaces(code) + u' ' +
           toolkit::trimSpaces(desc) + u'?';
}

void frmPLKUAI01::printList() {
    const browse::BrowseListState& s = list().state();
    // The report window is a separate child window, given the window's path, module, heading name
    // and the list's first and last bookmarks.
    auto* report = new frmPLKUAI02;
    report->strPathText = strPathText;
    // The module's code, not the heading's caption: an orphaned module's heading reads "???".
    report->strModuleID = strCurrentModuleID;
    report->strModuleName = lblMODULENAME->text();
    report->strBoundTop = s.strFirstBookmark;
    report->strBoundBot = s.strLastBookmark;
    report->load(); // lays the report out before the window is shown
    framework::openCentred(framework::workAreaOf(this), report, framework::ChildFrame::Maximisable,
                           lngMAINHeight, lngMAINWidth);
}

// Every call builds and opens a fresh window through the shared menu opener.
frmPLKUAI01* openAccessItemsWindow(QMdiArea* workArea, const QString& pathText, int mainHeight,
                                   int mainWidth) {
    return framework::openMenuListWindow<frmPLKUAI01>(workArea, pathText, mainHeight, mainWidth);
}

} // namespace netaccess
