// The fonts of the windows and their controls.
//
// A window names a font as its design does; the name is drawn with the family that
// report::resolveFontFamily maps it to (Liberation Sans for "MS Sans Serif", Arial and Tahoma),
// never with what the font configuration would substitute. Sizes are points at 96 dots per
// inch, the resolution that the twips of the layouts are turned into pixels at, so a font grows
// with its controls and never alone.
#pragma once

#include <QFont>
#include <QString>

namespace framework {

struct FontStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// `name` at `points`, drawn with the family report::resolveFontFamily maps it to.
QFont formFont(const QString& name, double points, FontStyle style = {});

// "MS Sans Serif" 8.25 points: the font of a window and of every control that names none.
QFont formFont();

} // namespace framework
