#include "AccessKeys.h"

#include "ApplicationFilter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>

namespace platform {

namespace {

bool isAltLetter(const QKeyEvent& key) {
    const Qt::KeyboardModifiers others = Qt::ControlModifier | Qt::MetaModifier;
    return (key.modifiers() & Qt::AltModifier) && !(key.modifiers() & others) &&
           key.key() >= Qt::Key_Space && key.key() <= Qt::Key_AsciiTilde;
}

// The part of the screen whose buttons an access key reaches from `widget`: the work-area child
// that holds it, or else its window.
QWidget* accessKeyScope(QWidget* widget) {
    QWidget* w = widget;
    while (w && !w->isWindow() && w->windowType() != Qt::SubWindow)
        w = w->parentWidget();
    return w;
}

class AccessKeyFilter : public QObject {
public:
    explicit AccessKeyFilter(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool override = event->type() == QEvent::ShortcutOverride;
        if (!override && event->type() != QEvent::KeyPress)
            return false;
        auto* target = qobject_cast<QWidget*>(watched);
        if (!target)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!isAltLetter(*key))
            return false;
        QAbstractButton* button = accessKeyButton(target, key->key());
        if (!button) {
            // The menus and shortcuts had the letter first; one that none of them took is no
            // text.
            return !override && qobject_cast<QLineEdit*>(target);
        }
        // Claimed before any shortcut sees it; the press then presses the button.
        event->accept();
        if (override) {
            // The press must reach this filter before the others that filter the application (a
            // window's key preview would take the letter for a command of its own): the filter
            // installed last sees events first.
            qApp->removeEventFilter(this);
            qApp->installEventFilter(this);
        } else {
            pressByAccessKey(button);
        }
        return true;
    }
};

} // namespace

void installAccessKeys() {
    installApplicationFilterOnce<AccessKeyFilter>();
}

QAbstractButton* accessKeyButton(QWidget* focus, int key) {
    QWidget* scope = accessKeyScope(focus);
    if (!scope)
        return nullptr;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key)));
    for (QAbstractButton* button : scope->findChildren<QAbstractButton*>()) {
        if (accessKeyScope(button) == scope && button->isVisible() && button->isEnabled() &&
            QKeySequence::mnemonic(button->text()) == pressed)
            return button;
    }
    return nullptr;
}

void pressByAccessKey(QAbstractButton* button) {
    QPointer<QAbstractButton> target(button);
    if (button->focusPolicy() != Qt::NoFocus && !button->hasFocus()) {
        // The handlers of the box being left and of the button run here, before the press.
        button->setFocus(Qt::ShortcutFocusReason);
        if (!target || !target->hasFocus())
            return;
    }
    if (target->isVisible() && target->isEnabled())
        target->click();
}

} // namespace platform
