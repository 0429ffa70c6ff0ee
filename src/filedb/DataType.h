// Field type codes and what each type means for storage and range.
//
// The numeric codes are stored in definition tables and compared by the definition update, so
// they never change. Fixed-size types report a fixed Size; Text reports its declared size in
// characters; LongBinary and Memo report 0.
#pragma once

#include <QString>
#include <optional>

namespace filedb {

enum class DataType : int {
    Boolean = 1,
    Byte = 2,
    Integer = 3,
    Long = 4,
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Text = 10,
    LongBinary = 11,
    Memo = 12,
    Guid = 15,
};

// The type for a stored code, or nothing for a code the layer does not know.
std::optional<DataType> dataTypeFromCode(int code);

// The Size a field of this type reports; Text answers `declaredSize`.
int reportedSize(DataType type, int declaredSize);

// The largest Text size.
constexpr int kMaxTextSize = 255;

// True for Text and Memo, whose keys compare without regard to letter case.
bool isTextual(DataType type);

// A short English name, for messages.
QString dataTypeName(DataType type);

} // namespace filedb
