// The conversion rules as SQL functions on a target's connection, so that a field change runs as
// set-based statements and still gives, value for value, what the record-by-record rules give.
//
//   qv_convert(oldType, oldSize, newType, newSize, value)   the stored form of the converted
//       value; Null when the value cannot be converted; an error when the change must fail
//   qv_conversion_outcome(oldType, oldSize, newType, newSize, value)   0 converted,
//       1 unconvertible, 2 failure (the questions are asked from it, in row order)
//   qv_cut_text(oldSize, newSize, value)   a size change's text
//   qv_or_default(newType, newSize, value)   the copy back: a Null as the type's default
//
// A Null value is read as its old type's default first, as a record-by-record reader of the
// field sees it. Every function is deterministic; qv_convert and qv_cut_text also note, in the
// tally they were registered with, rows seen, texts cut, values lost and the first failure.
#pragma once

#include "FieldConversion.h"

#include <cstdint>
#include <optional>
#include <sqlite3.h>

namespace dbupdate {

struct ConversionTally {
    std::int64_t rows = 0;
    bool cut = false;
    bool lost = false;
    std::optional<ConversionResult> failure;
};

// Registers the functions on `db` for its lifetime and removes them after.
class ConversionFunctions {
public:
    ConversionFunctions(sqlite3* db, ConversionTally& tally);
    ~ConversionFunctions();
    ConversionFunctions(const ConversionFunctions&) = delete;
    ConversionFunctions& operator=(const ConversionFunctions&) = delete;

private:
    sqlite3* db_;
};

// What a record-by-record reader of a field sees for a stored value: Null as the type's default,
// and Corrupt for a value that no field of the type can hold.
filedb::Value storedValueOrDefault(sqlite3_value* stored, filedb::DataType type, int size);

} // namespace dbupdate
