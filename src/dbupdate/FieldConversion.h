// The conversion table of a field type change: what one stored value becomes when its field
// changes from one type to another.
//
// Three outcomes: Converted (the value for the new field, marked `cut` when it is a memo's text
// shortened to the new size, which counts as a possible loss), Unconvertible (the value is lost and
// the new field takes its type's default; the administrator is asked first) and Failure (the
// whole type change is abandoned: a number beyond the new type's range, a text longer than the
// new size, a text that is no date). The input never is Null: callers read it through
// zqNullCheck, so a Null arrives as the old type's default. Whole-number results round a half to
// the even neighbour. Number and date texts use the fixed forms of filedb::Value (month/day/year,
// "." as the decimal point).
#pragma once

#include "filedb/DataType.h"
#include "filedb/DbError.h"
#include "filedb/Value.h"

#include <optional>

namespace dbupdate {

struct ConversionResult {
    enum class Outcome { Converted, Unconvertible, Failure };
    Outcome outcome = Outcome::Unconvertible;
    filedb::Value value;                                   // when Converted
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
// field's size (characters for Text).
ConversionResult convertFieldValue(int oldType, int newType, int newSize,
                                   const filedb::Value& value);

// A text field's size change: the text as far as the new size holds it. The change counts as a
// possible loss whenever the size shrinks.
QString cutToSize(const QString& text, int oldSize, int newSize);

} // namespace dbupdate
