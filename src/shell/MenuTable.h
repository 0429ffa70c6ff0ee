// The main window's menu bar: every menu and item in order, with its control name and caption.
//
// The captions' "&" letters are the only keyboard access; no item has a shortcut key. Items marked
// as changing the network database open windows that write to it, and the main window checks the
// logon user before it runs them.
#pragma once

#include <QString>
#include <vector>

namespace shell {

struct MenuItem {
    QString control;
    QString caption;
    bool changesNetworkDatabase = false;
};

struct Menu {
    QString control;
    QString caption;
    std::vector<MenuItem> items;
};

const std::vector<Menu>& mainMenus();

// The item with that control name, or nullptr.
const MenuItem* findMenuItem(const QString& control);

// The caption as it reads on screen: "&" access markers removed, "&&" shown as "&".
QString captionText(const QString& caption);

} // namespace shell
