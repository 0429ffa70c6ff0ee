// Conversions between stored columns and Values, and the checks a value passes at Update.
#include "DbError.h"
#include "RecordsetState.h"
#include "TextLength.h"

#include <cfloat>
#include <cmath>

namespace filedb::detail {

namespace {

// Double and Date binds refuse NaN and infinities with Overflow rather than storing them.
double finiteNumber(double d) {
    if (!std::isfinite(d))
        throw DbError(ErrorCode::Overflow, QStringLiteral("Overflow"));
    return d;
}

} // namespace

Value columnValue(const StatementUse& q, int column, const FieldInfo& field, const QString& table,
                  const QString& file) {
    Value value;
    readColumn(q, column, field, table, file, value);
    return value;
}

// readStored does the conversion; a stored datum it cannot read as the field's type is reported
// together with the field, table and file names.
void readColumn(const StatementUse& q, int column, const FieldInfo& field, const QString& table,
                const QString& file, Value& into) {
    if (!readStored(q.datum(column), field.type, into))
        throw foreignValueError(field.name, table, file, field.type);
}

void bindValue(StatementUse& q, int parameter, const Value& value, DataType type) {
    // Null and Empty both bind SQL NULL, whatever the field's type.
    if (value.isNull() || value.isEmpty()) {
        q.bindNull(parameter);
        return;
    }
    switch (type) {
    case DataType::Boolean:
        q.bindInt64(parameter, value.toBool() ? 1 : 0);
        break;
    case DataType::Byte:
    case DataType::Integer:
    case DataType::Long:
        // Whole-number types bind roundHalfEven of the double rather than a truncation; their
        // range is checked by checkFits at Update, not here.
        q.bindInt64(parameter, static_cast<std::int64_t>(roundHalfEven(value.toDouble())));
        break;
    case DataType::Currency:
        // Currency is stored as the integer count that currencyUnits gives, not as a double.
        q.bindInt64(parameter, value.currencyUnits());
        break;
    case DataType::Single: {
        // A seek key is bound without Update's range check; no float holds a larger number.
        const double d = value.toDouble();
        // The negated <= also refuses NaN, because every comparison with NaN is false.
        if (!(std::fabs(d) <= FLT_MAX))
            throw DbError(ErrorCode::Overflow, QStringLiteral("Overflow"));
        q.bindDouble(parameter, static_cast<float>(d));
        break;
    }
    case DataType::Double:
        q.bindDouble(parameter, finiteNumber(value.toDouble()));
        break;
    case DataType::Date:
        q.bindDouble(parameter, finiteNumber(value.dateSerial()));
        break;
    case DataType::Text:
    case DataType::Memo:
        q.bindText(parameter, value.toString());
        break;
    case DataType::LongBinary:
    case DataType::Guid:
        q.bindBlob(parameter, value.toBytes());
        break;
    }
}

// A Single value is passed through float so the value held in memory equals the one storage keeps,
// e.g. 0.1 becomes the float nearest 0.1; other types are returned unchanged.
Value storedForm(const Value& value, DataType type) {
    if (type == DataType::Single && !value.isNull() && !value.isEmpty())
        return Value::single(static_cast<float>(value.toDouble()));
    return value;
}

// Runs at Update. Null and Empty pass without checks, non-finite numbers are refused for every
// type, and then each type's own range or size is applied.
void checkFits(const FieldInfo& field, const Value& value) {
    if (value.isNull() || value.isEmpty())
        return;
    // Builds the Overflow message. The value's text and a trailing space are included only when
    // toString succeeds, e.g. "The value 300 is out of range for Byte field 'Age'."; otherwise the
    // text is left out.
    auto outOfRange = [&] {
        QString text;
        try {
            text = value.toString() + u' '; // a date out of range or an infinity has no text
        } catch (const DbError&) {
        }
        throw DbError(ErrorCode::Overflow,
                      QStringLiteral("The value %1is out of range for %2 field '%3'.")
                          .arg(text, dataTypeName(field.type), field.name));
    };
    // A NaN fails every range comparison below, so it has to be caught here or it would pass them
    // all.
    if (value.isNumeric() && !std::isfinite(value.toDouble()))
        outOfRange();
    switch (field.type) {
    case DataType::Text:
        // Sizes count characters; a character outside the Basic Multilingual Plane is one.
        if (textLength(value.toString()) > field.size)
            throw DbError(
                ErrorCode::FieldTooSmall,
                QStringLiteral("The field '%1' is too small to accept the amount of data you "
                               "attempted to add: it holds at most %2 characters.")
                    .arg(field.name)
                    .arg(field.size));
        break;
    case DataType::Byte: {
        const double d = value.toDouble();
        // The bounds apply to the unrounded double, so 255.4 is refused even though it would round
        // to 255.
        if (d < 0 || d > 255)
            outOfRange();
        break;
    }
    case DataType::Integer: {
        const double d = value.toDouble();
        if (d < -32768 || d > 32767)
            outOfRange();
        break;
    }
    case DataType::Long: {
        const double d = value.toDouble();
        // The 32-bit limits are written as doubles, so the comparison needs no integer conversion.
        if (d < -2147483648.0 || d > 2147483647.0)
            outOfRange();
        break;
    }
    case DataType::Single: {
        const double d = value.toDouble();
        // This is the same float limit bindValue applies, so any value that passes here binds
        // without Overflow.
        if (std::fabs(d) > FLT_MAX)
            outOfRange();
        break;
    }
    case DataType::Double:
    case DataType::Currency:
        if (!std::isfinite(value.toDouble()))
            outOfRange();
        break;
    case DataType::Date:
        if (!isDateSerialInRange(value.dateSerial()))
            outOfRange();
        break;
    case DataType::Guid:
        // A GUID must hold exactly 16 bytes, the Size it reports; a shorter or longer blob is a
        // DataTypeConversion error, not an Overflow.
        if (value.toBytes().size() != 16)
            throw DbError(
                ErrorCode::DataTypeConversion,
                QStringLiteral("A GUID field '%1' holds exactly 16 bytes.").arg(field.name));
        break;
    default:
        break;
    }
}

} // namespace filedb::detail
