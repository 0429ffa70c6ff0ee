/*
 * Builds the record-locked notice: eight labels made through notice::makeLabel and two buttons on
 * one row, all placed in twips. The constructor colours the three value labels, which the opener
 * fills, and connects each button to a lambda that sets bolRemoveLock and then accepts.
 * bolRemoveLock is the only state the opener reads back once the modal show returns.
 */
#include "framework/frmzqNETRLocked.h"

#include "framework/FormFonts.h"
#include "framework/NoticeStyle.h"

#include "desktop/FormColours.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QPushButton>

namespace framework {

using notice::makeLabel;

namespace {

// Both buttons share top 2835 and height 405. OK is 945 wide at left 1830, ending at 2775, and
// Remove Lock is 1500 wide at 2865, leaving a 90-twip gap between them.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int width) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(platform::twipsToPixels(left, 2835, width, 405));
    return button;
}

} // namespace

// The three value labels start empty and are each 2800 twips wide. lblUSERNAME is at left 1545,
// while the table name and time stamp are at 1560.
frmzqNETRLocked::frmzqNETRLocked(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      lblRecordLocked(makeLabel(this, "lblRecordLocked", QStringLiteral("Record Locked"),
                                {135, 180, 4305, 405}, 15.75, true)),
      lblHUserName(makeLabel(this, "lblHUserName", QStringLiteral("User Name: "),
                             {255, 795, 1230, 360}, 9.75, true)),
      lblUSERNAME(makeLabel(this, "lblUSERNAME", QString(), {1545, 795, 2800, 300}, 9.75, false)),
      lblHTableName(makeLabel(this, "lblHTableName", QStringLiteral("Table Name:"),
                              {255, 1185, 1230, 360}, 9.75, true)),
      lblTABLENAME(
          makeLabel(this, "lblTABLENAME", QString(), {1560, 1200, 2800, 300}, 9.75, false)),
      lblHTIMESTAMP(makeLabel(this, "lblHTIMESTAMP", QStringLiteral("Date/Time:"),
                              {255, 1590, 1230, 360}, 9.75, true)),
      lblRLTIMESTAMP(
          makeLabel(this, "lblRLTIMESTAMP", QString(), {1560, 1605, 2800, 300}, 9.75, false)),
      lblExplain(makeLabel(this, "lblExplain",
                           QStringLiteral("The Record you are attemping to access is locked by "
                                          "the above user."),
                           {315, 2130, 4110, 600}, 9.75, true)),
      cmdOK(makeButton(this, "cmdOK", QStringLiteral("OK"), 1830, 945)),
      cmdREMOVE(makeButton(this, "cmdREMOVE", QStringLiteral("Remove Lock"), 2865, 1500)) {
    setObjectName(QStringLiteral("frmzqNETRLocked"));
    setFont(formFont());
    setWindowTitle(QStringLiteral("Record Locked"));
    setFixedSize(platform::twipsToPixels(QSize(4680, 3540)));
    platform::setBackColour(this, notice::kYellow);

    lblRecordLocked->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    notice::setColours(lblRecordLocked, notice::kDarkGrey, notice::kYellow);
    // The loop gives the three value labels no word wrap and a white background. Only lblUSERNAME
    // gets black text; the other two get dark grey.
    for (QLabel* field : {lblUSERNAME, lblTABLENAME, lblRLTIMESTAMP}) {
        field->setWordWrap(false);
        // Qt::black is wrapped in QColor so that both arms of the conditional have the same type
        // as notice::kDarkGrey.
        notice::setColours(field, field == lblUSERNAME ? QColor(Qt::black) : notice::kDarkGrey,
                           Qt::white);
    }
    lblExplain->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // OK sets bolRemoveLock to false explicitly rather than relying on its initial value, so an
    // earlier Remove Lock on the same notice does not carry over.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        bolRemoveLock = false;
        accept();
    });
    connect(cmdREMOVE, &QPushButton::clicked, this, [this] {
        // The flag is set before accept, so it is in place when the modal show returns.
        bolRemoveLock = true;
        accept();
    });
    cmdOK->setFocus();
}

} // namespace framework
