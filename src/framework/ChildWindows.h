// Child windows of the main window: a window that another window opens is shown in the main
// window's work area when its opener stands there, as a window of its own otherwise.
//
// Openers centre what they open in the main window's client area from the sizes they were given
// in twips: Top = (main height − the window's height) / 2, Left likewise, where the window's
// height and width are those of its frame.
#pragma once

#include <QString>
#include <Qt>

class QMdiArea;
class QWidget;

namespace framework {

enum class ChildFrame {
    Fixed,       // a fixed single border without a maximise button (list windows)
    Maximisable, // minimise, maximise and close boxes (report windows)
};

// The main window's work area that holds `window`; null for a window of its own.
QMdiArea* workAreaOf(QWidget* window);

// Puts `child` into the work area (not yet shown); nothing when `area` is null. After this the
// child's frame is known. Closing or hiding the child hands the keyboard back to the child that
// is active now (ChildWindowFrame.h).
void embedChildWindow(QMdiArea* area, QWidget* child, ChildFrame frame);

// The frame of the child, in twips.
int frameHeightTwips(const QWidget* child);
int frameWidthTwips(const QWidget* child);

// Moves the child's frame to Top and Left (twips) of the work area, or of the screen.
void moveChildWindow(QWidget* child, int topTwips, int leftTwips);

// Shows the child and makes it the active window, without blocking.
void showChildWindow(QWidget* child);

// Embeds, centres in a main client area of `mainHeight` × `mainWidth` twips, and shows.
void openCentred(QMdiArea* area, QWidget* child, ChildFrame frame, int mainHeight, int mainWidth);

// Opens a window of type W: a new one, given its inputs by `setInputs`, loaded (its load step runs
// with every input in place), centred in a main client area of `mainHeight` × `mainWidth` twips
// and shown.
template <class W, class SetInputs>
W* openLoaded(QMdiArea* area, ChildFrame frame, int mainHeight, int mainWidth,
              SetInputs&& setInputs) {
    auto* window = new W;
    setInputs(*window);
    window->load();
    openCentred(area, window, frame, mainHeight, mainWidth);
    return window;
}

// The main menu's opening of a list window: the network folder and the main client size as its
// inputs.
template <class W>
W* openMenuListWindow(QMdiArea* area, const QString& pathText, int mainHeight, int mainWidth) {
    return openLoaded<W>(area, ChildFrame::Fixed, mainHeight, mainWidth, [&](W& window) {
        window.strPathText = pathText;
        window.lngMAINHeight = mainHeight;
        window.lngMAINWidth = mainWidth;
    });
}

// Shows a window of its own modally and returns once it has closed. The window must delete
// itself when it closes (Qt::WA_DeleteOnClose).
void showModalUntilClosed(QWidget* window);

// Closes the child's frame (the work-area window around it, or the window itself).
void closeChildWindow(QWidget* child);

} // namespace framework
