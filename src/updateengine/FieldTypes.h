// Type codes as the definition tables store them, and the data layer's types for them.
#pragma once

#include "filedb/DataType.h"

namespace dbupdate {

constexpr int kTextCode = 10;
constexpr int kMemoCode = 12;

// The type of a stored code; a code the data layer does not know raises an InvalidArgument
// error, which the calling step reports.
filedb::DataType typeOfCode(int code);

} // namespace dbupdate
