// The list of user-rights templates: every URTEMPLATES row in code order, code and description.
#pragma once

#include "browse/BrowseListConfig.h"

namespace rights {

// Space names the window's own command: open the selected template's items.
constexpr int kOpenDetailKey = 32;

browse::BrowseListConfig templatesListConfig();

} // namespace rights
