/*
 * Decides whether a datum SQLite returned is a value of a field's type, and builds the text and
 * error that report one that is not. readStored handles Null first for every type, then switches
 * on the type and accepts the datum only through one of three tests: a whole number within a range
 * (wholeNumberIn over storedWholeNumber), a finite number (finiteNumber), or valid UTF-8 text
 * (utf8Text); blob types check storage and size directly. storedValue wraps readStored for callers
 * that do not reuse a Value.
 */
#include "StoredValue.h"

#include <QLocale>
#include <QStringDecoder>
#include <algorithm>
#include <cfloat>
#include <cmath>

namespace filedb::detail {

std::optional<std::int64_t> storedWholeNumber(const StoredDatum& d) {
    if (d.storage == StorageClass::Integer)
        return d.integer;
    // Only a real beyond the 64-bit range or with a fraction stays a real in an integer column;
    // one with no fraction is still the whole number it shows.
    constexpr double kTwoTo63 = 9223372036854775808.0;
    // 2^63 is exactly representable, so the upper bound is exclusive and the lower inclusive
    // (-2^63 is INT64_MIN); casting a real outside that range would be undefined. E.g. 2.0 gives
    // 2, 2.5 and 1e19 give nothing.
    if (d.storage == StorageClass::Real && std::isfinite(d.real) && d.real == std::trunc(d.real) &&
        d.real >= -kTwoTo63 && d.real < kTwoTo63)
        return static_cast<std::int64_t>(d.real);
    return std::nullopt;
}

// A message names a datum in a line: longer texts and blobs are cut.
constexpr qsizetype kShownBytes = 32;

QString storedDatumText(const StoredDatum& d) {
    // Computed before the switch; a 40-byte text shows its first 32 bytes followed by "...".
    const QByteArrayView shown = d.bytes.first(std::min(d.bytes.size(), kShownBytes));
    const QString cut = d.bytes.size() > kShownBytes ? QStringLiteral("...") : QString();
    switch (d.storage) {
    case StorageClass::Null:
        return QStringLiteral("NULL");
    case StorageClass::Integer:
        return QString::number(d.integer);
    case StorageClass::Real:
        // The shortest digits that read back as the same double, e.g. 4.5 rather than
        // 4.5000000000000000.
        return QString::number(d.real, 'g', QLocale::FloatingPointShortest);
    case StorageClass::Text:
        return u'\'' + QString::fromUtf8(shown).replace(u'\'', QStringLiteral("''")) + u'\'' + cut;
    case StorageClass::Blob:
        return QStringLiteral("X'") + QString::fromLatin1(shown.toByteArray().toHex().toUpper()) +
               u'\'' + cut;
    }
    // Reached only if the storage class holds a value outside its listed enumerators.
    return {};
}

namespace {

std::optional<std::int64_t> wholeNumberIn(const StoredDatum& d, std::int64_t low,
                                          std::int64_t high) {
    const auto n = storedWholeNumber(d);
    // E.g. for Byte, 256 and -1 are whole numbers but fall outside [0, 255], so nothing is
    // returned.
    if (n && *n >= low && *n <= high)
        return n;
    return std::nullopt;
}

std::optional<double> finiteNumber(const StoredDatum& d) {
    // Integers beyond 2^53 round to the nearest double here.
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
    // Most stored texts are ASCII, which is UTF-8 as it stands.
    if (std::all_of(d.bytes.begin(), d.bytes.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return QString::fromLatin1(d.bytes);
    QString text = QString::fromUtf8(d.bytes);
    // A U+FFFD here may be one stored validly, so only the strict decoder below can tell it from
    // bytes that are not UTF-8.
    if (!text.contains(QChar::ReplacementCharacter))
        return text;
    QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = strict.decode(d.bytes);
    if (strict.hasError())
        return std::nullopt;
    return text;
}

} // namespace

// Each case assigns `into` only on success, so a false return leaves the caller's reused Value as
// it was.
bool readStored(const StoredDatum& d, DataType type, Value& into) {
    if (d.storage == StorageClass::Null) {
        into = Value::null();
        return true;
    }
    switch (type) {
    case DataType::Boolean:
        // Both -1 and 1 read as True, so a True stored either way is accepted.
        if (const auto n = wholeNumberIn(d, -1, 1)) {
            into = Value(*n != 0);
            return true;
        }
        return false;
    case DataType::Byte:
        if (const auto n = wholeNumberIn(d, 0, 255)) {
            into = Value::byte(static_cast<std::uint8_t>(*n));
            return true;
        }
        return false;
    case DataType::Integer:
        if (const auto n = wholeNumberIn(d, INT16_MIN, INT16_MAX)) {
            into = Value::integer(static_cast<std::int16_t>(*n));
            return true;
        }
        return false;
    case DataType::Long:
        if (const auto n = wholeNumberIn(d, INT32_MIN, INT32_MAX)) {
            into = Value::longValue(static_cast<std::int32_t>(*n));
            return true;
        }
        return false;
    case DataType::Currency:
        if (const auto n = storedWholeNumber(d)) {
            into = Value::currency(*n);
            return true;
        }
        return false;
    case DataType::Single:
        // The magnitude check keeps the float cast from overflowing: 1e39 is finite as a double
        // but is rejected.
        if (const auto x = finiteNumber(d); x && std::fabs(*x) <= FLT_MAX) {
            into = Value::single(static_cast<float>(*x));
            return true;
        }
        return false;
    case DataType::Double:
        if (const auto x = finiteNumber(d)) {
            into = Value(*x);
            return true;
        }
        return false;
    case DataType::Date:
        if (const auto x = finiteNumber(d); x && isDateSerialInRange(*x)) {
            into = Value::date(*x);
            return true;
        }
        return false;
    case DataType::Text:
    case DataType::Memo:
        if (auto text = utf8Text(d)) {
            into = Value(std::move(*text));
            return true;
        }
        return false;
    case DataType::LongBinary:
        if (d.storage == StorageClass::Blob) {
            into = Value::binary(d.bytes.toByteArray());
            return true;
        }
        return false;
    case DataType::Guid:
        // A blob of any other length, even 15 or 17 bytes, is foreign to a Guid field.
        if (d.storage == StorageClass::Blob && d.bytes.size() == 16) {
            into = Value::guid(d.bytes.toByteArray());
            return true;
        }
        return false;
    }
    // Reached only for a type value outside the listed cases.
    return false;
}

std::optional<Value> storedValue(const StoredDatum& d, DataType type) {
    Value value;
    if (!readStored(d, type, value))
        return std::nullopt;
    return value;
}

// The message names the field's type, not the stored datum; storedDatumText gives a caller the
// datum's text.
DbError foreignValueError(const QString& field, const QString& table, const QString& file,
                          DataType type) {
    return DbError(ErrorCode::Corrupt,
                   QStringLiteral("The field '%1' of table '%2' in file '%3' holds a value that no "
                                  "%4 field can hold; another program stored it.")
                       .arg(field, table, file, dataTypeName(type)));
}

} // namespace filedb::detail
