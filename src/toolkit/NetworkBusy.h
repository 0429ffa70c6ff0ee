// A write or read refused because another program holds the network database (a refusal that
// toolkit::isLockRefusal recognises).
//
// Such a refusal is passing, not a fault: the user is told in the system's own words that the
// database is busy and may try again; the engine's wording never shows.
#pragma once

#include <QString>

namespace toolkit {

// The critical box that says the network database is busy, titled `title` (for example
// "Cannot Update Record"); once per user action (UserAction.h).
void reportNetworkBusy(const QString& title);

} // namespace toolkit
