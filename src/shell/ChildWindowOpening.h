// How the main menu opens a window: its inputs first, then its load step, then its place, then
// the show. Setting inputs does not load a window; ensureLoaded() does, so the load step runs
// with every input in place.
//
// - A list window (openListWindow) is created anew by every command, gets the network folder
//   (strPathText, when it has one) and the client area's size in twips (lngMAINHeight,
//   lngMAINWidth), is loaded, centred in the client area and shown modeless as a child window.
//   The main window keeps no reference; the window lives until the user closes it.
// - A utility window (openModalWindow) is a separate dialog in front of the main window, shown
//   modally. It gets strPathText and, when it has one, strModuleID; when the command centres it,
//   it is loaded and centred over the client area first, otherwise it places itself. A fresh
//   instance serves each command: the load step of these windows sets every field they answer
//   in, so a fresh instance behaves as the shared one reloaded.
// - The location window (openLocationWindow) is a utility window whose answer, when bolGoForIt
//   is true, becomes the network folder unchanged.
#pragma once

#include "frmPLKMAIN.h"

#include <QDialog>
#include <QString>
#include <concepts>

namespace shell {

template <class Window>
concept ListWindow = std::derived_from<Window, QWidget> && requires(Window& window) {
    window.lngMAINHeight = 0;
    window.lngMAINWidth = 0;
    window.ensureLoaded();
};

template <class Window>
concept UtilityWindow = std::derived_from<Window, QDialog> && requires(Window& window) {
    window.strPathText = QString();
};

template <ListWindow Window> void openListWindow(frmPLKMAIN& main) {
    auto* window = new Window();
    if constexpr (requires { window->strPathText = QString(); })
        window->strPathText = main.networkFolder();
    window->lngMAINHeight = main.clientHeightTwips();
    window->lngMAINWidth = main.clientWidthTwips();
    window->ensureLoaded();
    main.showChildWindow(window);
}

struct ModalOpening {
    QString moduleId;     // strModuleID, for windows that have one
    bool centred = false; // loaded and centred over the client area by the command
};

template <UtilityWindow Window> void openModalWindow(frmPLKMAIN& main, const ModalOpening& how) {
    Window window(&main);
    window.strPathText = main.networkFolder();
    if constexpr (requires { window.strModuleID = QString(); })
        window.strModuleID = how.moduleId;
    if (how.centred) {
        window.ensureLoaded();
        main.centreOverClientArea(&window);
    }
    main.showModal(window);
}

// The opener of a utility window, for the routing table.
template <UtilityWindow Window> frmPLKMAIN::CommandOpener modalOpener(ModalOpening how) {
    return [how](frmPLKMAIN& main) { openModalWindow<Window>(main, how); };
}

template <UtilityWindow Window>
requires requires(Window& window) {
    window.lngMAINHeight = 0;
    window.lngMAINWidth = 0;
    window.ensureLoaded();
    bool(window.bolGoForIt);
    QString(window.strNEWPATH);
}
void openLocationWindow(frmPLKMAIN& main) {
    Window window(&main);
    window.strPathText = main.networkFolder();
    window.lngMAINHeight = main.clientHeightTwips();
    window.lngMAINWidth = main.clientWidthTwips();
    window.ensureLoaded();
    main.centreOverClientArea(&window);
    main.showModal(window);
    if (window.bolGoForIt)
        main.setNetworkFolder(window.strNEWPATH);
}

} // namespace shell
