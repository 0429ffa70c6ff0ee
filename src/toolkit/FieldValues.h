// Field values and blank tests: reading a field so that a Null never reaches the caller, the
// blank value, and numbers as fixed-width texts.
//
// The blank value is the text " ": a text is blank when nothing is left after removing leading
// and trailing spaces (only spaces; a tab is text). Widths and counts are 16-bit: one outside
// that range raises an Overflow error to the caller.
#pragma once

#include "filedb/Recordset.h"
#include "filedb/Value.h"

#include <QString>
#include <cstdint>

namespace toolkit {

// The text without leading and trailing spaces (other white space stays).
QString trimSpaces(const QString& text);

// The field's current value, or for a Null the default of its type: False, 0 of the field's
// numeric type, the date 1 January 1900, as many spaces as a Text field's size, " " for Memo,
// LongBinary and GUID. When the value cannot be read (no current record) the "zq NullCheck Error"
// box is shown and the same default is answered, except "  /  /  " for a Date field. Reading the
// field's type, size or name is not trapped.
filedb::Value zqNullCheck(const filedb::Field& field);

// The default zqNullCheck answers for a Null of `type` (a Text field's `size` spaces).
filedb::Value nullFieldDefault(filedb::DataType type, int size);

bool zqIsBlank(const QString& text);
bool zqHasText(const QString& text);

// The number's decimal text with spaces in front up to `width`; a longer text is never cut.
QString zqRightJustifyInt(std::int16_t value, int width);
QString zqRightJustifyLng(std::int32_t value, int width);

// `text` repeated `count` times; "" for a count below 1.
QString zqRepeatString(const QString& text, int count);

// The value's text (spaces trimmed) with "0" in front up to `width`; a longer text is unchanged.
QString zqZeroFill(const filedb::Value& value, int width);

// The value formatted with the number mask, or for 0 and Null "-" (dash flag set) or " ".
QString zqFormatNonZero(const filedb::Value& value, const QString& mask, bool dash);

} // namespace toolkit
