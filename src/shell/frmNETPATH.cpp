/*
 * Builds the network location window and keeps the first row of the NETPATH table in step with its
 * text box. Form_Load runs once, through ensureLoaded on the first show, and opens the location
 * file in a workspace of its own. It makes sure a row exists with a non-blank Path and shows that
 * Path in the box. cmdUpdate_Click writes the box text back into the first row and accepts. The
 * recordset stays open between these steps. Form_Unload runs from done() and again from the
 * destructor, so it must cope with running twice. bolLoaded_ records a successful load and decides
 * the focus and what Form_Unload closes.
 */
#include "frmNETPATH.h"

#include "FormControls.h"
#include "LocationBox.h"
#include "LocationFile.h"

#include "filedb/DbError.h"
#include "framework/FormLoadError.h"
#include "framework/TextBox.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "toolkit/ErrorReports.h"
#include "toolkit/FieldValues.h"
#include "toolkit/TableNames.h"
#include "toolkit/TrappedError.h"
#include "toolkit/Workspaces.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace shell {

namespace {

const QColor kLightGrey(224, 224, 224);

QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, int left,
                       int top, int width, int height, bool bold = false) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // With autoDefault off, a focused button never becomes the Enter default.
    button->setAutoDefault(false);
    placeTwips(button, left, top, width, height);
    FontSpec font = defaultFont();
    font.bold = bold;
    setFont(button, font);
    return button;
}

framework::TextBox* addTextBox(QWidget* parent) {
    auto* box = new framework::TextBox(parent);
    box->setObjectName(QStringLiteral("txtNETPATH"));
    placeTwips(box, 2070, 270, 7485, 300);
    setFont(box, {defaultFont().family, 9.75});
    box->setMaxLength(frmNETPATH::kTypingLimit);
    setBackground(box, Qt::white);
    return box;
}

} // namespace

// The widgets are created in the order of the member initialisers. pickFolder_ starts as
// pickFolder and can be replaced through setFolderPicker.
frmNETPATH::frmNETPATH(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      lblHNETPATH(addLabel(this, QStringLiteral("lblHNETPATH"),
                           QStringLiteral("Database Location:"), 225, 285, 1770, 240)),
      txtNETPATH(addTextBox(this)),
      cmdSelectPath(addButton(this, QStringLiteral("cmdSelectPath"), QStringLiteral("="), 9300, 285,
                              240, 265, true)),
      cmdUpdate(addButton(this, QStringLiteral("cmdUpdate"), QStringLiteral("&Update"), 7920, 855,
                          750, 345)),
      cmdCancel(addButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), 8790, 855,
                          765, 350)),
      pickFolder_(&pickFolder) {
    setObjectName(QStringLiteral("frmNETPATH"));
    setWindowTitle(QStringLiteral("Location of Marchetta Database"));
    setFixedSize(platform::twipsToPixels(QSize(9825, 1425)));
    setBackground(this, kLightGrey);
    cmdSelectPath->setToolTip(QStringLiteral("Click for Location Selection Form"));
    // Focus reaches the picker and Cancel buttons only by a click, so Tab moves only between the
    // box and Update.
    cmdSelectPath->setFocusPolicy(Qt::ClickFocus);
    cmdCancel->setFocusPolicy(Qt::ClickFocus);
    setTabOrder(txtNETPATH, cmdUpdate);
    connect(cmdSelectPath, &QPushButton::clicked, this, &frmNETPATH::cmdSelectPath_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmNETPATH::cmdUpdate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmNETPATH::cmdCancel_Click);
}

frmNETPATH::~frmNETPATH() {
    Form_Unload();
}

void frmNETPATH::ensureLoaded() {
    if (loadRan_)
        return;
    // loadRan_ is set before Form_Load, so a failed load is not repeated on later shows.
    loadRan_ = true;
    Form_Load();
}

void frmNETPATH::showEvent(QShowEvent* event) {
    ensureLoaded();
    QDialog::showEvent(event);
    // Focus goes to the box only after a successful load. After a failed load, the focus is left
    // to zqFormLoadError.
    if (bolLoaded_)
        txtNETPATH->setFocus(Qt::OtherFocusReason);
}

