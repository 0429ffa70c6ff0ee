// The list of one template's items: the URTITEMS rows of the template's tag in index "URTITEMS"
// order, each with its access item's code and description and whether it is allowed.
#pragma once

#include "browse/BrowseListConfig.h"

#include <memory>

namespace rights {

class AccessItemLookup;

// Header and rows of the items lists (template items and user rights): code, description and
// Allowed columns, the rows from Top 885. `lookup` names each row's access item.
void addItemColumns(browse::BrowseListConfig& config, std::shared_ptr<AccessItemLookup> lookup);

browse::BrowseListConfig templateItemsListConfig(const std::shared_ptr<AccessItemLookup>& lookup);

} // namespace rights
