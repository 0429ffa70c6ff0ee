// The rules of a field's type or size change as SQL functions on a target's connection, so that a
// field change runs as a set-based statement and still gives, value for value, what the
// record-by-record passes give. Each takes one value, so a statement may call it wherever it
// reads the old field.
//
//   qv_convert(oldType, oldSize, newType, newSize, keepNulls, value)   the stored form of what the
//       value becomes in the changed field (changedFieldValue): the converted or cut value, the new
//       type's default when it cannot be converted, a Null kept; an error when the change must fail
//   qv_conversion_outcome(oldType, oldSize, newType, newSize, keepNulls, value)   0 converted,
//       1 unconvertible, 2 failure (the questions are asked from it, in row order)
//
// Every function is deterministic; qv_convert also notes, in the tally it was registered with,
// rows seen, texts cut, values lost and the first failure.
#pragma once

#include "FieldConversion.h"

#include "filedb/SqlFunction.h"

#include <cstdint>
#include <optional>

namespace dbupdate {

// Where the values come from, named in the error of a value the old type cannot hold as the data
// layer names it.
struct ValueSource {
    QString field;
    QString table;
    QString file;
};

struct ConversionTally {
    ValueSource source;
    std::int64_t rows = 0;
    bool cut = false;
    bool lost = false;
    std::optional<ConversionResult> failure;
};

// Registers the functions on `db` for its lifetime and removes them after.
class ConversionFunctions {
public:
    ConversionFunctions(const filedb::Database& db, ConversionTally& tally);

private:
    filedb::SqlFunction convert_;
    filedb::SqlFunction outcome_;
};

} // namespace dbupdate
