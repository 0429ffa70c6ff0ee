/*
 * Builds the About dialog from labels and buttons placed in twips, and handles its two actions. A
 * left-button release over the web-address label opens the link. System Info looks up a program
 * path in the key-value file and starts it. ensureLoaded resets the texts once per opening,
 * guarded by bolLoaded_, and done clears that flag so the next setCaption loads again.
 */
#include "frmAboutView.h"

#include "DesktopActions.h"
#include "FormControls.h"
#include "Publisher.h"
#include "PublisherLogo.h"
#include "SystemKeyValues.h"

#include "framework/FormLoadError.h"
#include "platform/MessageBoxes.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "toolkit/ErrorReports.h"
#include "toolkit/FieldValues.h"
#include "toolkit/FileLookup.h"
#include "toolkit/TrappedError.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace shell {

namespace {

const QColor kLightGrey(192, 192, 192);

// Centres the text across the label but keeps it at the top, and returns the label so it can wrap
// an addLabel call in the initialiser list.
QLabel* centred(QLabel* label) {
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, int left,
                       int top, int width, int height) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    placeTwips(button, left, top, width, height);
    setFont(button, defaultFont());
    return button;
}

const QString kMsInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kMsInfoLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");

} // namespace

// The flags keep only a title bar and a close button, because CustomizeWindowHint drops the other
// default window buttons.
frmAboutView::frmAboutView(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Image1(addLabel(this, QStringLiteral("Image1"), QString(), 240, 240, 960, 960)),
      Label1(addLabel(this, QStringLiteral("Label1"), QStringLiteral("Tessaline"), 1755, 285, 3135,
                      375, fontSpec("Times New Roman", 12, true, true))),
      lblModuleName(centred(addLabel(this, QStringLiteral("lblModuleName"), QString(), 1350, 720,
                                     3795, 300, fontSpec("Arial", 12, true)))),
      lblCRNotice(
          centred(addLabel(this, QStringLiteral("lblCRNotice"), QString(), 1500, 1170, 3645, 345))),
      lblVersionNumber(centred(
          addLabel(this, QStringLiteral("lblVersionNumber"), QString(), 1605, 1470, 3240, 270))),
      lblHyperLink(addLabel(this, QStringLiteral("lblHyperLink"), publisher::kWebAddressShown, 2400,
                            1815, 1770, 255, fontSpec("Tahoma", 8.25, true, false, true))),
      Label5(centred(addLabel(this, QStringLiteral("Label5"), publisher::kReportCredit, 210, 2175,
                              5100, 300))),
      Label2(centred(addLabel(this, QStringLiteral("Label2"), publisher::kName, 210, 2760, 5100,
                              300, fontSpec("Arial", 9.75, true)))),
      Label4(centred(
          addLabel(this, QStringLiteral("Label4"), publisher::kMarks, 210, 3120, 5100, 600))),
      cmdSysInfo(addButton(this, QStringLiteral("cmdSysInfo"), QStringLiteral("&System Info..."),
                           240, 4725, 1245, 345)),
      cmdOK(addButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), 4395, 4740, 1020, 345)),
      hyperLinkAddress_(publisher::kWebAddress) {
    setObjectName(QStringLiteral("frmAboutView"));
    setFixedSize(platform::twipsToPixels(QSize(5565, 5250)));
    setBackground(this, kLightGrey);
    Image1->setPixmap(publisherLogo(Image1->size()));
    lblHyperLink->setWordWrap(false);
    setTextColour(lblHyperLink, QColor(0, 0, 128));
    lblHyperLink->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so the dialog watches the label's events in eventFilter.
    lblHyperLink->installEventFilter(this);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAboutView::StartSysInfo);
}

void frmAboutView::setCaption(const QString& caption) {
    ensureLoaded();
    setWindowTitle(caption);
}

void frmAboutView::ensureLoaded() {
    if (bolLoaded_)
        return;
    try {
        lblModuleName->setText(QStringLiteral("Module Name Here"));
        lblVersionNumber->setText(QStringLiteral("Version Number Here"));
        for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            control->setVisible(true);
        // When zqHasText finds no text in strCopyRight, the publisher's default notice is shown
        // instead.
        lblCRNotice->setText(toolkit::zqHasText(strCopyRight) ? strCopyRight
                                                              : publisher::kDefaultNotice);
        // The box opens with the keyboard on OK, so that Enter, the usual way out, closes it.
        cmdOK->setFocus(Qt::OtherFocusReason);
        bolLoaded_ = true;
    } catch (...) {
        const toolkit::TrappedError error = toolkit::currentError();
        framework::zqFormLoadError(this, cmdOK, objectName(), QString::number(error.number),
                                   error.description);
        bolLoaded_ = true;
    }
}

bool frmAboutView::eventFilter(QObject* watched, QEvent* event) {
    // Acts only on a left-button release that lands inside the label, so a press dragged off the
    // label opens nothing. A handled release is consumed.
    if (watched == lblHyperLink && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        lblHyperLink->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        openWebLink();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// OK, Escape and the close box all end here, so clearing the flag is what makes the next
// setCaption run the load step again.
void frmAboutView::done(int result) {
    bolLoaded_ = false;
    QDialog::done(result);
}

void frmAboutView::openWebLink() {
    // Nothing is shown when the address cannot be opened.
    desktopActions().openUrl(hyperLinkAddress_);
}

void frmAboutView::StartSysInfo() {
    const SystemKeyValues keyValues;
    QString programPath;
    QString value;
    bool found = false;
    if (keyValues.getKeyValue(kLocalMachine, kMsInfoKey, QStringLiteral("PATH"), value)) {
        programPath = value;
        found = true;
    } else if (keyValues.getKeyValue(kLocalMachine, kMsInfoLocationKey, QStringLiteral("MSINFO"),
                                     value)) {
        const QString folder = platform::fromStoredPath(value);
        const QString name =
            toolkit::zqDir(platform::joinPath(folder, QStringLiteral("MSINFO32.EXE")));
        if (toolkit::zqHasText(name)) {
            programPath = platform::joinPath(folder, name);
            found = true;
        }
    }
    if (!found || !desktopActions().startProgram(programPath))
        platform::messageBox(QStringLiteral("System Information Is Unavailable At This Time"));
}

} // namespace shell
