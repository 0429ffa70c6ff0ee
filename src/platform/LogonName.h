// The logon name of the user who runs the program.
//
// It comes from the account database for the effective user id, never from environment
// variables, which anyone who starts the program can set.
#pragma once

#include <QString>

namespace platform {

// The account name of the effective user, whole; empty when the account database has no entry.
QString logonName();

} // namespace platform
