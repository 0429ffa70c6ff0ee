// The keyboard between the main menu and the child windows, as a user of the suite expects it:
// - Alt with a letter goes first to the active child window's own button with that underlined
//   letter (the access keys of desktop/AccessKeys.h, which this installs); the main menu keeps
//   the letters that no button of the active child uses.
// - F10, like Alt pressed and released alone, puts the keyboard on the menu bar: its first menu
//   opens.
// - Alt with a letter never types the letter into a text box.
#pragma once

#include <QObject>

class QMainWindow;

namespace shell {

class MenuKeys : public QObject {
public:
    // Watches the keys of `main`'s windows from now on; lives as long as `main`.
    explicit MenuKeys(QMainWindow* main);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enterMenuBar();

    QMainWindow* main_;
    bool altAlone_ = false; // Alt is down and no other key or click came since
};

} // namespace shell
