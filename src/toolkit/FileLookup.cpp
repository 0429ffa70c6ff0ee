/*
 * Finds the on-disk name of a normal file from a stored path. The path is trimmed and converted
 * first. The folder part is then resolved without regard to letter case. The exact name is tried
 * before a case-insensitive scan of the folder's files in name order.
 */
#include "FileLookup.h"

#include "FieldValues.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace toolkit {

namespace {

bool isNormalFile(const QFileInfo& info) {
    return info.isFile() && !info.fileName().startsWith(u'.');
}

} // namespace

QString zqDir(const QString& path) {
    const QString failed = QStringLiteral(" ");
    const QString wanted = platform::fromStoredPath(trimSpaces(path));
    // An empty path, an embedded NUL or a drive-letter path is a failed look-up (" "), not a
    // missing file.
    if (wanted.isEmpty() || wanted.contains(QChar(0)) || platform::namesDrive(wanted))
        return failed;
    // A path ending in "/" names a folder, never a file, so it answers "".
    if (wanted.endsWith(u'/'))
        return QString();

    const qsizetype slash = wanted.lastIndexOf(u'/');
    const QString name = wanted.mid(slash + 1);
    QString folder;
    // Slash at 0 means a file in the root; no slash means a bare name looked for in the current
    // folder.
    if (slash == 0) {
        folder = QStringLiteral("/");
    } else if (slash > 0) {
        folder = platform::findIgnoringCase(wanted.left(slash));
        if (folder.isEmpty())
            return QString();
    } else {
        folder = QDir::currentPath();
    }
    const QDir dir(folder);
    if (!QFileInfo(folder).isDir())
        return QString();
    if (!QFileInfo(folder).isReadable())
        return failed;

    // The exact name wins, so in a folder with both "a.txt" and "A.TXT" the typed one is answered.
    // Otherwise the first case-insensitive match in name order is answered.
    if (isNormalFile(QFileInfo(dir.filePath(name))))
        return name;
    const QStringList entries = dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0 &&
            isNormalFile(QFileInfo(dir.filePath(entry))))
            return entry;
    }
    return QString();
}

} // namespace toolkit
