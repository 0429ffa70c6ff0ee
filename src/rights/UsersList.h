// The list of users: every USERLIST row in name order, with number, name, remarks and the
// administrator flag.
#pragma once

#include "browse/BrowseListConfig.h"

namespace rights {

browse::BrowseListConfig usersListConfig();

} // namespace rights
