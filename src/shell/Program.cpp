#include "Program.h"

#include "frmPLKMAIN.h"

#include "desktop/QtMessageBoxes.h"

#include <QApplication>
#include <memory>

namespace shell {

int runProgram() {
    // Message boxes are switched to Qt before the main window loads, so the boxes shown during the
    // load step use Qt too.
    platform::useQtMessageBoxes();
    auto main = std::make_unique<frmPLKMAIN>();
    if (const std::optional<int> ended = main->load())
        return *ended;
    main->showCentred();
    return QApplication::exec();
}

} // namespace shell
