// Value: the variant that fields, keys and conversions carry.
//
// A Value is Empty (never assigned), Null, or holds one typed datum. Dates are day serials
// counted from 30 Dec 1899 with the time as the fraction; Currency is a count of ten-thousandths.
// Conversions follow the classic desktop-BASIC rules that stored data and captions rely on:
// whole-number conversions round a half to the even neighbour, texts of numbers use "." and no
// grouping, and dates print month/day/year whatever the locale. Reading a Null as anything but
// a Value raises InvalidUseOfNull.
#pragma once

#include "DataType.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <variant>

namespace filedb {

class Value {
public:
    enum class Kind {
        Empty,
        Null,
        Boolean,
        Byte,
        Integer,
        Long,
        Currency,
        Single,
        Double,
        Date,
        Text,
        Binary,
        Guid
    };

    Value() = default; // Empty
    Value(bool b);
    Value(int n);    // Long
    Value(double d); // Double
    Value(const QString& s);
    Value(QString&& s);
    Value(const char* s); // Text, UTF-8

    static Value null();
    static Value byte(std::uint8_t n);
    static Value integer(std::int16_t n);
    static Value longValue(std::int32_t n);
    static Value currency(std::int64_t tenThousandths);
    static Value single(float f);
    static Value date(double serial);
    static Value date(const QDate& d);
    static Value dateTime(const QDateTime& dt);
    static Value binary(const QByteArray& bytes);
    static Value guid(const QByteArray& sixteenBytes);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isEmpty() const { return kind_ == Kind::Empty; }
    bool isNumeric() const;

    // Conversions; each throws DbError when the value cannot be converted.
    bool toBool() const;
    std::int16_t toInt() const;         // CInt: half to even, 16-bit range
    std::int32_t toLong() const;        // CLng: half to even, 32-bit range
    double toDouble() const;            // CDbl
    std::int64_t currencyUnits() const; // ten-thousandths, half to even
    double dateSerial() const;          // CDate as a day serial
    QDate toDate() const;
    QString toString() const;   // CStr
    QByteArray toBytes() const; // binary and GUID bytes; a text as UTF-8

    // The same value converted to the type of a field, as an assignment to that field does.
    // Throws DataTypeConversion when it cannot be converted; range is checked at Update.
    Value coercedTo(DataType type) const;

    // Equality of kind and datum; Null equals Null.
    bool operator==(const Value& other) const;

    // Debug form for test messages.
    QString debugText() const;

private:
    Kind kind_ = Kind::Empty;
    std::variant<std::monostate, bool, std::int64_t, double, QString, QByteArray> data_;
};

// The date serial of a calendar date and time, and back. A serial outside the years 100-9999
// (or not a number) gives an invalid QDateTime.
double dateToSerial(const QDate& date, const QTime& time = QTime(0, 0));
QDateTime serialToDateTime(double serial);

// True for the serials of the years 100-9999, the dates a Date field holds.
bool isDateSerialInRange(double serial);

// Rounds to the nearest whole number, a half to the even neighbour.
double roundHalfEven(double x);

// Val: the number at the start of a text, skipping blanks, tabs and line feeds; 0 when none.
double val(const QString& text);

} // namespace filedb
