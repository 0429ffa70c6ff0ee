/*
 * Drives Qt widgets in tests. whenModalShown polls on every event-loop pass until a modal window
 * is visible and active, then runs the action inside that window's loop. A listener registered
 * once fails any test that ends with watchers still waiting. The key, typing and click helpers act
 * on the focused control and then call settle, so posted and deferred-delete events run before the
 * next check.
 */
#include "WidgetDriver.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace testsupport {

namespace {

// The watchers for modal windows that have not come yet; each test must have seen its own.
class ModalWatchers : public ::testing::EmptyTestEventListener {
public:
    // Created on first use and appended to GoogleTest's listeners, which own and delete it.
    static ModalWatchers& instance() {
        static ModalWatchers* watchers = [] {
            auto* listener = new ModalWatchers;
            ::testing::UnitTest::GetInstance()->listeners().Append(listener); // owns it
            return listener;
        }();
        return *watchers;
    }

    void add(QTimer* watcher) { waiting_.push_back(watcher); }
    // Uses deleteLater rather than delete, because remove is called from inside the watcher's own
    // timeout.
    void remove(QTimer* watcher) {
        waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), watcher), waiting_.end());
        watcher->stop();
        watcher->deleteLater();
    }

    // Runs after each test: any leftover watchers are reported once, with their count, and then
    // removed so the next test starts with none.
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (waiting_.empty())
            return;
        ADD_FAILURE() << waiting_.size() << " modal window(s) the test waited for never came";
        while (!waiting_.empty())
            remove(waiting_.back());
    }

private:
    std::vector<QTimer*> waiting_;
};

} // namespace

void whenModalShown(std::function<void(QWidget* window)> act) {
    auto* watcher = new QTimer;
    ModalWatchers::instance().add(watcher);
    // A zero interval: a look at each pass of the event loop, never a wait for time.
    QObject::connect(watcher, &QTimer::timeout, [watcher, act] {
        QWidget* modal = QApplication::activeModalWidget();
        // No modal window yet, or one not yet visible: look again on the next pass.
        if (!modal || !modal->isVisible())
            return;
        if (!modal->isActiveWindow()) {
            // The window system brings a new modal window to the front; the offscreen one may not.
            modal->activateWindow();
            return;
        }
        // Removed before act runs, so the timer stops firing while act drives the window's own
        // event loop.
        ModalWatchers::instance().remove(watcher);
        settle();
        act(modal);
    });
    watcher->start(0);
}

void showActive(QWidget* window) {
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    settle();
}

void settle() {
    // Three passes, since one pass can post further events; processEvents leaves DeferredDelete
    // events alone, so they are sent explicitly.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void press(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    // When no widget has the focus, keys go to the active window.
    if (!target)
        target = QApplication::activeWindow();
    ASSERT_NE(target, nullptr) << "nothing has the focus";
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    settle();
}

void type(const QString& text) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "nothing has the focus";
    QTest::keyClicks(target, text);
    settle();
}

void click(QWidget* control) {
    ASSERT_NE(control, nullptr);
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
    settle();
}

QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    // Gives "(none)" when no widget has the focus.
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

void shoot(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("QUORVANE_SHOTS");
    // Without that variable nothing is saved and no folder is made.
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace testsupport
