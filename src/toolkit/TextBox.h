// The program's text box: a line edit that behaves as every text box of the system does.
//
// - Getting the focus emits gotFocus() and then selects the whole text (zqSelectAll). The
//   selection is made once the focus event is over, so that the mouse press that gave the focus
//   does not undo it.
// - Each typed character goes, as its character code, through the key-press handler, which may
//   change it or swallow it (code 0). Without a handler of its own the box calls zqKeyPress with
//   both flags off: Enter moves on like Tab and types nothing.
// - gotFocus() and lostFocus() follow the focus between controls only: a window losing or
//   regaining activation (a message box opening and handing the focus back) emits neither, so a
//   check run on a focus change cannot start itself again.
#pragma once

#include <QLineEdit>
#include <cstdint>
#include <functional>

namespace toolkit {

class TextBox : public QLineEdit {
    Q_OBJECT
public:
    using KeyPressHandler = std::function<void(std::int16_t& keyAscii)>;

    explicit TextBox(QWidget* parent = nullptr);

    // Replaces the default handling of typed characters.
    void setKeyPressHandler(KeyPressHandler handler) { keyPress_ = std::move(handler); }

signals:
    void gotFocus();
    void lostFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    KeyPressHandler keyPress_;
};

} // namespace toolkit
