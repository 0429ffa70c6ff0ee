// Fuzz targets over values and texts: conversions, number masks, date texts, key codes and the
// typed search text, and path joining.
#include "ByteReader.h"
#include "CaughtErrors.h"
#include "FuzzTargets.h"

#include "filedb/FileDb.h"
#include "platform/KeyCodes.h"
#include "platform/Paths.h"
#include "toolkit/DateTexts.h"
#include "toolkit/KeyChars.h"
#include "toolkit/NumberFormat.h"
#include "toolkit/SearchText.h"

using filedb::DataType;
using filedb::DbError;
using filedb::Value;

namespace fuzz {

namespace {

// Runs one conversion; the layer's refusals are answers, not failures.
template <typename Conversion> void attempt(Conversion&& conversion) {
    // Only the layer's DbError is caught and recorded by noteCaught; any other exception leaves
    // the body and counts as a failure of the run.
    try {
        conversion();
    } catch (const DbError& e) {
        noteCaught(e);
    }
}

// The first byte, taken modulo 13, picks the kind. For example, a byte of 20 gives 20 % 13 = 7, a
// Single. Kinds 10, 11 and 12 take all the remaining bytes as their payload.
Value anyValue(ByteReader& r) {
    switch (r.byte() % 13) {
    case 0:
        return Value();
    case 1:
        return Value::null();
    case 2:
        return Value(r.byte() % 2 == 1);
    case 3:
        return Value::byte(r.byte());
    case 4:
        return Value::integer(r.int16());
    case 5:
        // Only the low 32 bits of the 64-bit read reach the Long.
        return Value::longValue(static_cast<std::int32_t>(r.int64()));
    case 6:
        return Value::currency(r.int64());
    case 7: {
        // The low 32 bits are copied in as raw float bits, so NaNs, infinities and denormals can
        // all reach Value::single.
        const auto bits = static_cast<std::uint32_t>(r.int64());
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return Value::single(f);
    }
    case 8:
        return Value(r.real());
    case 9:
        return Value::date(r.real());
    case 10:
        return Value(r.rest());
    case 11:
        return Value::binary(r.rest().toUtf8());
    default:
        // The Guid gets at most the first 16 bytes of the UTF-8 text, and fewer when the rest is
        // shorter.
        return Value::guid(r.rest().toUtf8().left(16));
    }
}

} // namespace

// One value goes through every accessor. Each call has its own attempt, so a refused conversion
// does not skip the calls after it.
void valueConversions(const std::uint8_t* data, std::size_t size) {
    startCaughtErrors();
    ByteReader r(data, size);
    const Value v = anyValue(r);
    attempt([&] { (void)v.toBool(); });
    attempt([&] { (void)v.toInt(); });
    attempt([&] { (void)v.toLong(); });
    attempt([&] { (void)v.toDouble(); });
    attempt([&] { (void)v.currencyUnits(); });
    attempt([&] { (void)v.dateSerial(); });
    attempt([&] { (void)v.toDate(); });
    attempt([&] { (void)v.toString(); });
    attempt([&] { (void)v.toBytes(); });
    (void)v.debugText();
    // Coercion is tried to each of these twelve types in turn, each inside its own attempt.
    for (const DataType type :
         {DataType::Boolean, DataType::Byte, DataType::Integer, DataType::Long, DataType::Currency,
          DataType::Single, DataType::Double, DataType::Date, DataType::Text, DataType::LongBinary,
          DataType::Memo, DataType::Guid}) {
        attempt([&] {
            const Value converted = v.coercedTo(type);
            (void)converted.debugText();
            // toString is asked only of a non-Null result.
            if (!converted.isNull())
                (void)converted.toString();
        });
    }
    // The value's text form is read back as a number through val.
    attempt([&] { (void)filedb::val(v.toString()); });
}

void numberMasks(const std::uint8_t* data, std::size_t size) {
    startCaughtErrors();
    ByteReader r(data, size);
    // The number comes from the front of the bytes, and every remaining byte becomes the mask.
    const double number = r.real();
    const QString mask = r.rest();
    attempt([&] { (void)toolkit::formatNumber(number, mask); });
}

void dateTexts(const std::uint8_t* data, std::size_t size) {
    startCaughtErrors();
    ByteReader r(data, size);
    std::int16_t pivot = r.int16();
    const QString text = r.rest();
    (void)toolkit::zqDateFormat(text);
    // This is a separate variable, so zqDateSortKey below still gets the pivot as read, whatever
    // this call does with its argument.
    std::int16_t formatPivot = pivot;
    attempt([&] { (void)toolkit::zqDateFormat(text, 0, formatPivot); }); // -32768 overflows
    attempt([&] { (void)toolkit::zqDateSortKey(text, pivot); });
    attempt([&] { (void)Value(text).toDate(); });
    attempt([&] { (void)Value(text).coercedTo(DataType::Date).toString(); });
}

void keysAndSearchText(const std::uint8_t* data, std::size_t size) {
    startCaughtErrors();
    ByteReader r(data, size);
    // One byte, so the limit lies between 0 and 255.
    const int sizeLimit = r.byte();
    const bool numeric = r.byte() % 2 == 1;
    QString text;
    // Each keystroke uses a key code, a shift state of 0 to 7, and two more bytes that fill the
    // high bits of the code and the modifier flags.
    while (!r.atEnd()) {
        const std::int16_t keyCode = r.int16();
        const std::int16_t shift = static_cast<std::int16_t>(r.byte() % 8);
        (void)toolkit::zqKeyCodeChar(keyCode, shift);
        (void)platform::virtualKeyCode(keyCode | (r.byte() << 16),
                                       Qt::KeyboardModifiers(static_cast<int>(r.byte()) << 25));
        // The text changes only when the edit answers a new text, and the search value is built
        // from the text after every key.
        if (const auto edited = toolkit::editSearchText(text, keyCode, shift, sizeLimit, numeric))
            text = *edited;
        if (const auto sought = toolkit::searchValue(text, numeric))
            (void)sought->debugText();
    }
}

void pathJoining(const std::uint8_t* data, std::size_t size) {
    startCaughtErrors();
    ByteReader r(data, size);
    // The folder is read first as one text, and the name is everything after it.
    const QString folder = r.text();
    const QString name = r.rest();
    const QString joined = platform::joinPath(folder, name);
    (void)platform::stripTrailingSeparator(joined);
    (void)platform::stripTrailingSeparator(folder);
    (void)platform::fromStoredPath(joined);
    (void)platform::namesDrive(name);
}

} // namespace fuzz
