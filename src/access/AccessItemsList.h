// The access items list: the browse list of the access items window, over USERACCESSITEMS in
// code order, scoped to one module (MODULEID), seven rows of "UAI Code", " Description" and
// " Form Name", markers "End of List." and "List is Empty." in the description column; the key
// S asks for the window's search.
#pragma once

#include "browse/BrowseListConfig.h"

namespace netaccess {

browse::BrowseListConfig accessItemsListConfig();

} // namespace netaccess
