/*
 * Builds window fonts from a design's font name and point size, sized in pixels through twips so
 * that they scale with twip-placed controls.
 */
#include "FormFonts.h"

#include "platform/Twips.h"
#include "report/ReportFonts.h"

#include <QtMath>

namespace framework {

namespace {

constexpr int kTwipsPerPoint = 20;

} // namespace

QFont formFont(const QString& name, double points, FontStyle style) {
    QFont font(report::resolveFontFamily(name));
    // Points become twips first (8.25 × 20 = 165) before the pixel conversion; qMax keeps the size
    // at least 1 pixel.
    font.setPixelSize(qMax(1, platform::twipsToPixels(qRound(points * kTwipsPerPoint))));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    return font;
}

QFont formFont() {
    return formFont(QStringLiteral("MS Sans Serif"), 8.25);
}

} // namespace framework
