/*
 * Adapts the shared maintenance window to the job-site table. Two functions build the box layout
 * and the list configuration that the base class draws and pages through. The overrides open the
 * database, fill the edit boxes from the current record, check the input, draw a tag and store a
 * row; the base class decides when each one runs. For an add, checkBeforeUpdate passes the tag it
 * draws to storeRecord through newTag_, so it must run first. The "=" button opens the folder
 * picker beside the folder box.
 */
#include "frmDBPBrowse.h"

#include "LocationBox.h"
#include "vktFunctions.h"

#include "framework/ChildWindows.h"
#include "framework/FormStyle.h"
#include "framework/TextBox.h"
#include "framework/frmzqPrint.h"
#include "framework/zqPrintOpenWindow.h"
#include "platform/MessageBoxes.h"
#include "platform/Paths.h"
#include "toolkit/FieldValues.h"
#include "toolkit/TableNames.h"
#include "toolkit/TagNumbers.h"

#include <QPushButton>

namespace shell {

using browse::BrowseListConfig;
using framework::MaintenanceLayout;

namespace {

const QString kPathName = QStringLiteral("PATHNAME");
const QString kPathText = QStringLiteral("PathText");
const QString kDbTag = QStringLiteral("DBTAG");
// kFolderLength limits typing in the folder box and is passed to setLocationText every time that
// box is filled.
constexpr int kNameLength = 16;
constexpr int kFolderLength = 100;
// Shared by the edit boxes and the "=" button, which is placed 20 twips higher.
constexpr int kBoxTop = 2520;

MaintenanceLayout jobSitesLayout() {
    MaintenanceLayout layout;
    layout.windowName = QStringLiteral("frmDBPBrowse");
    layout.caption = QStringLiteral("Job Sites");
    layout.clientWidth = 10740;
    layout.clientHeight = 3480;
    // The boxes are numbered from 1 in this order, and txtPATHNAME() and txtPATHTEXT() rely on
    // box(1) and box(2). Their left edges match the list columns below.
    layout.boxes = {
        {.name = QStringLiteral("txtPATHNAME"),
         .field = kPathName,
         .maxLength = kNameLength,
         .centred = false,
         .left = 240,
         .width = 1500,
         .height = 285},
        {.name = QStringLiteral("txtPATHTEXT"),
         .field = kPathText,
         .maxLength = kFolderLength,
         .centred = false,
         .left = 1725,
         .width = 8280,
         .height = 285},
    };
    layout.boxTop = kBoxTop;
    layout.boxColor = browse::rgbColor(192, 255, 255);
    layout.buttonTop = 2850;
    layout.buttonWidth = 735;
    layout.buttonHeight = 375;
    layout.addLeft = 240;
    layout.editLeft = 1080;
    layout.deleteLeft = 1920;
    layout.printLeft = 2760;
    layout.updateLeft = 8955;
    layout.exitLeft = 9780;
    layout.printNeedsSelection = false;
    return layout;
}

BrowseListConfig jobSitesList() {
    BrowseListConfig config;
    config.windowName = QStringLiteral("frmDBPBrowse");
    config.lastRow = 7;
    config.table = toolkit::tables::kDbPaths;
    config.index = QStringLiteral("DBPATHS");
    // keyColumn 0 and markerColumn 1 refer to this list: the job-site name column and the folder
    // column.
    config.columns = {
        {.labelName = QStringLiteral("lblPATHNAME"),
         .headerName = QStringLiteral("lblHPATHNAME"),
         .header = QStringLiteral("Job Site"),
         .text = browse::fieldText(kPathName),
         .focusField = 1,
         .clickable = true,
         .left = 240,
         .width = 1500,
         .centred = false,
         .headerCentred = true},
        {.labelName = QStringLiteral("lblPATHTEXT"),
         .headerName = QStringLiteral("lblHPATHTEXT"),
         .header = QStringLiteral(" Location of Database Files"),
         .text = browse::fieldText(kPathText),
         .focusField = 2,
         .clickable = true,
         .left = 1725,
         .width = 8520,
         .centred = false,
         .headerCentred = false},
    };
    config.keyColumn = 0;
    config.markerColumn = 1;
    config.endText = QStringLiteral("End of List");
    config.emptyText = QStringLiteral("List is Empty");
    config.lastRecordSearch = browse::LastRecordSearch::ScanYieldingOnFill;
    config.activation = browse::ListActivation::None;

    // The navigation buttons stack down the right edge at buttonLeft 10245, each 285 high and 285
    // apart (240, 525, 810). The action button starts at 1095 and is 705 high, so it ends at 1800,
    // where downTop begins.
    browse::ListGeometry& g = config.geometry;
    g.headerTop = 240;
    g.headerHeight = 255;
    g.rowTop = 480;
    g.rowPitch = 270;
    g.rowHeight = 285;
    g.focusHolderLeft = 8190;
    g.focusHolderTop = 1425;
    g.buttonLeft = 10245;
    g.buttonWidth = 240;
    g.buttonHeight = 285;
    g.homeTop = 240;
    g.pageUpTop = 525;
    g.upTop = 810;
    g.actionTop = 1095;
    g.actionHeight = 705;
    g.downTop = 1800;
    g.pageDownTop = 2085;
    g.endTop = 2370;
    return config;
}

} // namespace

frmDBPBrowse::frmDBPBrowse(QWidget* parent)
    : MaintenanceWindow(jobSitesLayout(), jobSitesList(), parent) {
    cmdSelectPath = new QPushButton(QStringLiteral("="), this);
    cmdSelectPath->setObjectName(QStringLiteral("cmdSelectPath"));
    cmdSelectPath->setToolTip(QStringLiteral("Click for Location Selection Form"));
    QFont bold = cmdSelectPath->font();
    bold.setBold(true);
    cmdSelectPath->setFont(bold);
    // Not a tab stop, but a click takes the focus, so that the folder box is left first.
    cmdSelectPath->setFocusPolicy(Qt::ClickFocus);
    cmdSelectPath->setAutoDefault(false);
    framework::placeTwips(cmdSelectPath, 9990, kBoxTop - 20, 240, 265);
    connect(cmdSelectPath, &QPushButton::clicked, this, &frmDBPBrowse::cmdSelectPath_Click);
    addEditRowCompanion(cmdSelectPath, 20);

    connect(txtPATHNAME(), &framework::TextBox::lostFocus, this, &frmDBPBrowse::nameLostFocus);
    connect(txtPATHTEXT(), &framework::TextBox::lostFocus, this, &frmDBPBrowse::folderLostFocus);
}

filedb::Database frmDBPBrowse::openDatabase(filedb::Workspace& workspace) {
    return workspace.openDatabase(QStringLiteral("DBPATHS.MDB"));
}

// Upper-cases the name in place, so "site a" becomes "SITE A" once the focus leaves the box.
void frmDBPBrowse::nameLostFocus() {
    txtPATHNAME()->setText(txtPATHNAME()->text().toUpper());
}

// As an example, "/data/jobs/" becomes "/data/jobs".
void frmDBPBrowse::folderLostFocus() {
    // Folders keep their letter case: they name places on a case-sensitive file system.
    setLocationText(txtPATHTEXT(), platform::stripTrailingSeparator(txtPATHTEXT()->text()),
                    kFolderLength);
}

bool frmDBPBrowse::canAdd() {
    // A longer folder shown by an earlier edit raised the box's limit; typing is bounded again.
    txtPATHTEXT()->setMaxLength(kFolderLength);
    return true;
}

void frmDBPBrowse::fillBoxes() {
    // Reads whatever record the list's recordset is positioned on, so the row to show must already
    // be current.
    filedb::Recordset& rs = list().recordset();
    txtPATHNAME()->setText(toolkit::zqNullCheck(rs.fields(kPathName)).toString());
    // A stored folder longer than the typing limit arrives whole.
    setLocationText(txtPATHTEXT(), toolkit::zqNullCheck(rs.fields(kPathText)).toString(),
                    kFolderLength);
}

void frmDBPBrowse::cmdSelectPath_Click() {
    // Does nothing while strMode is " " or when folderPicker is empty. The picker starts from the
    // box's current text and gets the main window's height and width.
    if (strMode == QLatin1String(" ") || !folderPicker)
        return;
    const QString answer = folderPicker(this, txtPATHTEXT()->text(), lngMAINHeight, lngMAINWidth);
    // An answer in which zqHasText finds no text leaves the box unchanged.
    if (toolkit::zqHasText(answer))
        setLocationText(txtPATHTEXT(), answer, kFolderLength);
}

bool frmDBPBrowse::checkBeforeUpdate() {
    QString refusal;
    // Only the first blank box is reported, and the name is checked before the folder.
    if (toolkit::zqIsBlank(txtPATHNAME()->text()))
        refusal = QStringLiteral("Database Name is Empty.");
    else if (toolkit::zqIsBlank(txtPATHTEXT()->text()))
        refusal = QStringLiteral("Path String is Empty.");
    if (!refusal.isEmpty()) {
        const auto answer = platform::messageBox(refusal, platform::BoxButtons::OkCancel,
                                                 platform::BoxIcon::Critical,
                                                 QStringLiteral("Cannot Update Record"));
        // OK puts the user back in the name box with the edit still open. Either answer returns
        // false, so nothing is stored.
        if (answer == platform::BoxAnswer::Ok) {
            txtPATHNAME()->setFocus();
        } else {
            // Abandoned as by the Cancel button.
            EnterBrowseMode();
            list().DisplayListPage();
        }
        return false;
    }
    // Cleared on every check, so an edit never carries a tag drawn for an earlier add.
    newTag_ = 0;
    if (strMode == QLatin1String("A")) {
        // zqGetNewTag shows its own box when it cannot draw; the job site is not stored without
        // a tag of its own, and the edit stays open.
        newTag_ = toolkit::zqGetNewTag(QStringLiteral(" "), kDbTag, QStringLiteral("DBPATHS.MDB"),
                                       toolkit::tables::kDbTags, 0, toolkit::tables::kDbPaths);
        if (newTag_ == 0) {
            txtPATHNAME()->setFocus();
            return false;
        }
    }
    return true;
}

void frmDBPBrowse::storeRecord(bool adding) {
    filedb::Recordset& rs = list().recordset();
    // An add writes DBTAG once, from the tag checkBeforeUpdate drew. An edit first moves to the
    // selected bookmark and leaves the stored tag as it is.
    if (adding) {
        rs.addNew();
        rs.setCollect(kDbTag, filedb::Value(static_cast<int>(newTag_)));
    } else {
        list().positionOn(list().state().strSelectedBookmark);
        rs.edit();
    }
    rs.setCollect(kPathName, txtPATHNAME()->text());
    rs.setCollect(kPathText, txtPATHTEXT()->text());
    rs.update();
    // Only edits set bolEdited, so adding a job site never brings up beforeExit's reminder.
    if (!adding)
        bolEdited = true;
}

QString frmDBPBrowse::deleteQuestion() {
    const QString name = toolkit::zqNullCheck(list().recordset().fields(kPathName)).toString();
    // Padding is trimmed from the stored name before it is quoted, giving "OK to Delete Job Site:
    // NORTH  ?".
    return QStringLiteral("OK to Delete Job Site: ") + toolkit::trimSpaces(name) +
           QStringLiteral("  ?");
}

void frmDBPBrowse::printList() {
    // Each "|"-separated list holds one entry per printed field, PATHNAME first and PATHTEXT
    // second. A new column must be added to every list in the same position.
    framework::zqPrintOpenWindow(
        this, platform::currentFolder(), QStringLiteral("DBPATHS.MDB"), toolkit::tables::kDbPaths,
        QStringLiteral("DBPATHS"), QStringLiteral("Print the List of Job Sites"),
        QStringLiteral("List of Job Sites"), vktModuleName(strModuleID),
        QStringLiteral("PATHNAME|PATHTEXT"), QStringLiteral("C|C"), QStringLiteral("16|30"),
        QStringLiteral("Job Site|Location of Database Files"), QStringLiteral("2000|6000"),
        QStringLiteral("-^|-"), QString(), QString(), false);
}

void frmDBPBrowse::beforeExit() {
    // If no existing job site was edited, leaving shows nothing.
    if (!bolEdited)
        return;
    platform::messageBox(
        QStringLiteral("Remember, if you changed the Location of Database Files\n"
                       "for an existing Job Site then you need to Reselect that Job Site\n"
                       "(Main Menu Option: File, 1 - Select Job Site)\n"
                       "in order for the changes to take effect."),
        platform::BoxButtons::Ok, platform::BoxIcon::None, QStringLiteral("Reminder"));
}

} // namespace shell
