// Text for a one-line box: every line break (LF, CR LF, CR, and the Unicode line and paragraph
// separators) becomes one blank, so that what the box shows, checks and stores is the same one
// line. A text pasted from several lines would otherwise show blanks in the box and store the
// breaks, which the lists then cut and the reports join.
//
// A box also never keeps half a character: its maximum length counts UTF-16 units, and the line
// edit cuts a text that is too long (typed, pasted or set) between the two halves of a character
// outside the Basic Multilingual Plane (most emoji), which no file can store.
#pragma once

#include <QString>

namespace toolkit {

// `position`, when given, is a place in `text` and is moved to the same place in the answer.
QString oneLineText(const QString& text, int* position = nullptr);

// `text` without any surrogate that lost its pair; `position` moves as above.
QString wholeCharacters(const QString& text, int* position = nullptr);

} // namespace toolkit
