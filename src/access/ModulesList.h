// The modules list: the browse list of the modules window, over MODULES in code order.
#pragma once

#include "access/BrowseListConfig.h"

namespace netaccess {

// Seven rows, "Code" and " Module Name", markers "End of List." and "List is Empty.".
BrowseListConfig modulesListConfig();

} // namespace netaccess
