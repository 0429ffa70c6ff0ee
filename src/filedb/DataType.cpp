/*
 * Maps stored type codes to DataType and answers per-type facts: the Size a field reports, whether
 * its keys are textual, and a display name. dataTypeFromCode checks codes read from storage; the
 * other functions assume a valid DataType and return a fallback after their switch for anything
 * else.
 */
#include "DataType.h"

namespace filedb {

std::optional<DataType> dataTypeFromCode(int code) {
    switch (code) {
    // The accepted codes are exactly the enumerators; 9, 13 and 14 are gaps, so a stored 9 gives
    // nullopt rather than a cast to a value no switch handles.
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 10: case 11: case 12:
    case 15:
        return static_cast<DataType>(code);
    default:
        return std::nullopt;
    }
}

int reportedSize(DataType type, int declaredSize) {
    switch (type) {
    case DataType::Boolean: return 1;
    case DataType::Byte: return 1;
    case DataType::Integer: return 2;
    case DataType::Long: return 4;
    case DataType::Currency: return 8;
    case DataType::Single: return 4;
    case DataType::Double: return 8;
    case DataType::Date: return 8;
    case DataType::Text: return declaredSize;
    case DataType::LongBinary: return 0;
    case DataType::Memo: return 0;
    case DataType::Guid: return 16;
    }
    // Reached only for a value outside the enumeration, such as an unchecked cast of an unknown
    // code.
    return 0;
}

bool isTextual(DataType type) { return type == DataType::Text || type == DataType::Memo; }

QString dataTypeName(DataType type) {
    switch (type) {
    case DataType::Boolean: return QStringLiteral("Boolean");
    case DataType::Byte: return QStringLiteral("Byte");
    case DataType::Integer: return QStringLiteral("Integer");
    case DataType::Long: return QStringLiteral("Long");
    case DataType::Currency: return QStringLiteral("Currency");
    case DataType::Single: return QStringLiteral("Single");
    case DataType::Double: return QStringLiteral("Double");
    case DataType::Date: return QStringLiteral("Date");
    case DataType::Text: return QStringLiteral("Text");
    case DataType::LongBinary: return QStringLiteral("LongBinary");
    case DataType::Memo: return QStringLiteral("Memo");
    case DataType::Guid: return QStringLiteral("GUID");
    }
    return QStringLiteral("Unknown");
}

} // namespace filedb
