// The conversion table of a field type change, and the size change of a text field: what one
// stored value becomes when its field changes type or size.
//
// Three outcomes: Converted (the value for the new field, marked `cut` when it is a text shortened
// to the new size, which counts as a possible loss), Unconvertible (the value is lost and the new
// field takes its type's default; the administrator is asked first) and Failure (the whole change
// is abandoned: a number that is not finite or is beyond the new type's range, a text longer than
// the new size, a text that is no date). Whole-number results round a half to the even neighbour.
// Number and date texts use the fixed forms of filedb::Value (month/day/year, "." as the decimal
// point). Text sizes count characters as the data layer does (filedb::textLength), and a cut
// keeps whole characters (filedb::leftCharacters).
#pragma once

#include "filedb/DataType.h"
#include "filedb/DbError.h"
#include "filedb/Value.h"

#include <optional>

namespace dbupdate {

struct ConversionResult {
    enum class Outcome { Converted, Unconvertible, Failure };
    Outcome outcome = Outcome::Unconvertible;
    filedb::Value value;                                   // when Converted (see changedFieldValue)
    filedb::ErrorCode error = filedb::ErrorCode::Overflow; // when Failure
    QString description;                                   // when Failure
    bool cut = false; // when Converted: part of the value did not fit and was left off

    static ConversionResult converted(const filedb::Value& v, bool cut = false) {
        return {Outcome::Converted, v, filedb::ErrorCode::Overflow, {}, cut};
    }
    static ConversionResult unconvertible() { return {}; }
    static ConversionResult failure(filedb::ErrorCode code, const QString& why) {
        return {Outcome::Failure, {}, code, why};
    }
};

// `oldType` and `newType` are type codes as the definition stores them; `newSize` is the new
// field's size (characters for Text). `value` is never Null (see changedFieldValue).
ConversionResult convertFieldValue(int oldType, int newType, int newSize,
                                   const filedb::Value& value);

// A text field's size change: the text as far as the new size holds it. A text longer than the
// new size when the field does not shrink can only have been stored by another program: it fails.
ConversionResult cutToSize(const QString& text, int oldSize, int newSize);

// One field's change: a type change, or a size change when the types are equal.
struct FieldChangeRule {
    int oldType = 0;
    int oldSize = 0;
    int newType = 0;
    int newSize = 0;
    // A unique key that ignores Nulls covers the field: its Nulls stay Null, since that key
    // leaves such rows out, while the blanks they would become would collide in it.
    bool keepNulls = false;
};

// What a stored value becomes in the changed field; the one rule that both the set-based and the
// record-by-record passes apply. A Null is kept (keepNulls) or read as the old type's default, as
// zqNullCheck reads it. An Unconvertible result carries the value the field then takes: the new
// type's default, or Null for a binary type, which has no default.
ConversionResult changedFieldValue(const FieldChangeRule& change, const filedb::Value& stored);

} // namespace dbupdate
