// Type codes of the definition tables.
#include "FieldTypes.h"

#include "filedb/DbError.h"

namespace dbupdate {

filedb::DataType typeOfCode(int code) {
    if (const auto type = filedb::dataTypeFromCode(code))
        return *type;
    throw filedb::DbError(filedb::ErrorCode::InvalidArgument,
                          QStringLiteral("Unknown field type code %1").arg(code));
}

} // namespace dbupdate
