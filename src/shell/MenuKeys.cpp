#include "MenuKeys.h"

#include "desktop/AccessKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>

namespace shell {

MenuKeys::MenuKeys(QMainWindow* main) : QObject(main), main_(main) {
    platform::installAccessKeys();
    qApp->installEventFilter(this);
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
        if (event->type() == QEvent::KeyPress) {
            // Whatever comes while Alt is down must pass here first, also a letter that an access
            // key takes: the filter installed last sees events first.
            if (!altAlone_) {
                qApp->removeEventFilter(this);
                qApp->installEventFilter(this);
            }
            altAlone_ = !key->isAutoRepeat() || altAlone_;
        } else if (release && altAlone_ && !key->isAutoRepeat()) {
            altAlone_ = false;
            enterMenuBar();
            return true;
        }
        return false;
    }
    if (release)
        return false;
    altAlone_ = false; // another key came, taken by a shortcut, an access key or not

    if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier) {
        if (event->type() != QEvent::ShortcutOverride)
            enterMenuBar();
        event->accept();
        return true;
    }
    return false;
}

} // namespace shell
