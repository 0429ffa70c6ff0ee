/*
 * Deletes one row of a key group per call by seeking the group's first row through the given
 * index.
 */
#include "rights/KeyGroupDelete.h"

#include "toolkit/FieldValues.h"
#include "toolkit/KeyedRecords.h"

namespace rights {

bool deleteFirstOfKeyGroup(filedb::Recordset& recordset, const QString& index, const QString& field,
                           std::int32_t tag) {
    const QString row = toolkit::zqSeekBookmark(
        recordset, index, {{filedb::Value::longValue(tag), recordset.fields(field)}});
    // A blank bookmark means no row carries the tag.
    if (toolkit::zqIsBlank(row))
        return false;
    recordset.setBookmark(row);
    recordset.deleteRecord();
    return true;
}

} // namespace rights
