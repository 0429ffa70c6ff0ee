// Equality of a field's value and a key value, by the general comparison rules of stored code.
//
// Texts compare exactly (letter case and trailing spaces count). Numbers, yes/no values (True is
// -1), currency and dates compare by value. A number never equals a text. Empty equals 0 and "".
// Null equals nothing. Binary values cannot be compared: they raise a TypeMismatch error.
#pragma once

#include "filedb/Value.h"

namespace toolkit {

bool valuesEqual(const filedb::Value& a, const filedb::Value& b);

} // namespace toolkit
