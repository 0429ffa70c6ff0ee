/*
 * For each top-level window or dialog being shown, records the window that was active at that
 * moment. When the window is hidden, that opener is activated again if it is still visible and no
 * other window holds the activation. One filter on the whole application sees every Show and Hide.
 * Its map from window to opener is its only state.
 */
#include "OpenerActivation.h"

#include "ApplicationFilter.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <unordered_map>

namespace platform {

namespace {

bool takesPart(const QWidget* window) {
    const Qt::WindowType type = window->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet;
}

class OpenerFilter : public QObject {
public:
    explicit OpenerFilter(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Hide)
            return false;
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || !window->isWindow() || !takesPart(window))
            return false;
        if (type == QEvent::Show) {
            QWidget* active = QApplication::activeWindow();
            // A window shown while nothing of the kinds that take part is active, or while it is
            // itself active, has no opener. The erase drops any entry left from an earlier
            // showing.
            if (active && active != window && takesPart(active))
                openers_[window] = active;
            else
                openers_.erase(window);
            return false;
        }
        const auto found = openers_.find(window);
        if (found == openers_.end())
            return false;
        const QPointer<QWidget> opener = found->second;
        openers_.erase(found);
        // By the time the window hears of its hide, it may have lost the activation already;
        // a window that another has taken the activation from is left as it is.
        QWidget* active = QApplication::activeWindow();
        if ((!active || active == window) && opener && opener->isVisible())
            opener->activateWindow();
        return false;
    }

private:
    std::unordered_map<QWidget*, QPointer<QWidget>> openers_;
};

} // namespace

void installOpenerActivation() {
    installApplicationFilterOnce<OpenerFilter>();
}

} // namespace platform
