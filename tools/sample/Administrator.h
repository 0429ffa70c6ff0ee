// Making a user an administrator of a sample network database.
//
// The program lets only administrators open the windows that change the network database, so
// the sample command makes the person who runs it one: without that, a fresh sample would greet
// its own builder with the access notice.
#pragma once

#include <QString>

namespace sample {

// Sets ADMIN of `userName` (lower-cased, as user names are stored) in USERLIST of the network
// database at `networkDatabase`; a user not yet listed is added with the next USERTAG from
// NETTAGS, which is advanced. Does nothing for a blank name. Throws DbError on failure; the file
// is then unchanged.
void makeAdministrator(const QString& networkDatabase, const QString& userName);

} // namespace sample
