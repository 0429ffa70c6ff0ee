// Numbers formatted with the masks of the classic Format function.
//
// Supported: digit placeholders "0" (a digit or 0) and "#" (a digit or nothing), the first "."
// as the decimal point (always shown, also with no digits after it), "," between integer
// placeholders for thousands grouping and before the point (or at the end) for scaling by
// 1000, "%" (the number times 100), quoted literals, "\" before a literal character, any other
// character as itself, and up to three sections separated by ";" (positive; negative; zero).
// Rounding goes to the placeholders after the point, halves away from zero, on the number's
// 15 significant digits. "." is the decimal point and "," the grouping mark whatever the locale.
// An empty mask gives the number's plain text.
#pragma once

#include <QString>

namespace toolkit {

QString formatNumber(double value, const QString& mask);

} // namespace toolkit
