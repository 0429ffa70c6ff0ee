#include "report/ReportFonts.h"

#include <QFontDatabase>
#include <QtMath>

namespace report {

QString resolveFontFamily(const QString& name) {
    const QString asked = name.trimmed();
    if (asked.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (asked.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    if (asked.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    if (asked.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return asked;
}

QFont twipFont(const ReportFont& wanted) {
    QFont font(resolveFontFamily(wanted.name));
    font.setPixelSize(qMax(1, qRound(wanted.size * 20.0)));
    font.setBold(wanted.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

} // namespace report
