/*
 * Builds a fixed-size modal warning with a red cross picture drawn in code, a word-wrapped warning
 * label, a do-not-warn-again check box and OK, all placed in twips. The OK button is the only
 * control that sets bolWarnOption: it stores the inverted check state, then accepts the dialog.
 */
#include "framework/frmzqWarning.h"

#include "framework/FormFonts.h"
#include "framework/NoticeStyle.h"

#include "platform/Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace framework {

// The 500-wide circle is drawn 6.5 pixels down, so it sits centred in the 513-high pixmap. The two
// white strokes, 70 wide with round caps, run corner to corner across a 220-pixel square centred
// on the circle at (250, 256.5).
QPixmap frmzqWarning::redCrossPicture() {
    QPixmap picture(500, 513);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 0, 0));
    painter.drawEllipse(QRectF(0, 6.5, 500, 500));
    QPen cross(Qt::white, 70, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(cross);
    painter.drawLine(QPointF(140, 146.5), QPointF(360, 366.5));
    painter.drawLine(QPointF(360, 146.5), QPointF(140, 366.5));
    return picture;
}

// CustomizeWindowHint with only the title and close hints leaves the frame without minimise or
// maximise buttons.
frmzqWarning::frmzqWarning(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      picRedX(new QLabel(this)), lblWarning(new QLabel(QStringLiteral("lblWarning"), this)),
      ckbWarnOption(
          new QCheckBox(QStringLiteral("Do Not Warn Again During this Report Run."), this)),
      cmdOK(new QPushButton(QStringLiteral("OK"), this)) {
    setObjectName(QStringLiteral("frmzqWarning"));
    setFont(formFont());
    setWindowTitle(QStringLiteral("Warning Form with Option"));
    setFixedSize(platform::twipsToPixels(QSize(5025, 2310)));

    // A picture box clips its picture to its own size: the top left corner shows.
    picRedX->setObjectName(QStringLiteral("picRedX"));
    picRedX->setGeometry(platform::twipsToPixels(90, 90, 645, 615));
    picRedX->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picRedX->setPixmap(redCrossPicture());

    lblWarning->setObjectName(QStringLiteral("lblWarning"));
    lblWarning->setGeometry(platform::twipsToPixels(960, 255, 3750, 750));
    lblWarning->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblWarning->setWordWrap(true);

    ckbWarnOption->setObjectName(QStringLiteral("ckbWarnOption"));
    ckbWarnOption->setGeometry(platform::twipsToPixels(825, 1140, 3435, 360));
    // The box starts clear on every opening, so the default answer from OK is to warn again.
    ckbWarnOption->setChecked(false);
    // The system sans font runs wider than the design font: the box grows to its whole caption
    // rather than cut it, keeping its place.
    if (ckbWarnOption->sizeHint().width() > ckbWarnOption->width())
        ckbWarnOption->resize(ckbWarnOption->sizeHint().width(), ckbWarnOption->height());

    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(platform::twipsToPixels(2070, 1665, 930, 435));
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // Example: a clear box gives true and a ticked box gives false; closing with the close box
        // skips this assignment.
        bolWarnOption = !ckbWarnOption->isChecked();
        accept();
    });
}

} // namespace framework
