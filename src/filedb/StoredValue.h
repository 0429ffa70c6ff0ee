// How a value stored in a column reads as its field's type.
//
// SQLite keeps what any program writes, whatever a column is declared as: a text in a Long
// column, a real in an Integer one, a number no Byte can be, a blob in a Text field. A read gives
// the value the field's type holds, or nothing when the stored datum is no value of that type
// (the caller then reports the record as damaged). It never casts a datum until it fits.
//
// What each type holds (the column affinities of `catalogue::declaredType` leave a datum of
// another storage class only when it could not be converted):
//  - Byte, Integer, Long: a whole number in the type's range, stored as an integer or as a real
//    with no fraction (2.0 is the value 2).
//  - Currency: a whole number of ten-thousandths in the 64-bit range, stored the same ways.
//  - Boolean: 0 (False), 1 or -1 (True), stored the same ways.
//  - Single: a finite number of float magnitude, rounded to float precision as an assignment
//    rounds it; Double: a finite number; Date: a number of the years 100-9999.
//  - Text, Memo: a text of valid UTF-8 (its length is checked when it is written, not here).
//  - LongBinary: a blob; Guid: a blob of 16 bytes.
// Null is Null for every type. A text, a blob, an infinity, a fraction where a whole number
// belongs, or a number out of range is foreign.
#pragma once

#include "DataType.h"
#include "DbError.h"
#include "Value.h"

#include <QByteArrayView>
#include <cstdint>
#include <optional>

namespace filedb::detail {

enum class StorageClass { Null, Integer, Real, Text, Blob };

// One stored datum as SQLite hands it back. `bytes` (text as UTF-8, or a blob) stays valid only
// while the statement or value it came from does.
struct StoredDatum {
    StorageClass storage = StorageClass::Null;
    std::int64_t integer = 0;
    double real = 0;
    QByteArrayView bytes;
};

// The value `datum` is as a field of `type`, or nothing when it is foreign to that type.
std::optional<Value> storedValue(const StoredDatum& datum, DataType type);
// The same into `into`, which a walk reuses from record to record; false (and `into` unchanged)
// when the datum is foreign.
bool readStored(const StoredDatum& datum, DataType type, Value& into);

// The whole number `datum` is: an integer, or a real with no fraction in the 64-bit range;
// nothing for any other datum.
std::optional<std::int64_t> storedWholeNumber(const StoredDatum& datum);

// The datum as a message names it, written as SQL writes its literal: 'Long' (inner quotes
// doubled), 4.5, X'0AFF', NULL. A text or blob longer than a short line is cut, with "...".
QString storedDatumText(const StoredDatum& datum);

// The Corrupt error of a datum foreign to its field, naming the field, its table and the file.
DbError foreignValueError(const QString& field, const QString& table, const QString& file,
                          DataType type);

} // namespace filedb::detail
