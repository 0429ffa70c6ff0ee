// The logon name of the current user, as the network settings show and store it.
#pragma once

#include <QString>

namespace toolkit {

// The account name of the user running the program (from the account database, never from the
// environment); "" when the system cannot give one; "Guest" after a reported failure.
QString zqUserName();

} // namespace toolkit
