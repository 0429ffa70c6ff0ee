#include "StoredValue.h"

#include <QStringDecoder>
#include <cfloat>
#include <cmath>

namespace filedb::detail {

namespace {

std::optional<std::int64_t> wholeNumber(const StoredDatum& d) {
    if (d.storage == StorageClass::Integer)
        return d.integer;
    // Only a real beyond the 64-bit range or with a fraction stays a real in an integer column;
    // one with no fraction is still the whole number it shows.
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (d.storage == StorageClass::Real && std::isfinite(d.real) && d.real == std::trunc(d.real) &&
        d.real >= -kTwoTo63 && d.real < kTwoTo63)
        return static_cast<std::int64_t>(d.real);
    return std::nullopt;
}

std::optional<std::int64_t> wholeNumberIn(const StoredDatum& d, std::int64_t low,
                                          std::int64_t high) {
    const auto n = wholeNumber(d);
    if (n && *n >= low && *n <= high)
        return n;
    return std::nullopt;
}

std::optional<double> finiteNumber(const StoredDatum& d) {
    if (d.storage == StorageClass::Integer)
        return static_cast<double>(d.integer);
    if (d.storage == StorageClass::Real && std::isfinite(d.real))
        return d.real;
    return std::nullopt;
}

// Bytes that are not UTF-8 would read with replacement characters: a different text.
std::optional<QString> utf8Text(const StoredDatum& d) {
    if (d.storage != StorageClass::Text)
        return std::nullopt;
    QString text = QString::fromUtf8(d.bytes);
    if (!text.contains(QChar::ReplacementCharacter))
        return text;
    QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = strict.decode(d.bytes);
    if (strict.hasError())
        return std::nullopt;
    return text;
}

} // namespace

std::optional<Value> storedValue(const StoredDatum& d, DataType type) {
    if (d.storage == StorageClass::Null)
        return Value::null();
    switch (type) {
    case DataType::Boolean:
        if (const auto n = wholeNumberIn(d, -1, 1))
            return Value(*n != 0);
        return std::nullopt;
    case DataType::Byte:
        if (const auto n = wholeNumberIn(d, 0, 255))
            return Value::byte(static_cast<std::uint8_t>(*n));
        return std::nullopt;
    case DataType::Integer:
        if (const auto n = wholeNumberIn(d, INT16_MIN, INT16_MAX))
            return Value::integer(static_cast<std::int16_t>(*n));
        return std::nullopt;
    case DataType::Long:
        if (const auto n = wholeNumberIn(d, INT32_MIN, INT32_MAX))
            return Value::longValue(static_cast<std::int32_t>(*n));
        return std::nullopt;
    case DataType::Currency:
        if (const auto n = wholeNumber(d))
            return Value::currency(*n);
        return std::nullopt;
    case DataType::Single:
        if (const auto x = finiteNumber(d); x && std::fabs(*x) <= FLT_MAX)
            return Value::single(static_cast<float>(*x));
        return std::nullopt;
    case DataType::Double:
        if (const auto x = finiteNumber(d))
            return Value(*x);
        return std::nullopt;
    case DataType::Date:
        if (const auto x = finiteNumber(d); x && isDateSerialInRange(*x))
            return Value::date(*x);
        return std::nullopt;
    case DataType::Text:
    case DataType::Memo:
        if (auto text = utf8Text(d))
            return Value(*text);
        return std::nullopt;
    case DataType::LongBinary:
        if (d.storage == StorageClass::Blob)
            return Value::binary(d.bytes.toByteArray());
        return std::nullopt;
    case DataType::Guid:
        if (d.storage == StorageClass::Blob && d.bytes.size() == 16)
            return Value::guid(d.bytes.toByteArray());
        return std::nullopt;
    }
    return std::nullopt;
}

DbError foreignValueError(const QString& field, const QString& table, const QString& file,
                          DataType type) {
    return DbError(ErrorCode::Corrupt,
                   QStringLiteral("The field '%1' of table '%2' in file '%3' holds a value that no "
                                  "%4 field can hold; another program stored it.")
                       .arg(field, table, file, dataTypeName(type)));
}

} // namespace filedb::detail
