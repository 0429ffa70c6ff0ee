// The list of one user's rights: the USERRIGHTS rows of the user's number in index "USERRIGHTS"
// order, each with its access item's code and description, whether it is allowed, and the code
// of the template it was filled from.
#pragma once

#include "browse/BrowseListConfig.h"

#include <memory>

namespace rights {

class AccessItemLookup;
class TemplateCodeLookup;

browse::BrowseListConfig userRightsListConfig(const std::shared_ptr<AccessItemLookup>& items,
                                              const std::shared_ptr<TemplateCodeLookup>& codes);

} // namespace rights
