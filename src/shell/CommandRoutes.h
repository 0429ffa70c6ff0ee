// The routing table of the main menu: for each item's control name, the function that runs its
// command.
//
// A window is wired to its command here, in one line, with one of the openers of
// ChildWindowOpening.h, for example {"miPLKMOD01", openListWindow<frmPLKMOD01>}. Commands whose
// windows are not built yet show the "Option Not Ready" notice.
#pragma once

#include "frmPLKMAIN.h"

#include <QString>
#include <map>

namespace shell {

std::map<QString, frmPLKMAIN::CommandOpener> commandRoutes();

} // namespace shell
