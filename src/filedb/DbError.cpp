/*
 * Keeps code and description; what() carries the description as std::string.
 */
#include "DbError.h"

namespace filedb {

DbError::DbError(ErrorCode code, const QString& description)
    : std::runtime_error(description.toStdString()), code_(code), description_(description) {}

} // namespace filedb