void frmNETPATH::Form_Load() {
    // The answer stays false until an Update succeeds.
    bolGoForIt = false;
    try {
        wksNETPATH_ = toolkit::createWorkspace(QStringLiteral("wksNETPATH"));
        dbNETPATH_ = wksNETPATH_.openDatabase(kLocationFile);
        rsNETPATH_ = dbNETPATH_.openRecordset(toolkit::tables::kNetPath);
        // An empty table gets a blank row, so moveFirst has a row to read and Update has one to
        // edit.
        if (rsNETPATH_.recordCount() == 0) {
            rsNETPATH_.addNew();
            rsNETPATH_.update();
        }
        rsNETPATH_.moveFirst();
        strNEWPATH = toolkit::trimSpaces(
            toolkit::zqNullCheck(rsNETPATH_.fields(QStringLiteral("Path"))).toString());
        // A blank Path is replaced and stored at load time, before any button is pressed, so it
        // remains stored even if the user then cancels.
        if (toolkit::zqIsBlank(strNEWPATH)) {
            strNEWPATH = platform::currentFolder();
            rsNETPATH_.edit();
            rsNETPATH_.setCollect(QStringLiteral("Path"), filedb::Value(strNEWPATH));
            rsNETPATH_.update();
        }
        // A stored "/srv/data/" is shown as "/srv/data".
        strNEWPATH = platform::stripTrailingSeparator(strNEWPATH);
        setLocationText(txtNETPATH, strNEWPATH, kTypingLimit);
        bolLoaded_ = true;
    } catch (...) {
        const toolkit::TrappedError error = toolkit::currentError();
        framework::zqFormLoadError(this, cmdCancel, objectName(), QString::number(error.number),
                                   error.description);
    }
}

void frmNETPATH::Form_Unload() {
    // The recordset and database are closed only after a successful load. The workspace close and
    // the resets run every time, and clearing bolLoaded_ makes a second call skip the closes.
    if (bolLoaded_) {
        try {
            rsNETPATH_.close();
            dbNETPATH_.close();
        } catch (const filedb::DbError&) {
            // The window is going; a connection not closed cleanly still gives up its locks.
        }
    }
    wksNETPATH_.close();
    rsNETPATH_ = {};
    dbNETPATH_ = {};
    wksNETPATH_ = {};
    bolLoaded_ = false;
}

void frmNETPATH::keyPressEvent(QKeyEvent* event) {
    // The window has no cancel key.
    if (event->key() == Qt::Key_Escape) {
        // The key is accepted before it reaches QDialog::keyPressEvent, which would otherwise
        // reject the window on Esc.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmNETPATH::done(int result) {
    // done() runs for accept, reject and the close box, so every way out unloads the data before
    // the result is returned.
    Form_Unload();
    QDialog::done(result);
}

void frmNETPATH::cmdSelectPath_Click() {
    // The main window's height and width go to the picker. An answer without text leaves the box
    // as it was.
    const QString answer = pickFolder_(this, txtNETPATH->text(), lngMAINHeight, lngMAINWidth);
    if (toolkit::zqHasText(answer))
        setLocationText(txtNETPATH, answer, kTypingLimit);
}

void frmNETPATH::cmdUpdate_Click() {
    // The text is stored exactly as typed, without trimming.
    const QString location = txtNETPATH->text();
    try {
        // If no row exists, because it was removed since the load, a new one is added instead of
        // editing.
        if (rsNETPATH_.recordCount() > 0) {
            rsNETPATH_.moveFirst();
            rsNETPATH_.edit();
        } else {
            rsNETPATH_.addNew();
        }
        rsNETPATH_.setCollect(QStringLiteral("Path"), filedb::Value(location));
        rsNETPATH_.update();
    } catch (...) {
        // The error is captured before cancelUpdate, which could replace it with one of its own.
        const toolkit::TrappedError error = toolkit::currentError();
        try {
            // A nonzero editMode means an edit or add is still pending. Cancelling it leaves the
            // recordset ready for the next try.
            if (rsNETPATH_.isOpen() && rsNETPATH_.editMode() != 0)
                rsNETPATH_.cancelUpdate();
        } catch (const filedb::DbError&) {
            // The failure below is the one to report; the next edit discards the buffer.
        }
        toolkit::zqProcessError(objectName() + QStringLiteral(" cmdUpdate"),
                                QString::number(error.number), error.description);
        // Returning without accept keeps the window open with bolGoForIt still false.
        return;
    }
    // strNEWPATH and bolGoForIt change only after the write succeeded.
    strNEWPATH = location;
    bolGoForIt = true;
    accept();
}

void frmNETPATH::cmdCancel_Click() {
    bolGoForIt = false;
    reject();
}

} // namespace shell
