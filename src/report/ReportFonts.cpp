/*
 * Turns a report's font request into a QFont. The family name is trimmed and matched, ignoring
 * letter case, against a fixed table of replacement families. The size becomes a pixel size of
 * twenty pixels per point, so the font measures in twips.
 */
#include "report/ReportFonts.h"

#include <QtMath>

namespace report {

namespace {

struct FamilyMapping {
    QLatin1String asked;
    QLatin1String drawn;
};

const FamilyMapping kFamilies[] = {
    {QLatin1String("MS Sans Serif"), QLatin1String("Liberation Sans")},
    {QLatin1String("Arial"), QLatin1String("Liberation Sans")},
    {QLatin1String("Tahoma"), QLatin1String("Liberation Sans")},
    {QLatin1String("Times New Roman"), QLatin1String("Liberation Serif")},
    {QLatin1String("Courier New"), QLatin1String("Liberation Mono")},
};

} // namespace

QString resolveFontFamily(const QString& name) {
    const QString asked = name.trimmed();
    for (const FamilyMapping& mapping : kFamilies) {
        // Matching ignores case after trimming, so " arial " finds the same entry as "Arial".
        if (asked.compare(mapping.asked, Qt::CaseInsensitive) == 0)
            return QString(mapping.drawn);
    }
    return asked;
}

QFont twipFont(const ReportFont& wanted) {
    QFont font(resolveFontFamily(wanted.name));
    // A 9-point font gets 180 pixels. A result below one pixel, from a zero or negative size, is
    // raised to 1 so the font stays usable.
    font.setPixelSize(qMax(1, qRound(wanted.size * 20.0)));
    font.setBold(wanted.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

} // namespace report
