#include "Value.h"

#include "DbError.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace filedb {

namespace {

// Day 0 of every serial. A time read without a date also falls on it, so its serial is the time
// fraction alone.
const QDate kSerialEpoch(1899, 12, 30);

[[noreturn]] void throwNull() {
    throw DbError(ErrorCode::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
}

[[noreturn]] void throwMismatch(const QString& what) {
    throw DbError(ErrorCode::TypeMismatch, QStringLiteral("Type mismatch: %1").arg(what));
}

[[noreturn]] void throwOverflow() {
    throw DbError(ErrorCode::Overflow, QStringLiteral("Overflow"));
}

// A number written the way stored texts and captions expect it: "." as the decimal point, no
// grouping, at most `digits` significant digits, exponent form only for very large or small
// magnitudes ("1E+20", "1E-07").
QString numberText(double d, int digits) {
    // Handled first because log10 of zero below would be minus infinity; -0.0 also compares equal
    // here, so it prints as "0".
    if (d == 0)
        return QStringLiteral("0");
    const double magnitude = std::fabs(d);
    // With 15 digits, magnitudes of 1e15 and above or below 0.00001 take exponent form: 1e20 first
    // formats as 1.00000000000000E+20 and is trimmed below to 1E+20.
    if (magnitude >= std::pow(10.0, digits) || magnitude < 1e-5) {
        QString s = QString::number(d, 'E', digits - 1);
        // Trim the mantissa's trailing zeros and the exponent's leading zeros: 1.5E+020 -> 1.5E+20.
        const int e = s.indexOf(u'E');
        QString mantissa = s.left(e);
        QString exponent = s.mid(e + 1);
        if (mantissa.contains(u'.')) {
            while (mantissa.endsWith(u'0'))
                mantissa.chop(1);
            if (mantissa.endsWith(u'.'))
                mantissa.chop(1);
        }
        const QChar sign = exponent.at(0);
        QString exponentDigits = exponent.mid(1);
        // At least two exponent digits stay: 007 becomes 07, and 20 stays 20.
        while (exponentDigits.size() > 2 && exponentDigits.startsWith(u'0'))
            exponentDigits.remove(0, 1);
        return mantissa + u'E' + sign + exponentDigits;
    }
    // The number of decimals is chosen so the text has `digits` significant digits: 123.456 with 7
    // digits has floor(log10) 2, so 4 decimals, giving 123.4560, which is trimmed to 123.456.
    QString s =
        QString::number(d, 'f', std::max(0, digits - 1 - int(std::floor(std::log10(magnitude)))));
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    // A negative value that rounds to zero at the chosen decimals would otherwise print with a
    // sign.
    if (s == u"-0")
        s = QStringLiteral("0");
    return s;
}

// Currency as "123.45": exact from its ten-thousandths, no trailing zeros.
QString currencyText(std::int64_t units) {
    const bool negative = units < 0;
    // The magnitude is taken in unsigned arithmetic so the most negative int64 does not overflow
    // when negated.
    const auto magnitude =
        negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    QString s = QString::number(magnitude / 10000);
    if (const auto fraction = magnitude % 10000) {
        // Padding to four places keeps the fraction in position: 1234500 units are 123 and 4500,
        // giving 123.45, while 5 units give 0.0005.
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(u'0'))
            digits.chop(1);
        s += u'.' + digits;
    }
    return negative ? u'-' + s : s;
}

// A whole text that reads as a number: optional blanks, sign, digits with one ".", exponent.
std::optional<double> parseNumber(const QString& text) {
    // Compiled once. Accepts 1., .5 and 2e-3 with surrounding blanks; rejects grouping commas,
    // currency signs and any text with something after the number.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double d = m.captured(1).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

// A date text in month/day/year order with "/", "-" or "." between, optionally followed by a
// time "h:mm[:ss] [AM|PM]"; or a time alone.
std::optional<double> parseDateText(const QString& text) {
    // Both the date group and the time group are optional, so the pattern also matches a blank
    // text; the check below rejects a text with neither.
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(?:(\d{1,2})[/.-](\d{1,2})[/.-](\d{1,4}))?\s*(?:(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(4).isEmpty()))
        return std::nullopt;
    QDate date = kSerialEpoch;
    if (!m.captured(1).isEmpty()) {
        int year = m.captured(3).toInt();
        // A one- or two-digit year pivots at 30: 29 becomes 2029 and 30 becomes 1930. Three or
        // four digits are taken as written, so 100 is the year 100.
        if (m.captured(3).size() <= 2)
            year += year > 29 ? 1900 : 2000;
        date = QDate(year, m.captured(1).toInt(), m.captured(2).toInt());
        // QDate rejects days that do not exist, such as 2/30/2001, and the text is then not a
        // date.
        if (!date.isValid())
            return std::nullopt;
    }
    QTime time(0, 0);
    if (!m.captured(4).isEmpty()) {
        int hour = m.captured(4).toInt();
        const QString ampm = m.captured(7).toUpper();
        if (!ampm.isEmpty()) {
            // With AM or PM, hour 0 and hours above 12 make the text not a date.
            if (hour < 1 || hour > 12)
                return std::nullopt;
            // 12 AM maps to hour 0, 12 PM to 12, and 1 PM to 13.
            hour = (hour % 12) + (ampm == u"PM" ? 12 : 0);
        }
        time =
            QTime(hour, m.captured(5).toInt(), m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
        // Without AM or PM, hours of 24 and more fail here, as do minutes or seconds of 60 and
        // more.
        if (!time.isValid())
            return std::nullopt;
    }
    return dateToSerial(date, time);
}

// Texts and calendar dates exist only for finite numbers and for dates of the years 100-9999.
double finite(double d) {
    // Infinity and NaN raise Overflow instead of being printed.
    if (!std::isfinite(d))
        throwOverflow();
    return d;
}

double dateInRange(double serial) {
    if (!isDateSerialInRange(serial))
        throwOverflow();
    return serial;
}

QString dateText(double serial) {
    const QDateTime dt = serialToDateTime(dateInRange(serial));
    // Serials from 0 up to 1 print only their time. Serial 0 itself has no time either, so it
    // still prints its date, 12/30/1899.
    const bool hasDate = std::floor(serial) != 0;
    const bool hasTime = dt.time() != QTime(0, 0);
    QString s;
    if (hasDate || !hasTime)
        s = QStringLiteral("%1/%2/%3")
                .arg(dt.date().month())
                .arg(dt.date().day())
                .arg(dt.date().year());
    if (hasTime) {
        // A 24-hour hour becomes a 12-hour one: 0 prints as 12 AM and 13 as 1 PM.
        const int hour12 = dt.time().hour() % 12 == 0 ? 12 : dt.time().hour() % 12;
        const QString t =
            QStringLiteral("%1:%2:%3 %4")
                .arg(hour12)
                .arg(dt.time().minute(), 2, 10, QLatin1Char('0'))
                .arg(dt.time().second(), 2, 10, QLatin1Char('0'))
                .arg(dt.time().hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
        s = s.isEmpty() ? t : s + u' ' + t;
    }
    return s;
}

} // namespace

// std::nearbyint follows the floating-point rounding mode: 2.5 gives 2, 3.5 gives 4 and -2.5 gives
// -2.
double roundHalfEven(double x) {
    return std::nearbyint(x);
} // the default mode rounds to even

double dateToSerial(const QDate& date, const QTime& time) {
    // Counted in whole days from the epoch, with milliseconds as the fraction: 1 Jan 1900 at 6:00
    // is 2 days plus 0.25, so 2.25.
    const double days = static_cast<double>(kSerialEpoch.daysTo(date));
    const double fraction = time.msecsSinceStartOfDay() / 86400000.0;
    // Before the epoch the fraction counts away from zero: -1.25 is 29 Dec 1899, 6:00.
    return days < 0 ? days - fraction : days + fraction;
}

// Both bounds are exclusive and lie one day past the first and last days, so every time on those
// days passes; a NaN fails both comparisons and is out of range.
bool isDateSerialInRange(double serial) {
    // 1 Jan 100 is day -657434 and 31 Dec 9999 day 2958465; before the epoch the time of day
    // counts away from zero.
    return serial > -657435.0 && serial < 2958466.0;
}

QDateTime serialToDateTime(double serial) {
    if (!isDateSerialInRange(serial))
        return {};
    // Truncating toward zero and taking the fraction as a magnitude undoes dateToSerial on both
    // sides of the epoch: -1.25 gives day -1 and 0.25, which is 29 Dec 1899 at 6:00.
    const double whole = std::trunc(serial);
    const double fraction = std::fabs(serial - whole);
    const QDate date = kSerialEpoch.addDays(static_cast<qint64>(whole));
    // The modulo turns a fraction that rounds up to a full day, such as 0.9999999999, into
    // midnight of the same date instead of an invalid time.
    const int msecs = static_cast<int>(std::llround(fraction * 86400000.0)) % 86400000;
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(msecs));
}

namespace {

// `number` (an optional sign, digits with at most one point, an optional exponent) as
// QString::toDouble reads it. std::from_chars rounds correctly as it does, and needs no text of
// its own per value; the results it does not give alike (a zero, which may keep its sign, a
// magnitude beyond the normal range) are left to QString::toDouble.
double parsedNumber(const std::string& number) {
    const char* first = number.data();
    const char* const last = first + number.size();
    // std::from_chars takes no leading plus sign, so it is stepped over; a minus is read as part
    // of the number.
    if (first != last && *first == '+')
        ++first;
    double result = 0;
    const auto [end, error] = std::from_chars(first, last, result);
    if (error == std::errc() && end == last && std::isnormal(result))
        return result;
    // val builds this text from ASCII characters only, so Latin-1 reads it unchanged.
    return QString::fromLatin1(number.data(), static_cast<qsizetype>(number.size())).toDouble();
}

} // namespace

double val(const QString& text) {
    int i = 0;
    const int n = text.size();
    auto skipBlanks = [&] {
        while (i < n &&
               (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r'))
            ++i;
    };
    skipBlanks();
    std::string digits;
    // A sign is kept only at the start, after leading blanks; a sign anywhere later ends the
    // number.
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        digits += static_cast<char>(text[i++].unicode());
    bool seenPoint = false, seenDigit = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        // Example: " 1 2.5" collects 12.5.
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')
            continue; // blanks inside the number are skipped
        // Only ASCII digits are taken; other Unicode digits end the number.
        if (c.isDigit() && c.unicode() < 128) {
            digits += static_cast<char>(c.unicode());
            seenDigit = true;
        } else if (c == u'.' && !seenPoint) {
            digits += '.';
            seenPoint = true;
        } else {
            break;
        }
    }
    // The exponent is read only after at least one mantissa digit, and only when digits follow the
    // e and its sign. So "12e" and "12e+" read as 12, while "12e3" reads as 12000. Unlike the
    // mantissa, the exponent may not contain blanks.
    if (seenDigit && i < n && (text[i] == u'e' || text[i] == u'E')) {
        int j = i + 1;
        std::string exponent = "e";
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            exponent += static_cast<char>(text[j++].unicode());
        const int start = j;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128)
            exponent += static_cast<char>(text[j++].unicode());
        if (j > start)
            digits += exponent;
    }
    // No digit at all, as in "abc", "-" or ".", gives 0.
    if (!seenDigit)
        return 0;
    // Example: "  -1 000.5e2x" collects -1000.5e2 and gives -100050.
    return parsedNumber(digits);
}

Value::Value(bool b) : kind_(Kind::Boolean), data_(b) {}
Value::Value(int n) : kind_(Kind::Long), data_(static_cast<std::int64_t>(n)) {}
Value::Value(double d) : kind_(Kind::Double), data_(d) {}
Value::Value(const QString& s) : kind_(Kind::Text), data_(s) {}
Value::Value(QString&& s) : kind_(Kind::Text), data_(std::move(s)) {}
Value::Value(const char* s) : kind_(Kind::Text), data_(QString::fromUtf8(s)) {}

Value Value::null() {
    Value v;
    v.kind_ = Kind::Null;
    return v;
}

// Byte and Integer store their number in the same int64 alternative as Long; only the kind tells
// them apart.
Value Value::byte(std::uint8_t n) {
    Value v;
    v.kind_ = Kind::Byte;
    v.data_ = static_cast<std::int64_t>(n);
    return v;
}

Value Value::integer(std::int16_t n) {
    Value v;
    v.kind_ = Kind::Integer;
    v.data_ = static_cast<std::int64_t>(n);
    return v;
}

Value Value::longValue(std::int32_t n) {
    return Value(static_cast<int>(n));
}

Value Value::currency(std::int64_t tenThousandths) {
    Value v;
    v.kind_ = Kind::Currency;
    v.data_ = tenThousandths;
    return v;
}

Value Value::single(float f) {
    Value v;
    v.kind_ = Kind::Single;
    v.data_ = static_cast<double>(f);
    // Stored widened to double; toString later prints it with 7 significant digits.
    return v;
}

Value Value::date(double serial) {
    Value v;
    v.kind_ = Kind::Date;
    v.data_ = serial;
    return v;
}

Value Value::date(const QDate& d) {
    return date(dateToSerial(d));
}

Value Value::dateTime(const QDateTime& dt) {
    return date(dateToSerial(dt.date(), dt.time()));
}

Value Value::binary(const QByteArray& bytes) {
    Value v;
    v.kind_ = Kind::Binary;
    v.data_ = bytes;
    return v;
}

Value Value::guid(const QByteArray& sixteenBytes) {
    Value v;
    v.kind_ = Kind::Guid;
    v.data_ = sixteenBytes;
    return v;
}

// Boolean and Date count as numeric; a Text never does, even one that reads as a number.
bool Value::isNumeric() const {
    switch (kind_) {
    case Kind::Boolean:
    case Kind::Byte:
    case Kind::Integer:
    case Kind::Long:
    case Kind::Currency:
    case Kind::Single:
    case Kind::Double:
    case Kind::Date:
        return true;
    default:
        return false;
    }
}

bool Value::toBool() const {
    switch (kind_) {
    case Kind::Empty:
        return false;
    case Kind::Null:
        throwNull();
    case Kind::Boolean:
        return std::get<bool>(data_);
    case Kind::Text: {
        // True and False are matched case-insensitively after trimming. Otherwise any text that
        // reads as a number is true when nonzero, so "0.0" is false and "yes" raises TypeMismatch.
        const QString s = std::get<QString>(data_).trimmed();
        if (s.compare(u"True", Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(u"False", Qt::CaseInsensitive) == 0)
            return false;
        if (const auto d = parseNumber(s))
            return *d != 0;
        throwMismatch(QStringLiteral("\"%1\" is not a Boolean").arg(s));
    }
    case Kind::Binary:
    case Kind::Guid:
        throwMismatch(QStringLiteral("binary data is not a Boolean"));
    default:
        // Every other kind goes through its number: a Currency of 1 ten-thousandth and a Date
        // serial of 0.5 are true, and Date serial 0 is false.
        return toDouble() != 0;
    }
}

double Value::toDouble() const {
    switch (kind_) {
    case Kind::Empty:
        return 0;
    case Kind::Null:
        throwNull();
    case Kind::Boolean:
        // True becomes -1, so toLong and currencyUnits of True give -1 and -10000.
        return std::get<bool>(data_) ? -1 : 0;
    case Kind::Byte:
    case Kind::Integer:
    case Kind::Long:
        return static_cast<double>(std::get<std::int64_t>(data_));
    case Kind::Currency:
        // Example: 12345 ten-thousandths give 1.2345.
        return static_cast<double>(std::get<std::int64_t>(data_)) / 10000.0;
    case Kind::Single:
    case Kind::Double:
    case Kind::Date:
        return std::get<double>(data_);
    case Kind::Text: {
        const QString& s = std::get<QString>(data_);
        // A number is tried before a date. So "12:00", which is no number, becomes the serial 0.5,
        // and "1/2/1900" becomes 3.
        if (const auto d = parseNumber(s))
            return *d;
        if (const auto serial = parseDateText(s))
            return *serial;
        throwMismatch(QStringLiteral("\"%1\" is not a number").arg(s));
    }
    case Kind::Binary:
    case Kind::Guid:
        throwMismatch(QStringLiteral("binary data is not a number"));
    }
    return 0;
}

std::int32_t Value::toLong() const {
    if (kind_ == Kind::Byte || kind_ == Kind::Integer || kind_ == Kind::Long) {
        // Integer kinds are range-checked exactly, without going through double; coercedTo can
        // leave a Long outside the 32-bit range.
        const auto n = std::get<std::int64_t>(data_);
        if (n < std::numeric_limits<std::int32_t>::min() ||
            n > std::numeric_limits<std::int32_t>::max())
            throwOverflow();
        return static_cast<std::int32_t>(n);
    }
    // Other kinds round half to even first, so 2.5 gives 2 and 3.5 gives 4. The negated range test
    // also turns NaN into Overflow.
    const double d = roundHalfEven(toDouble());
    if (!(d >= -2147483648.0 && d <= 2147483647.0))
        throwOverflow();
    return static_cast<std::int32_t>(d);
}

std::int16_t Value::toInt() const {
    // A value outside the 32-bit range already fails in toLong with the same Overflow.
    const std::int32_t n = toLong();
    if (n < -32768 || n > 32767)
        throwOverflow();
    return static_cast<std::int16_t>(n);
}

std::int64_t Value::currencyUnits() const {
    if (kind_ == Kind::Currency)
        return std::get<std::int64_t>(data_);
    if (kind_ == Kind::Byte || kind_ == Kind::Integer || kind_ == Kind::Long) {
        const auto n = std::get<std::int64_t>(data_);
        // The bound keeps n times 10000 inside int64; 922337203685477 is the largest whole amount
        // that fits.
        if (n > 922337203685477LL || n < -922337203685477LL)
            throwOverflow();
        return n * 10000;
    }
    // Example: a Double of 1.23456 gives 12345.6 units, rounded to 12346.
    const double units = roundHalfEven(toDouble() * 10000.0);
    // 9.2233720368547758e18 is 2 to the 63rd, one past the int64 maximum, so the upper bound is
    // exclusive, while -2 to the 63rd itself fits.
    if (!(units >= -9.2233720368547758e18 && units < 9.2233720368547758e18))
        throwOverflow();
    return static_cast<std::int64_t>(units);
}

double Value::dateSerial() const {
    if (kind_ == Kind::Text) {
        const QString& s = std::get<QString>(data_);
        if (const auto serial = parseDateText(s))
            return *serial;
        if (const auto d = parseNumber(s))
            return *d;
        throwMismatch(QStringLiteral("\"%1\" is not a date").arg(s));
    }
    return toDouble();
}

QDate Value::toDate() const {
    // Out-of-range serials raise Overflow instead of giving an invalid date; the time of day is
    // dropped.
    return serialToDateTime(dateInRange(dateSerial())).date();
}

QString Value::toString() const {
    switch (kind_) {
    case Kind::Empty:
        return {};
    case Kind::Null:
        throwNull();
    case Kind::Boolean:
        return std::get<bool>(data_) ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Byte:
    case Kind::Integer:
    case Kind::Long:
        // Integer kinds print exactly, with no limit on significant digits.
        return QString::number(std::get<std::int64_t>(data_));
    case Kind::Currency:
        return currencyText(std::get<std::int64_t>(data_));
    case Kind::Single:
        // Single keeps 7 significant digits and Double keeps 15; non-finite values raise Overflow
        // through finite().
        return numberText(finite(std::get<double>(data_)), 7);
    case Kind::Double:
        return numberText(finite(std::get<double>(data_)), 15);
    case Kind::Date:
        return dateText(std::get<double>(data_));
    case Kind::Text:
        return std::get<QString>(data_);
    case Kind::Binary:
    case Kind::Guid:
        // Each byte becomes one Latin-1 character.
        return QString::fromLatin1(std::get<QByteArray>(data_));
    }
    return {};
}

QByteArray Value::toBytes() const {
    switch (kind_) {
    case Kind::Null:
        throwNull();
    case Kind::Binary:
    case Kind::Guid:
        return std::get<QByteArray>(data_);
    case Kind::Text:
        // A text becomes its UTF-8 bytes; numbers, Booleans and dates fall to the default case and
        // raise TypeMismatch.
        return std::get<QString>(data_).toUtf8();
    case Kind::Empty:
        return {};
    default:
        throwMismatch(QStringLiteral("a number is not binary data"));
    }
}

Value Value::coercedTo(DataType type) const {
    // Null and Empty both become Null, whatever the target type.
    if (kind_ == Kind::Null || kind_ == Kind::Empty)
        return null();
    try {
        switch (type) {
        case DataType::Boolean:
            return Value(toBool());
        case DataType::Byte:
        case DataType::Integer:
        case DataType::Long: {
            // Range is the Update's business; here only the whole number is formed.
            const double d = roundHalfEven(toDouble());
            // The bound keeps the cast to int64 defined. A Double of 300.5 coerced to Byte becomes
            // Byte 300 here, and only Update rejects it.
            if (!(d >= -9.2e18 && d <= 9.2e18))
                throwOverflow();
            Value v;
            v.kind_ = type == DataType::Byte      ? Kind::Byte
                      : type == DataType::Integer ? Kind::Integer
                                                  : Kind::Long;
            v.data_ = static_cast<std::int64_t>(d);
            return v;
        }
        case DataType::Currency:
            return currency(currencyUnits());
        case DataType::Single: {
            Value v;
            v.kind_ = Kind::Single;
            v.data_ = toDouble(); // narrowed, with its range check, at Update
            return v;
        }
        case DataType::Double:
            return Value(toDouble());
        case DataType::Date:
            return date(dateSerial());
        case DataType::Text:
        case DataType::Memo:
            // Text and Memo use toString, so a Double of 0.1 stores "0.1" and a Date stores its
            // month/day/year text.
            return Value(toString());
        case DataType::LongBinary:
            return binary(toBytes());
        case DataType::Guid:
            return guid(toBytes());
        }
    } catch (const DbError& e) {
        // Overflow passes through unchanged; a TypeMismatch becomes DataTypeConversion carrying
        // the original description.
        if (e.code() == ErrorCode::Overflow)
            throw;
        throw DbError(ErrorCode::DataTypeConversion,
                      QStringLiteral("Data type conversion error: %1").arg(e.description()));
    }
    return null();
}

bool Value::operator==(const Value& other) const {
    // The kinds must match as well as the data, so Byte 5 and Long 5 differ. A NaN Double differs
    // from itself because variant compares doubles with ==.
    return kind_ == other.kind_ && data_ == other.data_;
}

QString Value::debugText() const {
    switch (kind_) {
    case Kind::Empty:
        return QStringLiteral("<Empty>");
    case Kind::Null:
        return QStringLiteral("<Null>");
    case Kind::Text:
        return u'"' + std::get<QString>(data_) + u'"';
    case Kind::Binary:
    case Kind::Guid:
        return QStringLiteral("<%1 bytes>").arg(std::get<QByteArray>(data_).size());
    case Kind::Single:
    case Kind::Double:
    case Kind::Date:
        // Non-finite numbers and out-of-range dates are shown raw in angle brackets, where
        // toString would raise Overflow.
        if (!std::isfinite(std::get<double>(data_)) ||
            (kind_ == Kind::Date && !isDateSerialInRange(std::get<double>(data_))))
            return QStringLiteral("<%1>").arg(std::get<double>(data_));
        return toString();
    default:
        return toString();
    }
}

} // namespace filedb
