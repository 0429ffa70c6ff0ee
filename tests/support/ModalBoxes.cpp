/*
 * Puts up a real application-modal window with a focused OK button while ScriptedBoxes::show picks
 * the answer, so the asking window loses activation as it would with a real box. After the box is
 * destroyed, giving activation back is queued for later event processing, not done at once.
 */
#include "ModalBoxes.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace testsupport {

platform::BoxAnswer ModalBoxes::show(const platform::BoxRequest& request) {
    const QPointer<QWidget> asking = QApplication::activeWindow();
    platform::BoxAnswer answer;
    {
        QWidget box;
        box.setWindowModality(Qt::ApplicationModal);
        auto* button = new QPushButton(QStringLiteral("OK"), &box);
        box.show();
        box.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box)) << "the box never became active";
        button->setFocus();
        answer = ScriptedBoxes::show(request);
    } // the box is gone, and no window is active
    if (asking) {
        // The call runs on a later pass of the event loop, and only if the window still exists and
        // is still visible then.
        QMetaObject::invokeMethod(
            asking,
            [asking] {
                if (asking && asking->isVisible())
                    QApplication::setActiveWindow(asking);
            },
            Qt::QueuedConnection);
    }
    return answer;
}

} // namespace testsupport
