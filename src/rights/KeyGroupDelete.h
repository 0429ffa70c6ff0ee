// Deletes the rows of one key group (a template's items, a user's rights) one at a time from the
// group's first row, for a caller that writes them in batches (framework/BatchedWrites.h).
#pragma once

#include "filedb/Recordset.h"

#include <QString>
#include <cstdint>

namespace rights {

// Deletes the first row whose `field` equals `tag`, found through `index` (which has `field`
// first); answers false, having deleted nothing, when there is none. Engine failures reach the
// caller.
bool deleteFirstOfKeyGroup(filedb::Recordset& recordset, const QString& index, const QString& field,
                           std::int32_t tag);

} // namespace rights
