// The default settings of an update run.
#include "RunSettings.h"

#include "platform/Paths.h"

#include <QDir>

namespace dbupdate {

QString defaultDevelopmentMarkerFile() {
    // The local user folder lies in $XDG_DATA_HOME/quorvane; the marker sits beside it.
    const QString programFolder =
        QDir(platform::localUserFolder()).absoluteFilePath(QStringLiteral(".."));
    return platform::joinPath(QDir::cleanPath(programFolder), QStringLiteral("QUORVANE.DEV"));
}

RunSettings RunSettings::defaults() {
    RunSettings settings;
    settings.developmentMarkerFile = defaultDevelopmentMarkerFile();
    settings.localFolder = platform::localUserFolder();
    settings.now = [] { return QDateTime::currentDateTime(); };
    return settings;
}

QString runTimeText(const QTime& time) {
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2:%3 %4")
        .arg(hour12)
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

} // namespace dbupdate
