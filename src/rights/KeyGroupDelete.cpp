#include "rights/KeyGroupDelete.h"

#include "toolkit/FieldValues.h"
#include "toolkit/KeyedRecords.h"

#include <QCoreApplication>

namespace rights {

void deleteKeyGroup(filedb::Recordset& recordset, const QString& index, const QString& field,
                    std::int32_t tag) {
    for (;;) {
        const QString row = toolkit::zqSeekBookmark(
            recordset, index, {{filedb::Value::longValue(tag), recordset.fields(field)}});
        if (toolkit::zqIsBlank(row))
            break;
        recordset.setBookmark(row);
        recordset.deleteRecord();
        QCoreApplication::processEvents();
    }
}

} // namespace rights
