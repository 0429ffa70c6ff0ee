/*
 * Turns the windows' twip positions and their font and colour descriptions into Qt widget
 * settings. The platform and framework helpers do the unit conversion, the font look-up and the
 * colour painting; addLabel combines placement, alignment, word wrap and font in one call.
 */
#include "FormControls.h"

#include "desktop/FormColours.h"
#include "framework/FormFonts.h"
#include "platform/Twips.h"

#include <QLabel>

namespace shell {

FontSpec defaultFont() {
    return fontSpec("MS Sans Serif", 8.25);
}

FontSpec fontSpec(const char* family, double pointSize, bool bold, bool italic, bool underline) {
    // fromLatin1 reads each byte as one character, so the family names passed in must be Latin-1
    // text.
    return {QString::fromLatin1(family), pointSize, bold, italic, underline};
}

void placeTwips(QWidget* widget, int left, int top, int width, int height) {
    // The rectangle is converted from twips to pixels as a whole before Qt sees it.
    widget->setGeometry(platform::twipsToPixels(left, top, width, height));
}

QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, int left, int top,
                 int width, int height, const FontSpec& font) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    placeTwips(label, left, top, width, height);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    setFont(label, font);
    return label;
}

void setFont(QWidget* widget, const FontSpec& wanted) {
    widget->setFont(framework::formFont(wanted.family, wanted.pointSize,
                                        {wanted.bold, wanted.italic, wanted.underline}));
}

void setTextColour(QWidget* widget, const QColor& colour) {
    platform::setForeColour(widget, colour);
}

void setBackground(QWidget* widget, const QColor& colour) {
    platform::setBackColour(widget, colour);
}

} // namespace shell
