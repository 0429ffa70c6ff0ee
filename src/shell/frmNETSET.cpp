/*
 * Builds the network settings window for the module named by strModuleID. It shows the user's
 * name, the user's number from the network user list and the network database location. It also
 * lets that location be edited in place and adds the user to the list. Form_Load runs once,
 * through ensureLoaded, and makes sure a location file exists or marks it missing. It reads the
 * network folder into location_ and looks up the user number. The Modify button toggles editMode_:
 * the first press swaps the label for a text box and relabels the buttons, and the second press
 * writes the location. location_ and userName_ are shared by every step, and each lookup or add
 * opens and closes its own network workspace.
 */
#include "frmNETSET.h"

#include "FormControls.h"
#include "LocationBox.h"
#include "LocationFile.h"
#include "SuiteModules.h"
#include "frmDBPSearch.h"

#include "filedb/DbError.h"
#include "filedb/Recordset.h"
#include "filedb/Transaction.h"
#include "filedb/Workspace.h"
#include "framework/CancelButton.h"
#include "framework/FormLoadError.h"
#include "framework/TextBox.h"
#include "platform/MessageBoxes.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "toolkit/AdministratorRule.h"
#include "toolkit/DateTexts.h"
#include "toolkit/ErrorReports.h"
#include "toolkit/FieldValues.h"
#include "toolkit/FileLookup.h"
#include "toolkit/NetTags.h"
#include "toolkit/NetworkBusy.h"
#include "toolkit/NetworkPath.h"
#include "toolkit/TableNames.h"
#include "toolkit/TrappedError.h"
#include "toolkit/UserAction.h"
#include "toolkit/UserName.h"
#include "toolkit/Workspaces.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <optional>

namespace shell {

namespace {

using platform::BoxButtons;
using platform::BoxIcon;

const QColor kLightOrange(255, 192, 128);
const QString kMissingText = QStringLiteral("The Database NETPATH.mdb is Missing.");
const QString kModifyCaption = QStringLiteral("&Modify Network DB Location");
const QString kAddCaption = QStringLiteral("&Add This User to List");

// Every label, button and the text box use this one font.
FontSpec arial() {
    return fontSpec("Arial", 8.25);
}

QLabel* caption(QWidget* parent, const QString& name, const QString& text, int top) {
    return addLabel(parent, name, text, 180, top, 2085, 255, arial());
}

// Value labels take the palette's Base and Text colours, so they look like read-only fields on the
// orange background. No word wrap keeps a long folder on one line.
QLabel* value(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    QLabel* label = addLabel(parent, name, QString(), left, top, width, height, arial());
    setBackground(label, parent->palette().color(QPalette::Base));
    setTextColour(label, parent->palette().color(QPalette::Text));
    label->setWordWrap(false);
    return label;
}

QPushButton* addButton(QWidget* parent, const QString& name, const QString& text, int left, int top,
                       int width, int height) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    placeTwips(button, left, top, width, height);
    setFont(button, arial());
    return button;
}

framework::TextBox* addTextBox(QWidget* parent) {
    auto* box = new framework::TextBox(parent);
    box->setObjectName(QStringLiteral("txtNETPATH"));
    placeTwips(box, 2295, 885, 6990, 315);
    setFont(box, arial());
    box->setMaxLength(frmNETSET::kTypingLimit);
    return box;
}

filedb::Workspace networkWorkspace() {
    return toolkit::createWorkspace(QStringLiteral("wksNET"));
}

// The right-justified text is trimmed, so the label shows only the number, for example 42 as "42".
QString userNumberText(std::int32_t number) {
    return toolkit::zqRightJustifyLng(number, 5).trimmed();
}

// The system's general date text: the date, then the time of day.
QString generalDateText(const QDateTime& moment) {
    // The time uses the C locale with a 12-hour clock, so 14:05:09 becomes "2:05:09 PM".
    return toolkit::systemDateText(moment.date()) + u' ' +
           QLocale::c().toString(moment.time(), QStringLiteral("h:mm:ss AP"));
}

// The picker is not placed: it opens centred over the window that asks.
QString pickFolderOverOpener(QWidget* opener, const QString& current, int, int) {
    frmDBPSearch picker(opener);
    // The picker opens at its own current folder whatever is seeded here. Cancel makes it answer a
    // blank, which leaves the box unchanged.
    picker.strSelectedPath = current;
    picker.exec();
    return picker.strSelectedPath;
}

// This reads the error being handled, so it is only called from inside a catch block.
void reportFailure(const QString& place) {
    const toolkit::TrappedError error = toolkit::currentError();
    toolkit::zqProcessError(place, QString::number(error.number), error.description);
}

} // namespace

