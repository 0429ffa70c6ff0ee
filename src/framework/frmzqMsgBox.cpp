/*
 * Builds the two-button message box with a fixed layout given in twips and converted to pixels.
 * Both buttons exist from construction, but their captions and positions are applied only in the
 * load step. The constructor connects each button to choose, which records the button's number and
 * accepts. showEvent runs ensureLoaded before the base show and then focuses cmdButton1, and
 * keyPressEvent routes Esc to cmdButton2 only. intChoice, strCmd1 and strCmd2 are the state that
 * the caller and these steps share.
 */
#include "framework/frmzqMsgBox.h"

#include "framework/FormFonts.h"
#include "framework/NoticeStyle.h"

#include "desktop/FormColours.h"
#include "platform/Twips.h"
#include "toolkit/FieldValues.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace framework {

namespace {

const QColor kGrey(224, 224, 224);

// The buttons share top 1725 and size 735 by 345 twips, and only the left edge differs: 630 for
// cmdButton1 and 1500 for cmdButton2, so the pair spans 630 to 2235 of the 2910-twip width.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(platform::twipsToPixels(left, 1725, 735, 345));
    return button;
}

} // namespace

frmzqMsgBox::frmzqMsgBox(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      lblMessageText(new QLabel(QStringLiteral("Caption Text"), this)),
      cmdButton1(makeButton(this, "cmdButton1", QStringLiteral("&OK"), 630)),
      cmdButton2(makeButton(this, "cmdButton2", QString(), 1500)) {
    setObjectName(QStringLiteral("frmzqMsgBox"));
    setFont(formFont());
    setWindowTitle(QStringLiteral("Message Box"));
    setFixedSize(platform::twipsToPixels(QSize(2910, 2265)));
    platform::setBackColour(this, kGrey);

    lblMessageText->setObjectName(QStringLiteral("lblMessageText"));
    lblMessageText->setGeometry(platform::twipsToPixels(165, 240, 2550, 1215));
    lblMessageText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblMessageText->setWordWrap(true);
    notice::setColours(lblMessageText, Qt::black, kGrey);

    // Setting cmdButton1 as the default gives it Enter. The tab order puts it before cmdButton2.
    cmdButton1->setDefault(true);
    setTabOrder(cmdButton1, cmdButton2);
    connect(cmdButton1, &QPushButton::clicked, this, [this] { choose(1); });
    connect(cmdButton2, &QPushButton::clicked, this, [this] { choose(2); });
}

void frmzqMsgBox::ensureLoaded() {
    if (loaded_)
        return;
    // loaded_ is set at the start, so a later show neither resets intChoice nor moves cmdButton1 a
    // second time.
    loaded_ = true;
    intChoice = 0;
    if (toolkit::zqHasText(strCmd1))
        cmdButton1->setText(strCmd1);
    if (toolkit::zqIsBlank(strCmd2)) {
        cmdButton2->hide();
        // At left 1065, the 735-twip button spans 1065 to 1800. Its vertical position is kept.
        cmdButton1->move(platform::twipsToPixels(1065), cmdButton1->y());
    } else {
        cmdButton2->setText(strCmd2);
    }
}

void frmzqMsgBox::showEvent(QShowEvent* event) {
    ensureLoaded();
    QDialog::showEvent(event);
    cmdButton1->setFocus();
}

void frmzqMsgBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Esc is cmdButton2's; without it shown the key does nothing.
        if (cmdButton2->isVisible())
            cmdButton2->click();
        // The key is accepted even when nothing is clicked, so QDialog's own Esc handling, which
        // would reject, never runs.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmzqMsgBox::choose(std::int16_t choice) {
    // The answer is stored before accept, so a caller reading intChoice once the modal show
    // returns sees 1 or 2.
    intChoice = choice;
    accept();
}

} // namespace framework
