#include "TextBox.h"

#include "TextBoxes.h"

#include "toolkit/LineBreaks.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QValidator>

namespace framework {

namespace {

bool isActivationChange(const QFocusEvent* event) {
    return event->reason() == Qt::ActiveWindowFocusReason ||
           event->reason() == Qt::PopupFocusReason;
}

// The character code of a key press, as typed-character handlers see it; -1 for a key that types
// no single character of the 8-bit set.
int characterCode(const QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return 13;
    const QString text = event->text();
    if (text.size() != 1 || text[0].unicode() > 255)
        return -1;
    return text[0].unicode();
}

// Sees every change of the box's text, whatever made it, and makes it one line of whole
// characters.
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override {
        input = toolkit::wholeCharacters(toolkit::oneLineText(input, &position), &position);
        return Acceptable;
    }
};

} // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    setValidator(new OneLineValidator(this));
}

void TextBox::pasteOneLine() {
    if (isReadOnly())
        return;
    const QString clip = QGuiApplication::clipboard()->text();
    if (!clip.isEmpty() || hasSelectedText())
        insert(toolkit::oneLineText(clip));
}

void TextBox::editByKey(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        pasteOneLine();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    const bool handedWhileInactive = isActivationChange(event) && !focusedAtDeactivation_;
    focusedAtDeactivation_ = false;
    if (isActivationChange(event) && !handedWhileInactive)
        return;
    // The focus given to a box while its window was inactive (a refusal box handing it back)
    // arrives with the window's activation: the box gets it as it would have at once, with its
    // whole text selected, but without a second got-focus check.
    if (!handedWhileInactive)
        emit gotFocus();
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            zqSelectAll(this);
    });
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    focusedAtDeactivation_ = isActivationChange(event);
    if (!focusedAtDeactivation_)
        emit lostFocus();
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    const int code = characterCode(event);
    if (code < 0) {
        editByKey(event);
        return;
    }
    std::int16_t keyAscii = static_cast<std::int16_t>(code);
    if (keyPress_) {
        keyPress_(keyAscii);
    } else {
        keyAscii = static_cast<std::int16_t>(zqKeyPress(keyAscii, false, false));
    }
    if (keyAscii == 0) {
        event->accept();
        return;
    }
    if (keyAscii == code) {
        editByKey(event);
        return;
    }
    const QChar typed(static_cast<char16_t>(static_cast<std::uint8_t>(keyAscii)));
    QKeyEvent changed(QEvent::KeyPress, 0, event->modifiers() & Qt::ShiftModifier, QString(typed));
    QLineEdit::keyPressEvent(&changed);
}

} // namespace framework