// The user name and the folder picker are reached through members, which start as zqUserName and
// pickFolderOverOpener.
frmNETSET::frmNETSET(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      lblHUSERTAG(
          caption(this, QStringLiteral("lblHUSERTAG"), QStringLiteral("User Number:"), 165)),
      lblUSERTAG(value(this, QStringLiteral("lblUSERTAG"), 2295, 165, 795, 270)),
      lblHUSERNAME(
          caption(this, QStringLiteral("lblHUSERNAME"), QStringLiteral("User Name:"), 525)),
      lblUSERNAME(value(this, QStringLiteral("lblUSERNAME"), 2295, 525, 2865, 270)),
      lblHNETPATH(caption(this, QStringLiteral("lblHNETPATH"),
                          QStringLiteral("Network Database Location:"), 900)),
      lblNETPATH(value(this, QStringLiteral("lblNETPATH"), 2295, 900, 6990, 270)),
      txtNETPATH(addTextBox(this)),
      cmdSelectPath(addButton(this, QStringLiteral("cmdSelectPath"), QStringLiteral("="), 9015, 930,
                              240, 240)),
      cmdNETPATH(
          addButton(this, QStringLiteral("cmdNETPATH"), kModifyCaption, 4080, 1410, 2340, 375)),
      cmdAdd(addButton(this, QStringLiteral("cmdAdd"), kAddCaption, 6540, 1410, 1845, 375)),
      cmdExit(addButton(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit"), 8475, 1410, 825,
                        375)),
      userNameSource_(&toolkit::zqUserName), pickFolder_(&pickFolderOverOpener) {
    setObjectName(QStringLiteral("frmNETSET"));
    setWindowTitle(QStringLiteral("Network Settings"));
    setFixedSize(platform::twipsToPixels(QSize(9540, 2025)));
    setBackground(this, kLightOrange);
    cmdSelectPath->setToolTip(QStringLiteral("Click for Location Selection Form"));
    cmdSelectPath->setFocusPolicy(Qt::ClickFocus);
    // The text box and the picker button stay hidden until the location is being edited.
    txtNETPATH->setVisible(false);
    cmdSelectPath->setVisible(false);
    setTabOrder(cmdExit, txtNETPATH);
    setTabOrder(txtNETPATH, cmdNETPATH);
    setTabOrder(cmdNETPATH, cmdAdd);
    framework::setCancelButton(this, cmdExit);
    connect(cmdNETPATH, &QPushButton::clicked, this, &frmNETSET::cmdNETPATH_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmNETSET::cmdAdd_Click);
    connect(cmdSelectPath, &QPushButton::clicked, this, &frmNETSET::cmdSelectPath_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

void frmNETSET::ensureLoaded() {
    if (loadRan_)
        return;
    loadRan_ = true;
    Form_Load();
}

void frmNETSET::showEvent(QShowEvent* event) {
    ensureLoaded();
    QDialog::showEvent(event);
    // Focus goes to Exit only while that button is shown.
    if (cmdExit->isVisible())
        cmdExit->setFocus(Qt::OtherFocusReason);
}

void frmNETSET::keyPressEvent(QKeyEvent* event) {
    // Esc is the Exit button's (CancelButton.h), and does nothing while that button is hidden.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmNETSET::Form_Load() {
    try {
        const SuiteModule module = suiteModule(strModuleID);
        moduleName_ = module.name;
        // The flags are reset before anything that can fail, so a failed load leaves the window
        // outside edit mode.
        netPathMissing_ = false;
        editMode_ = false;
        setWindowTitle(QStringLiteral("Network Settings").trimmed() + QStringLiteral(" - ") +
                       moduleName_);
        userName_ = userNameSource_();
        lblUSERNAME->setText(userName_);
        // If zqDir finds no location file, the module's path database is copied in when it names
        // one. Otherwise the window runs without a location and only reports it as missing.
        if (toolkit::zqIsBlank(toolkit::zqDir(kLocationFile))) {
            if (toolkit::zqHasText(module.pathDatabase))
                copyPathDatabase(module.pathDatabase);
            else
                netPathMissing_ = true;
        }
        // With the location missing, the label shows the missing text and no user number is looked
        // up.
        if (netPathMissing_) {
            location_ = kMissingText;
        } else {
            adoptLocationTable();
            location_ = toolkit::networkFolderFromLocationFile();
            ShowUserNumber();
        }
        location_ = platform::stripTrailingSeparator(location_);
        lblNETPATH->setText(location_);
        txtNETPATH->setVisible(false);
        cmdSelectPath->setVisible(false);
    } catch (...) {
        const toolkit::TrappedError error = toolkit::currentError();
        framework::zqFormLoadError(this, cmdExit, objectName(), QString::number(error.number),
                                   error.description);
    }
}

void frmNETSET::ShowUserNumber() {
    // On an "ERROR" answer, no workspace is opened and the number label keeps its text.
    const QString path = toolkit::zqNetPath(location_, false);
    if (path == QLatin1String("ERROR"))
        return;
    // The workspace is opened outside the try, so its close below runs after both success and
    // failure.
    filedb::Workspace workspace = networkWorkspace();
    try {
        filedb::Database database = workspace.openDatabase(path);
        filedb::Recordset users = database.openRecordset(toolkit::tables::kUserList);
        users.setIndex(QStringLiteral("USERNAME"));
        users.seek(QStringLiteral("="), {filedb::Value(userName_)});
        if (users.noMatch())
            lblUSERTAG->setText(QStringLiteral("<none>"));
        else
            lblUSERTAG->setText(userNumberText(
                toolkit::zqNullCheck(users.fields(QStringLiteral("USERTAG"))).toLong()));
        users.close();
        database.close();
    } catch (...) {
        reportFailure(objectName() + QStringLiteral(" ShowUserNumber"));
    }
    workspace.close();
}

void frmNETSET::cmdNETPATH_Click() {
    // While the location file is missing, the button only reports that and never enters edit mode.
    if (netPathMissing_) {
        platform::messageBox(kMissingText, BoxButtons::Ok, BoxIcon::Critical,
                             QStringLiteral("Cannot Continue"));
        return;
    }
    if (!editMode_) {
        beginLocationEdit();
        return;
    }
    // The text is trimmed before it is written. If the write fails, edit mode stays on with the
    // typed text, so the user can retry or cancel.
    const QString location = toolkit::trimSpaces(txtNETPATH->text());
    try {
        writeLocation(location);
    } catch (...) {
        reportFailure(objectName() + QStringLiteral(" cmdNETPATH"));
        return;
    }
    // The label takes the new location only after the write succeeded.
    location_ = location;
    lblNETPATH->setText(location_);
    endLocationEdit();
}

void frmNETSET::beginLocationEdit() {
    editMode_ = true;
    // The captions are saved so endLocationEdit puts back exactly what the buttons showed before.
    savedNetPathCaption_ = cmdNETPATH->text();
    savedAddCaption_ = cmdAdd->text();
    cmdNETPATH->setText(QStringLiteral("&Update Location Setting"));
    cmdAdd->setText(QStringLiteral("&Cancel"));
    lblNETPATH->setVisible(false);
    setLocationText(txtNETPATH, location_, kTypingLimit);
    txtNETPATH->setVisible(true);
    // Hiding Exit also makes Esc do nothing, so an edit ends only through Update, Cancel or the
    // close box.
    cmdExit->setVisible(false);
    cmdSelectPath->setVisible(true);
    txtNETPATH->setFocus(Qt::OtherFocusReason);
}

void frmNETSET::endLocationEdit() {
    cmdNETPATH->setText(savedNetPathCaption_);
    cmdAdd->setText(savedAddCaption_);
    editMode_ = false;
    lblNETPATH->setVisible(true);
    txtNETPATH->setVisible(false);
    cmdSelectPath->setVisible(false);
    cmdExit->setVisible(true);
    cmdExit->setFocus(Qt::OtherFocusReason);
}

void frmNETSET::cmdAdd_Click() {
    if (editMode_) {
        // Cancel puts location_ back into the box and the label and writes nothing.
        setLocationText(txtNETPATH, location_, kTypingLimit);
        lblNETPATH->setText(location_);
        endLocationEdit();
        return;
    }
    addUser();
    cmdExit->setFocus(Qt::OtherFocusReason);
}

void frmNETSET::addUser() {
    const QString path = toolkit::zqNetPath(location_, false);
    // The same "ERROR" check as the lookup. Here it means nothing is added and no box is shown.
    if (path == QLatin1String("ERROR"))
        return;
    // A blank user name is refused before any database is opened.
    if (toolkit::zqIsBlank(userName_)) {
        platform::messageBox(QStringLiteral("Empty User Name Detected"), BoxButtons::Ok,
                             BoxIcon::Critical, QStringLiteral("Cannot Update Record"));
        return;
    }
    // The name is stored in lower case, and userName_ keeps that form afterwards; "JSmith" becomes
    // "jsmith", while the name label still shows the earlier text.
    userName_ = userName_.toLower();
    filedb::Workspace workspace = networkWorkspace();
    try {
        filedb::Database database = workspace.openDatabase(path);
        filedb::Recordset users = database.openRecordset(toolkit::tables::kUserList);
        users.setIndex(QStringLiteral("USERNAME"));
        // After the block, an empty value means the name was already in the list. Any failure
        // leaves through the catch blocks instead.
        std::optional<std::int32_t> added;
        {
            // The look for the name and the add are one write, so that no other program can
            // store the name between them; the boxes come after it, with the file let go.
            filedb::Transaction transaction(workspace);
            // The administrator check runs inside the transaction, before the seek. A refusal from
            // it is reported by the AccessDenied catch below.
            toolkit::checkAdministrator(database, toolkit::zqUserName());
            users.seek(QStringLiteral("="), {filedb::Value(userName_)});
            if (users.noMatch()) {
                // The new USERTAG is taken inside the same transaction as the row that uses it.
                added = toolkit::takeNetTag(database, QStringLiteral("USERTAG"));
                users.addNew();
                users.setCollect(QStringLiteral("USERTAG"), filedb::Value(*added));
                users.setCollect(QStringLiteral("UserName"), filedb::Value(userName_));
                users.setCollect(QStringLiteral("REMARKS"),
                                 filedb::Value(QStringLiteral("Added on: ") +
                                               generalDateText(QDateTime::currentDateTime())));
                users.setCollect(QStringLiteral("ADMIN"), filedb::Value(false));
                users.update();
                // Only the add branch commits. The duplicate branch leaves the block having
                // written nothing.
                transaction.commit();
            }
        }
        // The boxes come only after the transaction block has ended.
        if (!added) {
            platform::messageBox(QStringLiteral("Duplicate User Name Detected.\n") +
                                     QStringLiteral("The User Name you have entered already "
                                                    "exists."),
                                 BoxButtons::Ok, BoxIcon::Critical,
                                 QStringLiteral("Cannot Update Record"));
        } else {
            lblUSERTAG->setText(userNumberText(*added));
            platform::messageBox(QStringLiteral("The User Name: ") + userName_ +
                                     QStringLiteral("\nhas been added to the list of users."),
                                 BoxButtons::Ok, BoxIcon::Information,
                                 QStringLiteral("User List Updated"));
        }
        users.close();
        database.close();
    } catch (const toolkit::AccessDenied& denied) {
        toolkit::reportAccessDenied(denied.logonName, QStringLiteral("Cannot Update Record"));
    } catch (const filedb::DbError& error) {
        if (toolkit::isLockRefusal(error))
            toolkit::reportNetworkBusy(QStringLiteral("Cannot Update Record"));
        else
            reportFailure(objectName() + QStringLiteral(" cmdAdd"));
    } catch (...) {
        reportFailure(objectName() + QStringLiteral(" cmdAdd"));
    }
    // The workspace is closed after every outcome, including each failure caught above.
    workspace.close();
}

void frmNETSET::cmdSelectPath_Click() {
    // The position arguments are zero because pickFolderOverOpener ignores them.
    const QString answer = pickFolder_(this, txtNETPATH->text(), 0, 0);
    // An answer without text leaves the box as it was.
    if (toolkit::zqHasText(answer))
        setLocationText(txtNETPATH, answer, kTypingLimit);
}

} // namespace shell
