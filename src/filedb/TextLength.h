// How long a text is for a Text field's size, and a text cut to such a length.
//
// A size counts characters as the file stores them: one per Unicode code point, so a character
// outside the Basic Multilingual Plane (most emoji) is one, not the two UTF-16 units a QString
// holds for it. A cut never leaves half a character nor a combining mark without its base: it
// ends at a boundary between user-perceived characters, before the whole one that would not fit.
#pragma once

#include <QString>

namespace filedb {

// The characters of `text` as a Text field's size counts them.
qsizetype textLength(QStringView text);

// The longest start of `text` at most `length` characters long that ends where a user-perceived
// character ends; `text` itself when it is no longer than that.
QString leftCharacters(const QString& text, qsizetype length);

} // namespace filedb
