// The typed text of a search: what a key does to it, and the value it is sought by.
//
// Backspace drops the last character; Space and every key above 40 that types a character
// (zqKeyCodeChar) append, while the text is shorter than the search column's size. Other keys
// leave the text alone. A text column is sought by the text itself, a number column by the
// text's leading number (0 when there is none) rounded to a 16-bit whole number; a key that
// would make that number leave the 16-bit range is refused and the text stays as it was.
#pragma once

#include "filedb/Value.h"

#include <QString>
#include <optional>

namespace toolkit {

// The text after key `keyCode` (with shift state `shift`), or nothing when the key changes
// nothing.
std::optional<QString> editSearchText(const QString& text, int keyCode, int shift, int sizeLimit,
                                      bool numeric);

// The value a typed text is sought by: the text for a text column, the 16-bit number for any
// other. Nothing when the number lies outside the 16-bit range.
std::optional<filedb::Value> searchValue(const QString& text, bool numeric);

} // namespace toolkit
