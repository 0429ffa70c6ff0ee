// Opening a web address in the user's browser and starting a program: the two desktop actions
// of the About box, behind one replaceable service so that tests can record them instead.
//
// The program uses the desktop service: the address opens through the desktop's URL handler, and
// a program is started directly by its path (never through a shell), without waiting for it.
#pragma once

#include <QString>

namespace shell {

class DesktopActions {
public:
    virtual ~DesktopActions() = default;
    // Answers whether the desktop took the address.
    virtual bool openUrl(const QString& address) = 0;
    // Answers whether the program was started.
    virtual bool startProgram(const QString& programPath) = 0;
};

// The installed service (the desktop one unless a test installed another).
DesktopActions& desktopActions();

// Installs `actions` and answers the one it replaces; nullptr puts the desktop service back. The
// caller keeps ownership.
DesktopActions* setDesktopActions(DesktopActions* actions);

} // namespace shell
