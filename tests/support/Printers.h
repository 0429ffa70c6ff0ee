// How GoogleTest prints the program's own types in failure messages.
#pragma once

#include "filedb/DbError.h"
#include "filedb/Value.h"

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace filedb {
inline void PrintTo(const Value& value, std::ostream* os) { *os << value.debugText().toStdString(); }
inline void PrintTo(ErrorCode code, std::ostream* os) { *os << static_cast<int>(code); }
} // namespace filedb
