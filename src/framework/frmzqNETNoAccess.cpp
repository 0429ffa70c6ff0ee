/*
 * Builds the access-denied notice: six labels made through notice::makeLabel, each with a twip
 * rectangle and a point size, and an OK button placed in twips. The constructor sets the colours
 * and alignment, and connects OK to accept. The notice holds nothing but its controls; the opener
 * fills the two empty value labels before showing it.
 */
#include "frmzqNETNoAccess.h"

#include "framework/FormFonts.h"
#include "framework/NoticeStyle.h"

#include "desktop/FormColours.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QPushButton>

namespace framework {

using notice::kDarkGrey;
using notice::makeLabel;
using notice::setColours;

// lblUSERNAME and lblProcess start empty and sit beside their headings. The user-name label is
// 2655 twips wide and the process label 4710.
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
    setFont(formFont());
    setWindowTitle(QStringLiteral("Access Denied"));
    setFixedSize(platform::twipsToPixels(QSize(6435, 3285)));
    // The yellow background also sits behind the title, which setColours gives the same yellow.
    platform::setBackColour(this, notice::kYellow);

    lblAccessDenied->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setColours(lblAccessDenied, kDarkGrey, notice::kYellow);
    // Without word wrap, a user name too long for its label is cut at the right edge rather than
    // pushed onto a second line the 300-twip height cannot show.
    lblUSERNAME->setWordWrap(false);
    setColours(lblUSERNAME, Qt::black, Qt::white);
    lblProcess->setWordWrap(false);
    // The process text is dark grey on white, while the user name above is black on white.
    setColours(lblProcess, kDarkGrey, Qt::white);
    lblExplain->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(platform::twipsToPixels(2775, 2595, 945, 405));
    // OK only accepts. The close box rejects, and neither leaves anything for the opener to read.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    cmdOK->setFocus();
}

} // namespace framework
