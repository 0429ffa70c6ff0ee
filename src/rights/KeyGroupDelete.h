// Deletes every row of one key group (a template's items, a user's rights), one per round from
// the group's first row, yielding to the event loop after each. The caller keeps its window busy
// meanwhile, so that no input acts and no close gets through while rows are deleted.
#pragma once

#include "filedb/Recordset.h"

#include <QString>
#include <cstdint>

namespace rights {

// Deletes the rows whose `field` equals `tag`, found through `index` (which has `field` first).
// Engine failures reach the caller; the rows deleted so far stay deleted.
void deleteKeyGroup(filedb::Recordset& recordset, const QString& index, const QString& field,
                    std::int32_t tag);

} // namespace rights
