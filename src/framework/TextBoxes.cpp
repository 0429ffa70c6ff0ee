#include "TextBoxes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace framework {

void zqSelectAll(QLineEdit* box) {
    box->setSelection(0, static_cast<int>(box->text().size()));
}

int zqKeyPress(std::int16_t& keyAscii, bool upperCase, bool keepEnter) {
    if (keyAscii == 13) {
        if (keepEnter)
            return 13;
        // Queued, not sent: the Tab reaches the focused control after the handler that is
        // reading this Enter has returned, as a typed Tab would.
        if (QWidget* focus = QApplication::focusWidget()) {
            QCoreApplication::postEvent(
                focus, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
            QCoreApplication::postEvent(
                focus, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier));
        }
        return 0;
    }
    if (upperCase && keyAscii >= 97 && keyAscii <= 122)
        keyAscii = static_cast<std::int16_t>(keyAscii - 32);
    return keyAscii;
}

} // namespace framework
