/*
 * Implements field reads that never answer Null, the blank tests, and padded number texts.
 * nullDefault gives the per-type defaults that both zqNullCheck and nullFieldDefault answer.
 * checkedInt16 guards each width, count and size, so an out-of-range one throws Overflow.
 * zqNullCheck reads the field's type, size and name before its try, so only the value read is
 * trapped.
 */
#include "FieldValues.h"

#include "NumberFormat.h"
#include "TrappedError.h"

#include "filedb/DbError.h"
#include "platform/MessageBoxes.h"

#include <QDate>
#include <algorithm>
#include <limits>

namespace toolkit {

using filedb::DataType;
using filedb::Value;

namespace {

// Widths, counts and sizes are 16-bit in the callers' arithmetic.
int checkedInt16(int n) {
    // A width of 40000 or -40000 throws Overflow; -5 passes and simply pads nothing.
    if (n < std::numeric_limits<std::int16_t>::min() ||
        n > std::numeric_limits<std::int16_t>::max())
        throw filedb::DbError(filedb::ErrorCode::Overflow, QStringLiteral("Overflow"));
    return n;
}

Value nullDefault(DataType type, int size, bool afterFailure) {
    switch (type) {
    case DataType::Boolean:
        return Value(false);
    case DataType::Byte:
    case DataType::Integer:
        return Value::integer(0);
    case DataType::Long:
        return Value::longValue(0);
    case DataType::Currency:
        return Value::currency(0);
    case DataType::Single:
        return Value::single(0.0f);
    case DataType::Double:
        return Value(0.0);
    case DataType::Date:
        // afterFailure is set only on zqNullCheck's error path, where a Date field answers the
        // text "  /  /  " instead of a date.
        return afterFailure ? Value(QStringLiteral("  /  /  ")) : Value::date(QDate(1900, 1, 1));
    case DataType::Text:
        // A negative size gives an empty text.
        return Value(QString(std::max(size, 0), u' '));
    case DataType::LongBinary:
    case DataType::Memo:
    case DataType::Guid:
        return Value(QStringLiteral(" "));
    }
    // Reached only for a type value outside the listed cases; it answers a default-constructed
    // Value.
    return Value();
}

} // namespace

Value nullFieldDefault(DataType type, int size) {
    return nullDefault(type, size, false);
}

namespace {

QString padLeft(const QString& text, int width, QChar fill) {
    // Both operands are checked before subtracting. "42" at width 5 gets 3 spaces, "   42"; at
    // width 1 it is returned unchanged.
    const int missing = checkedInt16(width) - checkedInt16(static_cast<int>(text.size()));
    return missing >= 1 ? QString(missing, fill) + text : text;
}

} // namespace

QString trimSpaces(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    // Only U+0020 is removed; tabs and other white space are kept.
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

Value zqNullCheck(const filedb::Field& field) {
    const DataType type = field.type();
    // The size is checked outside the try, so its Overflow reaches the caller and shows no box.
    const int size = checkedInt16(field.size());
    const QString name = field.name();
    try {
        const Value value = field.value();
        return value.isNull() ? nullDefault(type, size, false) : value;
    } catch (...) {
        // The trapped error's number and description fill the box.
        const TrappedError error = currentError();
        platform::messageBox(
            QStringLiteral("Error Encountered In Function: zqNullCheck() Field: ") + name + u'\n' +
                QStringLiteral("Error Number: ") + QString::number(error.number) + u'\n' +
                QStringLiteral("Error: ") + error.description,
            platform::BoxButtons::Ok, platform::BoxIcon::Critical,
            QStringLiteral("zq NullCheck Error"));
        return nullDefault(type, size, true);
    }
}

bool zqIsBlank(const QString& text) {
    return trimSpaces(text).isEmpty();
}

bool zqHasText(const QString& text) {
    return !zqIsBlank(text);
}

QString zqRightJustifyInt(std::int16_t value, int width) {
    return padLeft(QString::number(value), width, u' ');
}

QString zqRightJustifyLng(std::int32_t value, int width) {
    return padLeft(QString::number(value), width, u' ');
}

QString zqRepeatString(const QString& text, int count) {
    QString result;
    // A count of 0 or less never enters the loop and gives "".
    for (int i = 0; i < checkedInt16(count); ++i)
        result += text;
    return result;
}

QString zqZeroFill(const Value& value, int width) {
    // The value 42 at width 5 gives "00042"; a text that already fills the width is returned
    // unchanged.
    const QString text = trimSpaces(value.toString());
    const int missing = checkedInt16(width) - checkedInt16(static_cast<int>(text.size()));
    return missing >= 1 ? zqRepeatString(QStringLiteral("0"), missing) + text : text;
}

QString zqFormatNonZero(const Value& value, const QString& mask, bool dash) {
    // Null and empty values count as 0, so they get the dash or the blank too.
    const double number = value.isNull() || value.isEmpty() ? 0.0 : value.toDouble();
    if (number == 0.0)
        return dash ? QStringLiteral("-") : QStringLiteral(" ");
    return formatNumber(number, mask);
}

} // namespace toolkit
