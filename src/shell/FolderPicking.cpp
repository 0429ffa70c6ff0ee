#include "FolderPicking.h"

#include "frmDBPSearch.h"

#include "platform/Twips.h"

namespace shell {

QString pickFolder(QWidget* opener, const QString& current, int mainHeight, int mainWidth) {
    frmDBPSearch picker(opener);
    picker.strSelectedPath = current;
    picker.ensureLoaded();
    const QSize size = picker.frameGeometry().size();
    const int top = (mainHeight - platform::pixelsToTwips(size.height())) / 2;
    const int left = (mainWidth - platform::pixelsToTwips(size.width())) / 2;
    const QWidget* main = opener ? opener->window() : nullptr;
    const QPoint origin = main ? main->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
    picker.move(origin + platform::twipsToPixels(QPoint(left, top)));
    picker.exec();
    return picker.strSelectedPath;
}

} // namespace shell
