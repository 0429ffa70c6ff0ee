// The conversion table of a field type change. Rows are the old type, columns the new type; a
// type without a row or column of its own converts nothing.
#include "FieldConversion.h"

#include "FieldTypes.h"

#include "filedb/TextLength.h"
#include "toolkit/DateTexts.h"
#include "toolkit/FieldValues.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace dbupdate {

using filedb::DataType;
using filedb::ErrorCode;
using filedb::Value;
using Result = ConversionResult;

namespace {

// Type codes as the definition stores them in FTYPE; an old type not named here, a binary one
// among them, falls through every branch to Unconvertible.
constexpr int kBoolean = 1, kInteger = 3, kLong = 4, kCurrency = 5, kSingle = 6, kDouble = 7,
              kDate = 8, kText = 10, kMemo = 12;

bool isNumber(int type) {
    return type == kInteger || type == kLong || type == kCurrency || type == kSingle ||
           type == kDouble;
}

Result outOfRange(double x, int newType) {
    return Result::failure(ErrorCode::Overflow,
                           QStringLiteral("Overflow: %1 does not fit the new type %2")
                               .arg(x)
                               .arg(filedb::dataTypeName(static_cast<DataType>(newType))));
}

Result tooLong(const QString& text, int newSize) {
    return Result::failure(
        ErrorCode::FieldTooSmall,
        QStringLiteral("\"%1\" is longer than the field size %2").arg(text).arg(newSize));
}

// A number as a value of a numeric type, checked against the type's range.
Result number(double x, int newType) {
    // Whole-number targets round half to even before the range test: 2.5 gives 2 and 3.5 gives 4.
    // Each test is written as !(in range), so a NaN, which fails every comparison, counts as out
    // of range.
    switch (newType) {
    case kInteger: {
        const double r = filedb::roundHalfEven(x);
        // The test is on the rounded value: 32767.4 rounds to 32767 and fits, while 32767.5 rounds
        // to 32768 and overflows.
        if (!(r >= -32768 && r <= 32767))
            return outOfRange(x, newType);
        return Result::converted(Value::integer(static_cast<std::int16_t>(r)));
    }
    case kLong: {
        const double r = filedb::roundHalfEven(x);
        if (!(r >= -2147483648.0 && r <= 2147483647.0))
            return outOfRange(x, newType);
        return Result::converted(Value::longValue(static_cast<std::int32_t>(r)));
    }
    case kCurrency: {
        // Currency is stored in 64-bit ten-thousandths: 1.23456 becomes 12345.6 units, rounded to
        // 12346. The upper bound is exclusive because 2^63 itself does not fit.
        const double units = filedb::roundHalfEven(x * 10000.0);
        if (!(units >= -9.2233720368547758e18 && units < 9.2233720368547758e18))
            return outOfRange(x, newType);
        return Result::converted(Value::currency(static_cast<std::int64_t>(units)));
    }
    case kSingle:
        // A finite double beyond float range fails here rather than becoming infinity; values
        // within range may still lose precision.
        if (!std::isfinite(x) || std::fabs(x) > FLT_MAX)
            return outOfRange(x, newType);
        return Result::converted(Value::single(static_cast<float>(x)));
    case kDouble:
        if (!std::isfinite(x))
            return outOfRange(x, newType);
        return Result::converted(Value(x));
    }
    return Result::unconvertible();
}

// A text as the new text field takes it: whole, or a failure when it is longer.
Result asText(const QString& text, int newSize) {
    return filedb::textLength(text) > newSize ? tooLong(text, newSize)
                                              : Result::converted(Value(text));
}

// "small": a 16-bit value strictly inside -32767..32767, else lost.
Result small(double x) {
    // Unlike number, the bounds are exclusive and are tested before rounding, so 32766.6 passes
    // and rounds to 32767. A value outside them is lost (Unconvertible), not a Failure.
    if (!(x > -32767 && x < 32767))
        return Result::unconvertible();
    return Result::converted(Value::integer(static_cast<std::int16_t>(filedb::roundHalfEven(x))));
}

Result fromBoolean(bool b, int newType, int newSize) {
    // True becomes 1 and false 0 in every numeric type, and both always fit its range.
    if (isNumber(newType))
        return number(b ? 1 : 0, newType);
    if (newType == kText) {
        // A one-character text, so it fails only in a field of size 0.
        return asText(b ? QStringLiteral("T") : QStringLiteral("F"), newSize);
    }
    return Result::unconvertible();
}

Result fromNumber(int oldType, const Value& value, int newType, int newSize) {
    const double x = value.toDouble();
    // Only a positive number becomes true; 0 and negatives become false.
    if (newType == kBoolean)
        return Result::converted(Value(x > 0));
    // Number to Integer goes through small, so an out-of-range value is lost, whereas Long,
    // Currency, Single and Double fail on overflow.
    if (newType == kInteger)
        return small(x); // Integer to Integer never comes here
    if (isNumber(newType))
        return number(x, newType);
    if (newType == kText) {
        // Integer to Text pads the digits on the left to the full field size: 42 into size 5 gives
        // "   42". A minus sign counts toward the size, so -123 needs 4 characters.
        if (oldType == kInteger) {
            const QString digits = QString::number(static_cast<long long>(x));
            if (digits.size() > newSize)
                return tooLong(digits, newSize);
            return Result::converted(Value(digits.rightJustified(newSize, u' ')));
        }
        return asText(value.toString(), newSize);
    }
    return Result::unconvertible();
}

Result fromDate(const Value& value, int newType, int newSize) {
    // A date survives only as text in a field of at least 10 characters; any other new type or
    // size loses it.
    if (newType != kText || newSize < 10)
        return Result::unconvertible();
    return asText(value.toString(), newSize);
}

Result fromText(const QString& text, int newType) {
    switch (newType) {
    case kInteger:
        return small(filedb::val(text));
    case kLong:
    case kCurrency:
    case kSingle:
    case kDouble:
        return number(filedb::val(text), newType);
    case kDate: {
        // The system's reading of the text; a text it cannot read (a blank one among them)
        // fails the whole change.
        double serial = 0;
        try {
            // An unreadable text throws DbError here, and it is caught at once so that it reports
            // TypeMismatch with the offending text.
            serial = Value(text).dateSerial();
        } catch (const filedb::DbError&) {
            return Result::failure(ErrorCode::TypeMismatch,
                                   QStringLiteral("Type mismatch: \"%1\" is not a date").arg(text));
        }
        // Only the day is kept, so a time of day is dropped. The day is then passed through the
        // system's date text and zqDateFormat; a blank result loses the value.
        const QDate day = filedb::serialToDateTime(serial).date();
        const QString normal = toolkit::zqDateFormat(toolkit::systemDateText(day));
        if (toolkit::zqIsBlank(normal))
            return Result::unconvertible();
        return Result::converted(Value::date(Value(normal).toDate()));
    }
    case kMemo:
        // A memo has no size, so the text goes in whole without a length check.
        return Result::converted(Value(text));
    }
    return Result::unconvertible();
}

// A memo keeps its text in a shorter text field as far as it fits.
Result fromMemo(const QString& text, int newType, int newSize) {
    if (newType != kText)
        return Result::unconvertible();
    const QString kept = filedb::leftCharacters(text, newSize);
    // The result is marked cut only when characters were actually dropped, so a memo that fits is
    // not counted as a possible loss.
    return Result::converted(Value(kept), kept.size() < text.size());
}

} // namespace

