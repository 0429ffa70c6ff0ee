// How long a text is for a Text field's size, and a text cut to such a length.
//
// A size counts characters as the file stores them: one per Unicode code point, so a character
// outside the Basic Multilingual Plane (most emoji) is one, not the two UTF-16 units a QString
// holds for it, as SQLite's length() counts it. A count of code points never changes with the
// Unicode version, so a text that fits its field today fits it after any upgrade.
//
// A cut keeps whole user-perceived characters (Graphemes.h): it never splits a surrogate pair,
// a base from its marks, a flag, a joined emoji sequence or a Hangul syllable in jamo. It keeps
// every such character that fits in the size, counted in code points, and ends before the first
// that does not fit whole.
#pragma once

#include <QString>

namespace filedb {

// The characters of `text` as a Text field's size counts them.
qsizetype textLength(QStringView text);

// The longest start of `text` at most `length` code points long that ends where a user-perceived
// character ends; `text` itself when it is no longer than that.
QString leftCharacters(const QString& text, qsizetype length);

} // namespace filedb
