/*
 * Builds the "Job Sites" window and carries out its choice in two steps. ensureLoaded opens
 * DBPATHS.MDB in a workspace of its own and lists each row's PATHNAME in the order of index
 * DBPATHS. cmdSelect_Click then searches the same open recordset for the chosen name and hands the
 * row's DBTAG and PathText to the settings calls and to strPathText. The recordset stays open
 * between the two steps, so a choice depends on a load that succeeded; closeData, called after a
 * failed load and from the destructor, releases the handles.
 */
#include "frmDBPSelect.h"

#include "FormControls.h"
#include "vktFunctions.h"

#include "filedb/DbError.h"
#include "framework/FormFonts.h"
#include "framework/FormLoadError.h"
#include "framework/FormStyle.h"
#include "platform/MessageBoxes.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "toolkit/ErrorReports.h"
#include "toolkit/FieldValues.h"
#include "toolkit/TableNames.h"
#include "toolkit/TrappedError.h"
#include "toolkit/Workspaces.h"

#include <QListWidget>
#include <QPushButton>

namespace shell {

namespace {

const QString kPathName = QStringLiteral("PATHNAME");

// The list text and the key that cmdSelect_Click compares against both come from this one read, so
// a row is named the same way in both places.
QString storedName(const filedb::Recordset& paths) {
    return toolkit::zqNullCheck(paths.fields(kPathName)).toString();
}

} // namespace

frmDBPSelect::frmDBPSelect(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDBPSelect"));
    setWindowTitle(QStringLiteral("Job Sites"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(framework::formFont());
    setBackground(this, QColor(192, 255, 255));
    resize(platform::twipsToPixels(QSize(2400, 3645)));

    lstPATHNAME = new QListWidget(this);
    lstPATHNAME->setObjectName(QStringLiteral("lstPATHNAME"));
    lstPATHNAME->setToolTip(QStringLiteral("Double Click on Desired Database for Quick Select"));
    placeTwips(lstPATHNAME, 240, 240, 1905, 2595);
    connect(lstPATHNAME, &QListWidget::itemDoubleClicked, this, &frmDBPSelect::cmdSelect_Click);

    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    placeTwips(cmdSelect, 360, 3090, 795, 345);
    cmdSelect->setAutoDefault(false);
    cmdSelect->setDefault(true); // Enter
    connect(cmdSelect, &QPushButton::clicked, this, &frmDBPSelect::cmdSelect_Click);

    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    placeTwips(cmdCancel, 1260, 3090, 795, 345);
    cmdCancel->setAutoDefault(false);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject); // also Esc

    setTabOrder(lstPATHNAME, cmdSelect);
    setTabOrder(cmdSelect, cmdCancel);
}

frmDBPSelect::~frmDBPSelect() {
    closeData();
}

void frmDBPSelect::ensureLoaded() {
    // loaded_ is set before the attempt, so a load that failed is not tried again on a later call.
    if (loaded_)
        return;
    loaded_ = true;
    try {
        wksPATH_ = toolkit::createWorkspace(QStringLiteral("wksPATH"));
        database_ = wksPATH_.openDatabase(QStringLiteral("DBPATHS.MDB"));
        paths_ = database_.openRecordset(toolkit::tables::kDbPaths);
        // An empty table leaves the list empty and the index unset; cmdSelect_Click sets the index
        // again before it searches.
        if (paths_.recordCount() > 0) {
            paths_.setIndex(QStringLiteral("DBPATHS"));
            for (paths_.moveFirst(); !paths_.eof(); paths_.moveNext())
                lstPATHNAME->addItem(storedName(paths_));
        }
    } catch (...) {
        // The error is read before closeData runs, so the report shows the load failure and not
        // anything that closing raised.
        const toolkit::TrappedError error = toolkit::currentError();
        framework::zqFormLoadError(this, cmdCancel, objectName(), QString::number(error.number),
                                   error.description);
        // After this, paths_ is no longer open, so Select, Enter and a double click return at once
        // and only Cancel ends the window.
        closeData();
    }
}

void frmDBPSelect::cmdSelect_Click() {
    if (!paths_.isOpen())
        return;
    const QList<QListWidgetItem*> selected = lstPATHNAME->selectedItems();
    // Both sides of the comparison are trimmed and upper-cased, so " Main St " in the list matches
    // a stored "MAIN ST". With duplicate names, the first row in index order wins.
    const QString chosen =
        selected.isEmpty() ? QString() : toolkit::trimSpaces(selected.first()->text()).toUpper();
    // This covers both no selection and a name made only of spaces.
    if (toolkit::zqIsBlank(chosen)) {
        platform::messageBox(QStringLiteral("Invalid Job Site Selected"), platform::BoxButtons::Ok,
                             platform::BoxIcon::Critical, QStringLiteral("Invalid Selection"));
        return;
    }
    try {
        paths_.setIndex(QStringLiteral("DBPATHS"));
        if (paths_.recordCount() > 0) {
            for (paths_.moveFirst(); !paths_.eof(); paths_.moveNext()) {
                if (toolkit::trimSpaces(storedName(paths_)).toUpper() != chosen)
                    continue;
                const QString folder =
                    toolkit::zqNullCheck(paths_.fields(QStringLiteral("PathText"))).toString();
                const std::int32_t tag =
                    toolkit::zqNullCheck(paths_.fields(QStringLiteral("DBTAG"))).toLong();
                const QString userFolder = platform::localUserFolder();
                // Because of &&, the new tag's settings are loaded only if saving under
                // lngOLDDBTAG succeeded. If either call fails, strPathText keeps its previous
                // value, but the window is still accepted.
                if (vktSaveUserSettings(userFolder, lngOLDDBTAG) &&
                    vktLoadUserSettings(userFolder, tag))
                    strPathText = folder;
                // The search stops at the first matching row, even when the settings calls failed.
                break;
            }
        }
    } catch (...) {
        const toolkit::TrappedError error = toolkit::currentError();
        // A failed search is reported here and then falls through to accept(), with strPathText
        // unchanged.
        toolkit::zqProcessError(objectName() + QStringLiteral(" cmdSelect_Click"),
                                QString::number(error.number), error.description);
    }
    // The window is also accepted when no row matched the name.
    accept();
}

void frmDBPSelect::closeData() {
    // A DbError from closing is swallowed so that the three handles below are still reset.
    try {
        if (wksPATH_.isOpen())
            wksPATH_.close();
    } catch (const filedb::DbError&) {
        // The handles are released in any case.
    }
    // The handles are reset in the order recordset, database, workspace, so each goes before the
    // object it was opened from.
    paths_ = filedb::Recordset();
    database_ = filedb::Database();
    wksPATH_ = filedb::Workspace();
}

} // namespace shell