ConversionResult convertFieldValue(int oldType, int newType, int newSize, const Value& value) {
    try {
        if (oldType == kBoolean)
            return fromBoolean(value.toBool(), newType, newSize);
        if (isNumber(oldType))
            return fromNumber(oldType, value, newType, newSize);
        if (oldType == kDate)
            return fromDate(value, newType, newSize);
        if (oldType == kText)
            return fromText(value.toString(), newType);
        if (oldType == kMemo)
            return fromMemo(value.toString(), newType, newSize);
    } catch (const filedb::DbError& e) {
        return Result::failure(e.code(), e.description());
    }
    return Result::unconvertible();
}

ConversionResult cutToSize(const QString& text, int oldSize, int newSize) {
    // A shrinking field keeps the leftmost characters: "ABCDEF" going from size 6 to 4 gives
    // "ABCD", marked cut.
    if (oldSize > newSize) {
        const QString kept = filedb::leftCharacters(text, newSize);
        return Result::converted(Value(kept), kept.size() < text.size());
    }
    return asText(text, newSize);
}

ConversionResult changedFieldValue(const FieldChangeRule& change, const Value& stored) {
    try {
        // Null stays Null only when keepNulls is set; otherwise it is read as the old type's
        // default and then converted like any stored value.
        if (stored.isNull() && change.keepNulls)
            return Result::converted(Value::null());
        const Value current =
            stored.isNull() ? toolkit::nullFieldDefault(typeOfCode(change.oldType), change.oldSize)
                            : stored;
        // When the types are equal only the size changes, and the value is handled as text through
        // cutToSize.
        if (change.oldType == change.newType)
            return cutToSize(current.toString(), change.oldSize, change.newSize);
        ConversionResult r =
            convertFieldValue(change.oldType, change.newType, change.newSize, current);
        // The Unconvertible result carries the value the field takes instead, so both passes write
        // the same value for a lost one.
        if (r.outcome == Result::Outcome::Unconvertible) {
            const DataType type = typeOfCode(change.newType);
            // The " " that stands for an empty binary value is no binary value.
            r.value = type == DataType::LongBinary || type == DataType::Guid
                          ? Value::null()
                          : toolkit::nullFieldDefault(type, change.newSize);
        }
        return r;
    } catch (const filedb::DbError& e) {
        return Result::failure(e.code(), e.description());
    }
}

} // namespace dbupdate
