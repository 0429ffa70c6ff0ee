#include "ModalDriver.h"

#include "WindowDriver.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace accesstest {

void whenModalShown(std::function<void(QDialog* dialog)> act) {
    auto* poll = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, waited, act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        const bool timedOut = ++*waited > 500;
        if (dialog && dialog->isVisible() && !dialog->isActiveWindow() && !timedOut) {
            // The window system brings a new dialog to the front; the offscreen one may not.
            dialog->activateWindow();
            return;
        }
        if (dialog && dialog->isVisible() && dialog->isActiveWindow()) {
            poll->stop();
            poll->deleteLater();
            settle();
            act(dialog);
            return;
        }
        if (timedOut) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "no modal dialog became active";
            if (dialog)
                dialog->reject(); // never leave the test waiting
        }
    });
    poll->start(10);
}

} // namespace accesstest
