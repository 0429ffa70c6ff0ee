#include "FolderPicking.h"

#include "frmDBPSearch.h"

#include "platform/Twips.h"

#include <QMainWindow>
#include <QMdiArea>

namespace shell {

namespace {

// The top left of the main window's work area on the screen, whichever of its windows asks (a
// child in the work area or a dialog in front of it); the screen's origin without one.
QPoint workAreaOrigin(QWidget* opener) {
    for (QWidget* w = opener; w; w = w->parentWidget()) {
        if (auto* main = qobject_cast<QMainWindow*>(w)) {
            if (auto* area = qobject_cast<QMdiArea*>(main->centralWidget()))
                return area->viewport()->mapToGlobal(QPoint(0, 0));
        }
    }
    return {0, 0};
}

} // namespace

QString pickFolder(QWidget* opener, const QString& current, int mainHeight, int mainWidth) {
    frmDBPSearch picker(opener);
    picker.strSelectedPath = current;
    picker.ensureLoaded();
    const QSize size = picker.frameGeometry().size();
    const int top = (mainHeight - platform::pixelsToTwips(size.height())) / 2;
    const int left = (mainWidth - platform::pixelsToTwips(size.width())) / 2;
    picker.move(workAreaOrigin(opener) + platform::twipsToPixels(QPoint(left, top)));
    picker.exec();
    return picker.strSelectedPath;
}

} // namespace shell
