// Key preview: a window's key handler sees each key press before the control that has the focus.
//
// The handler gets the key code and the shift state (platform/KeyCodes.h); setting the code to 0
// consumes the key, so the focused control never sees it; so does a handler that moves the focus.
// Tab moves the focus as usual and is not shown to the handler. Each key press is shown once: to
// the window when the focus is inside it, or when the window itself receives it. Preview can be
// switched off and on (list windows switch it off while they edit).
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace platform {

class KeyPreview : public QObject {
    Q_OBJECT
public:
    using KeyDownHandler = std::function<void(int& keyCode, int shift)>;

    // Previews the keys of `window` (and of every control inside it) while this object lives;
    // the object is a child of the window.
    KeyPreview(QWidget* window, KeyDownHandler keyDown);
    ~KeyPreview() override;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    KeyDownHandler keyDown_;
    bool enabled_ = true;
};

} // namespace platform
