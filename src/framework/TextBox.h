// The program's text box: a line edit that behaves as every text box of the system does.
//
// - Getting the focus emits gotFocus() and then selects the whole text (zqSelectAll). The
//   selection is made once the focus event is over, so that the mouse press that gave the focus
//   does not undo it. A box given the focus while its window is inactive (as a refusal box
//   closes) gets it, and selects its text, when the window is active again.
// - Each typed character goes, as its character code, through the key-press handler, which may
//   change it or swallow it (code 0). Without a handler of its own the box calls zqKeyPress with
//   both flags off: Enter moves on like Tab and types nothing.
// - gotFocus() and lostFocus() follow the focus between controls only: a window losing or
//   regaining activation (a message box opening and handing the focus back) emits neither, so a
//   check run on a focus change cannot start itself again.
// - It holds one line: a line break that arrives in any way (pasted, dropped, set by the program,
//   committed by an input method) becomes a blank, so the box never holds what it cannot show.
//   A paste from the keyboard has its breaks replaced before the maximum length cuts it, so a
//   CR LF takes one place there, as it does in the box; text that arrives in any other way is
//   cut first (Qt's line edit cuts before anything else sees it) and never exceeds the maximum.
#pragma once

#include <QLineEdit>
#include <cstdint>
#include <functional>

namespace framework {

class TextBox : public QLineEdit {
    Q_OBJECT
public:
    using KeyPressHandler = std::function<void(std::int16_t& keyAscii)>;

    explicit TextBox(QWidget* parent = nullptr);

    // Replaces the default handling of typed characters.
    void setKeyPressHandler(KeyPressHandler handler) { keyPress_ = std::move(handler); }

    // Pastes the clipboard's text as one line.
    void pasteOneLine();

signals:
    void gotFocus();
    void lostFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // What a key that its handler let through does in the box.
    void editByKey(QKeyEvent* event);

    KeyPressHandler keyPress_;
    // The box had the focus when its window last lost the activation, so the activation gives
    // it back; otherwise the focus was handed to it while the window was inactive.
    bool focusedAtDeactivation_ = false;
};

} // namespace framework
