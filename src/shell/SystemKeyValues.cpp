/*
 * Looks up one text value in the INI file that stands in for the registry. The file is opened
 * afresh on every call, so a change on disk shows up at the next read.
 */
#include "SystemKeyValues.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace shell {

SystemKeyValues::SystemKeyValues() : filePath_(defaultFilePath()) {}

SystemKeyValues::SystemKeyValues(const QString& filePath) : filePath_(filePath) {}

QString SystemKeyValues::defaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/quorvane/registry.ini");
}

bool SystemKeyValues::getKeyValue(const QString& root, const QString& keyName,
                                  const QString& valueName, QString& valueText) const {
    valueText.clear();
    if (!QFileInfo(filePath_).isFile())
        return false;
    const QSettings file(filePath_, QSettings::IniFormat);
    if (file.status() != QSettings::NoError)
        return false;
    // Backslashes become slashes, so the key path lines up with QSettings' "/" groups. For
    // example, root "HKEY_LOCAL_MACHINE", key "A\B" and value "PATH" give
    // "HKEY_LOCAL_MACHINE/A/B/PATH".
    QString key = root + u'/' + keyName + u'/' + valueName;
    key.replace(u'\\', u'/');
    if (!file.contains(key))
        return false;
    QString text = file.value(key).toString();
    if (text.endsWith(QChar(0)))
        text.chop(1);
    valueText = text;
    return true;
}

} // namespace shell
