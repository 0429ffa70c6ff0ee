// How a window asks the user for a folder: the folder picker opened over the main window's
// client area, answering the folder chosen or " " when nothing was chosen.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace shell {

// opener: the window asking; current: the text of its location box; mainHeight, mainWidth: the
// main window's client size in twips, by which the picker is centred.
using FolderPicker =
    std::function<QString(QWidget* opener, const QString& current, int mainHeight, int mainWidth)>;

// The program's folder picker.
QString pickFolder(QWidget* opener, const QString& current, int mainHeight, int mainWidth);

} // namespace shell
