// The modules list: the browse list of the modules window, over MODULES in code order.
#pragma once

#include "browse/BrowseListConfig.h"

namespace netaccess {

// Seven rows, "Code" and " Module Name", markers "End of List." and "List is Empty.".
browse::BrowseListConfig modulesListConfig();

} // namespace netaccess
