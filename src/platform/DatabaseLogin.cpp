/*
 * Reads the database login from an INI file under the generic config location, in group Database,
 * and uses the defaults passed to value() when a key is missing.
 */
#include "DatabaseLogin.h"

#include <QSettings>
#include <QStandardPaths>

namespace platform {

DatabaseLogin databaseLogin() {
    const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/quorvane/quorvane.ini");
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Database"));
    return {settings.value(QStringLiteral("User"), QStringLiteral("admin")).toString(),
            settings.value(QStringLiteral("Password"), QString()).toString()};
}

} // namespace platform
