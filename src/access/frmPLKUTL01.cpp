/*
 * Shows a fixed notice and, on Begin, resolves the network folder from strPathText and passes it,
 * the definition file name and the current user name to transferAccessItems. showEvent calls
 * ensureLoaded on every show, but the notice is set only on the first call. An access refusal, or
 * any other exception, is reported and returns with Begin still shown, so the user can try again.
 * A run that completes hides Begin and confirms with a message box.
 */
#include "access/frmPLKUTL01.h"

#include "access/AccessItemsTransfer.h"

#include "browse/BrowseListConfig.h"
#include "desktop/FormColours.h"
#include "filedb/DbError.h"
#include "framework/FormFonts.h"
#include "framework/FormStyle.h"
#include "platform/MessageBoxes.h"
#include "platform/Twips.h"
#include "toolkit/AdministratorRule.h"
#include "toolkit/ErrorReports.h"
#include "toolkit/NetworkPath.h"
#include "toolkit/TrappedError.h"
#include "toolkit/UserAction.h"
#include "toolkit/UserName.h"

#include <QLabel>
#include <QPushButton>

namespace netaccess {

namespace {

// A bare file name with no folder, passed as it stands to transferAccessItems.
const QString kDefinitionFile = QStringLiteral("VKTDEF.MDB");

} // namespace

frmPLKUTL01::frmPLKUTL01(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmPLKUTL01"));
    setWindowTitle(QStringLiteral("Update User Access Items List"));
    setFont(framework::formFont());
    framework::setBackground(this, browse::rgbColor(255, 192, 128));
    setFixedSize(platform::twipsToPixels(QSize(7680, 3555)));

    lblNotice = new QLabel(this);
    lblNotice->setObjectName(QStringLiteral("lblNotice"));
    lblNotice->setTextFormat(Qt::PlainText);
    lblNotice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A fixed-pitch font keeps the notice's hand-broken lines at the widths they were broken for.
    lblNotice->setFont(framework::formFont(QStringLiteral("Courier New"), 9));
    platform::setForeColour(lblNotice, Qt::black);
    framework::placeTwips(lblNotice, 300, 330, 6975, 2160);

    cmdBegin = new QPushButton(QStringLiteral("&Begin"), this);
    cmdBegin->setObjectName(QStringLiteral("cmdBegin"));
    cmdBegin->setAutoDefault(true); // Enter on the focused button clicks it
    framework::placeTwips(cmdBegin, 5715, 2910, 825, 375);
    connect(cmdBegin, &QPushButton::clicked, this, &frmPLKUTL01::TransferAccessItems);

    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setAutoDefault(true);
    framework::setBackground(cmdExit, browse::rgbColor(192, 192, 192));
    framework::placeTwips(cmdExit, 6630, 2910, 825, 375);
    // Exit, Esc (the dialog's reject) and the close box all just close.
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(cmdBegin, cmdExit);
}

QString frmPLKUTL01::noticeText() {
    // Every line ends in CR LF, the last one too, so the label holds five lines and a trailing
    // break.
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("   This utility will update the list of User Access Items in") + crlf +
           QStringLiteral("the Quorvane Database.  Before running this") + crlf +
           QStringLiteral("utility make sure you have the latest version of the Database") + crlf +
           QStringLiteral("Definition Update file: VKTDEF.mdb placed in the same folder as") +
           crlf + QStringLiteral("the application file, PLK.exe.") + crlf;
}

void frmPLKUTL01::ensureLoaded() {
    // Later shows and repeated calls leave the text alone. Because bolLoaded is public, setting it
    // true beforehand skips the load.
    if (bolLoaded)
        return;
    lblNotice->setText(noticeText());
    bolLoaded = true;
}

void frmPLKUTL01::showEvent(QShowEvent* event) {
    ensureLoaded();
    QDialog::showEvent(event);
}

void frmPLKUTL01::TransferAccessItems() {
    // zqNetPath signals failure with the literal text "ERROR", so the result is checked by string
    // comparison.
    const QString networkPath = toolkit::zqNetPath(strPathText, false);
    if (networkPath == QLatin1String("ERROR"))
        return; // zqNetPath has said why; nothing was touched
    try {
        transferAccessItems(networkPath, kDefinitionFile, toolkit::zqUserName());
    } catch (const toolkit::AccessDenied& denied) {
        toolkit::reportAccessDenied(denied.logonName, QStringLiteral("Access Denied"));
        return;
    } catch (...) {
        // catch (...) has no exception object to read, so the number and description come from
        // currentError.
        const toolkit::TrappedError error = toolkit::currentError();
        toolkit::reportProcessError(QStringLiteral("frmPLKUTL01 TransferAccessItems"), error.number,
                                    error.description);
        return;
    }
    // Begin is hidden only here, after success, so a window runs the update at most once; every
    // failure has already returned.
    cmdBegin->hide();
    platform::messageBox(QStringLiteral("List of User Access Items Updated."),
                         platform::BoxButtons::Ok, platform::BoxIcon::Information,
                         QStringLiteral("Finished"));
}

} // namespace netaccess
