/*
 * Builds the fixed-size Access Denied dialog: a yellow notice with heading, user name, process and
 * explanation labels, and one OK button that accepts the dialog. Every position and size is given
 * in twips and converted to pixels through platform::twipsToPixels. One helper sets each label's
 * font, alignment and wrapping. A second helper sets foreground and background colours, and the
 * constructor then adjusts individual labels after creating them. The user name and process labels
 * are created with empty text.
 */
#include "frmzqNETNoAccess.h"

#include "platform/Twips.h"

#include <QLabel>
#include <QPushButton>

namespace toolkit {

namespace {

const QColor kNoticeYellow(255, 255, 128);
const QColor kDarkGrey(64, 64, 64);

// Creates a child label at a rectangle given in twips, in Arial at the given point size, aligned
// to the top left and word-wrapped. Callers change the alignment or wrapping afterwards where a
// label needs it.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QRect twips,
                  double pointSize, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(
        platform::twipsToPixels(twips.x(), twips.y(), twips.width(), twips.height()));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

// autoFillBackground must be on: without it the label would not paint its Window colour, and the
// dialog's colour would show through.
void setColours(QLabel* label, const QColor& text, const QColor& background) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, background);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
}

} // namespace

// The window flags keep a title bar and close button only. Each label and the button are parented
// to the dialog, so Qt deletes them along with it.
frmzqNETNoAccess::frmzqNETNoAccess(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      lblAccessDenied(makeLabel(this, "lblAccessDenied", QStringLiteral("Access Denied"),
                                {210, 210, 6015, 405}, 15.75, true)),
      lblHUserName(makeLabel(this, "lblHUserName", QStringLiteral("User Name: "),
                             {255, 795, 1110, 360}, 9.75, true)),
      lblUSERNAME(makeLabel(this, "lblUSERNAME", QString(), {1440, 795, 2655, 300}, 9.75, false)),
      lblHProcess(makeLabel(this, "lblHProcess", QStringLiteral("Process: "),
                            {255, 1185, 1110, 360}, 9.75, true)),
      lblProcess(makeLabel(this, "lblProcess", QString(), {1440, 1200, 4710, 300}, 9.75, false)),
      lblExplain(makeLabel(this, "lblExplain",
                           QStringLiteral("The above User is denied access to the above process.  "
                                          "For permission to access the above process contact "
                                          "your network administrator."),
                           {345, 1680, 5730, 720}, 9.75, true)),
      cmdOK(new QPushButton(QStringLiteral("OK"), this)) {
    setObjectName(QStringLiteral("frmzqNETNoAccess"));
    setWindowTitle(QStringLiteral("Access Denied"));
    // The size is 6435 by 3285 twips; at 1440 twips to the inch, that is about 4.5 by 2.3 inches
    // before conversion.
    setFixedSize(platform::twipsToPixels(QSize(6435, 3285)));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kNoticeYellow);
    setPalette(palette);
    setAutoFillBackground(true);

    // Overrides the helper's left alignment so the heading is centred.
    lblAccessDenied->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setColours(lblAccessDenied, kDarkGrey, kNoticeYellow);
    // The value fields stay on one line, so a long name is clipped instead of wrapping past the
    // 300-twip height.
    lblUSERNAME->setWordWrap(false);
    setColours(lblUSERNAME, Qt::black, Qt::white);
    lblProcess->setWordWrap(false);
    setColours(lblProcess, kDarkGrey, Qt::white);
    lblExplain->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(platform::twipsToPixels(2775, 2595, 945, 405));
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    // OK starts with the focus, so Enter or Space closes the dialog at once.
    cmdOK->setFocus();
}

} // namespace toolkit
