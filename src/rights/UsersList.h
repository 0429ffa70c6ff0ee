// The list of users: every USERLIST row in name order, with number, name, remarks and the
// administrator flag.
#pragma once

#include "access/BrowseListConfig.h"

namespace rights {

netaccess::BrowseListConfig usersListConfig();

} // namespace rights
