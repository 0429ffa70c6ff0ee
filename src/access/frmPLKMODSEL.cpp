/*
 * A modal choice of a module: load opens the network database, reads the current module from
 * NETSETTINGS and lists every module in code order with the current one selected. Select, or Enter
 * on the list, puts the chosen code in strSELMODULEID and accepts; Cancel sets it to a single
 * space and rejects. codes_ holds the codes in the list's row order, which is how a row becomes a
 * code. done closes the database before the dialog ends, and Esc is swallowed so it ends nothing.
 */
#include "access/frmPLKMODSEL.h"

#include "browse/BrowseListConfig.h"
#include "filedb/DbError.h"
#include "framework/FormFonts.h"
#include "framework/FormLoadError.h"
#include "framework/FormStyle.h"
#include "platform/MessageBoxes.h"
#include "platform/Twips.h"
#include "toolkit/ErrorReports.h"
#include "toolkit/FieldValues.h"
#include "toolkit/NetTables.h"
#include "toolkit/NetTags.h"
#include "toolkit/NetworkPath.h"
#include "toolkit/TrappedError.h"
#include "toolkit/Workspaces.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace netaccess {

frmPLKMODSEL::frmPLKMODSEL(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPLKMODSEL"));
    setWindowTitle(QStringLiteral("Select a Module"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(framework::formFont());
    const qint32 background = browse::rgbColor(192, 255, 255);
    framework::setBackground(this, background);
    resize(platform::twipsToPixels(QSize(5925, 2505)));

    lstMODULEID = new QListWidget(this);
    lstMODULEID->setObjectName(QStringLiteral("lstMODULEID"));
    lstMODULEID->setFont(framework::formFont(QStringLiteral("MS Sans Serif"), 9.75));
    lstMODULEID->setSortingEnabled(false);
    lstMODULEID->setSelectionMode(QAbstractItemView::SingleSelection);
    framework::placeTwips(lstMODULEID, 255, 225, 5415, 1500);
    lstMODULEID->installEventFilter(this);

    lblInstruct = new QLabel(QStringLiteral("Click Desired Module. Next,  click Select."), this);
    lblInstruct->setObjectName(QStringLiteral("lblInstruct"));
    framework::setBackground(lblInstruct, background);
    // The system's sans font runs wider than the one the line was measured in: it takes the room
    // up to the Select button.
    framework::placeTwips(lblInstruct, 300, 1845, 3855 - 60 - 300, 285);

    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    framework::placeTwips(cmdSelect, 3855, 1920, 855, 375);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    framework::placeTwips(cmdCancel, 4815, 1920, 855, 375);
    // Neither is bound to Enter or Esc; Enter presses a button that has the focus.
    for (QPushButton* button : {cmdSelect, cmdCancel}) {
        button->setDefault(false);
        button->setAutoDefault(true);
    }
    setTabOrder(lstMODULEID, cmdSelect);
    setTabOrder(cmdSelect, cmdCancel);

    connect(cmdSelect, &QPushButton::clicked, this, &frmPLKMODSEL::AcceptModuleChoice);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        strSELMODULEID = QStringLiteral(" ");
        reject();
    });
}

frmPLKMODSEL::~frmPLKMODSEL() {
    closeData();
}

void frmPLKMODSEL::load() {
    // bolLoaded stays false until the tables were read; closeData then only drops the handles.
    bolLoaded = false;
    lstMODULEID->clear();
    codes_.clear();
    try {
        workspace_ = toolkit::createWorkspace(toolkit::net::kWorkspace);
        database_ = workspace_.openDatabase(toolkit::zqNetPath(strPathText, false));
        filedb::Recordset modules = database_.openRecordset(toolkit::tables::kModules);
        filedb::Recordset settings = database_.openRecordset(toolkit::tables::kNetSettings);
        // readCurrentModule adds the settings row, with a blank code, when the table has none.
        strSELMODULEID = toolkit::readCurrentModule(settings);
        settings.close();
        if (modules.recordCount() < 1) {
            platform::messageBox(QStringLiteral("Module Table is Empty.\n\nAdd a Module First."),
                                 platform::BoxButtons::Ok, platform::BoxIcon::Critical,
                                 QStringLiteral("Table Empty "));
            strSELMODULEID = QStringLiteral(" "); // nothing to choose: the close box chooses none
            modules.close();
            bolLoaded = true;
            return;
        }
        fillList(modules);
        modules.close();
        bolLoaded = true;
    } catch (...) {
        const toolkit::TrappedError error = toolkit::currentError();
        framework::zqFormLoadError(this, cmdCancel, QStringLiteral("frmPLKMODSEL"),
                                   QString::number(error.number), error.description);
    }
    lstMODULEID->setFocus();
}

void frmPLKMODSEL::fillList(filedb::Recordset& modules) {
    modules.setIndex(toolkit::net::kModulesIndex);
    modules.moveFirst();
    // Each line reads the code, three spaces and the name; codes_ gets the code at the same index,
    // so row n maps to codes_[n].
    for (int line = 0; !modules.eof(); ++line) {
        const QString code =
            toolkit::zqNullCheck(modules.fields(toolkit::net::kModuleId)).toString();
        const QString name =
            toolkit::zqNullCheck(modules.fields(toolkit::net::kModuleName)).toString();
        lstMODULEID->addItem(code + QStringLiteral("   ") + name);
        codes_.append(code);
        // Example: current module "AB1" as the third module selects row 2; a current code not in
        // the table sets no row here.
        if (strSELMODULEID == code)
            lstMODULEID->setCurrentRow(line);
        modules.moveNext();
    }
    if (toolkit::zqIsBlank(strSELMODULEID))
        lstMODULEID->setCurrentRow(0);
}

void frmPLKMODSEL::AcceptModuleChoice() {
    const QList<QListWidgetItem*> selected = lstMODULEID->selectedItems();
    // QList::value gives an empty string for an index outside codes_, so no selection leads to the
    // message below and the dialog stays open.
    strSELMODULEID = selected.isEmpty() ? QString() : codes_.value(lstMODULEID->row(selected[0]));
    if (toolkit::zqHasText(strSELMODULEID)) {
        accept();
        return;
    }
    platform::messageBox(QStringLiteral("Invalid Module Selected"), platform::BoxButtons::Ok,
                         platform::BoxIcon::Critical, QStringLiteral("Invalid Module"));
}

// accept and reject both reach done, so the database closes on Select, Cancel and the close box
// alike.
void frmPLKMODSEL::done(int result) {
    closeData();
    QDialog::done(result);
}

void frmPLKMODSEL::closeData() {
    try {
        // Only a completed load closes the workspace; otherwise the handles are just dropped
        // below.
        if (bolLoaded && workspace_.isOpen())
            workspace_.close();
    } catch (const filedb::DbError&) {
        // The files are released with the handles in any case.
    }
    workspace_ = filedb::Workspace();
    database_ = filedb::Database();
}

void frmPLKMODSEL::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept(); // Esc is no command here
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmPLKMODSEL::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstMODULEID && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter on the list selects at once instead of pressing a focused button; other keys go on
        // to the list.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            AcceptModuleChoice();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace netaccess
