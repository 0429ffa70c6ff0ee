#include "MenuKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenuBar>

namespace shell {

namespace {

bool isAltLetter(const QKeyEvent& key) {
    const Qt::KeyboardModifiers others = Qt::ControlModifier | Qt::MetaModifier;
    return (key.modifiers() & Qt::AltModifier) && !(key.modifiers() & others) &&
           key.key() >= Qt::Key_Space && key.key() <= Qt::Key_AsciiTilde;
}

QMdiSubWindow* childWindowOf(QObject* object) {
    for (auto* w = qobject_cast<QWidget*>(object); w; w = w->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub;
    }
    return nullptr;
}

} // namespace

MenuKeys::MenuKeys(QMainWindow* main) : QObject(main), main_(main) {
    qApp->installEventFilter(this);
}

QAbstractButton* MenuKeys::childButtonFor(QObject* focus, const QKeyEvent& key) const {
    QMdiSubWindow* child = childWindowOf(focus);
    if (!child || !child->widget())
        return nullptr;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key.key())));
    for (QAbstractButton* button : child->widget()->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(child) && button->isEnabled() &&
            QKeySequence::mnemonic(button->text()) == pressed)
            return button;
    }
    return nullptr;
}

void MenuKeys::enterMenuBar() {
    QMenuBar* bar = main_->menuBar();
    const QList<QAction*> menus = bar->actions();
    if (!menus.isEmpty())
        bar->setActiveAction(menus.first());
}

bool MenuKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress)
        altAlone_ = false;
    const bool release = event->type() == QEvent::KeyRelease;
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress && !release)
        return false;
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || target->window() != main_)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);

    // Alt pressed and released with nothing between: the keyboard goes to the menu bar.
    if (key->key() == Qt::Key_Alt) {
        if (event->type() == QEvent::KeyPress)
            altAlone_ = !key->isAutoRepeat() || altAlone_;
        else if (release && altAlone_ && !key->isAutoRepeat()) {
            altAlone_ = false;
            enterMenuBar();
            return true;
        }
        return false;
    }
    if (release)
        return false;
    altAlone_ = false; // another key came, taken by a shortcut or not
    const bool override = event->type() == QEvent::ShortcutOverride;

    if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier) {
        if (!override)
            enterMenuBar();
        event->accept();
        return true;
    }
    if (!isAltLetter(*key))
        return false;
    if (QAbstractButton* button = childButtonFor(watched, *key)) {
        // Claimed before the menu bar sees it; the press then clicks the button. The press must
        // reach this filter before a window's own key preview, which filters the application
        // too and would take the letter for a command of its own: the filter installed last
        // sees events first.
        if (override) {
            qApp->removeEventFilter(this);
            qApp->installEventFilter(this);
        } else {
            button->click();
        }
        event->accept();
        return true;
    }
    // A letter the menu did not take is no text.
    return !override && qobject_cast<QLineEdit*>(target);
}

} // namespace shell
