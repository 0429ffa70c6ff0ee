// The tests' own browse list over MODULES: seven rows, the code and the name, in code order, the
// shape of the modules window's list, so that the list's tests need no feature library.
#pragma once

#include "browse/BrowseListConfig.h"

namespace testsupport {

browse::BrowseListConfig modulesListConfig();

} // namespace testsupport
