/*
 * Holds path helpers that use "/" as the separator. It also has a case-insensitive lookup that
 * walks a path one component at a time through the real directories, so stored names in any letter
 * case find files on case-sensitive file systems.
 */
#include "Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace platform {

QString joinPath(const QString& folder, const QString& name) {
    // A folder of only spaces counts as blank, so joinPath("  ", "a") gives "a".
    if (folder.trimmed().isEmpty())
        return name;
    if (folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

QString stripTrailingSeparator(const QString& path) {
    // The size check keeps a lone "/" or "\" intact, while "/data/" gives "/data".
    if (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\')))
        return path.left(path.size() - 1);
    return path;
}

namespace {

// The entry of `dir` named `component`, exact spelling first, else the first case-folded match
// in name order (so the answer does not depend on directory order).
QString matchEntry(const QDir& dir, const QString& component) {
    if (QFileInfo::exists(dir.filePath(component)))
        return component;
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(component, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

} // namespace

QString findIgnoringCase(const QString& path) {
    if (path.isEmpty())
        return {};
    // The exact spelling is tried first, because the walk below lists directories.
    if (QFileInfo::exists(path))
        return path;

    const bool absolute = path.startsWith(u'/');
    // "//" and a trailing "/" produce no components, so "a//B/" walks as a, then B.
    const QStringList components = path.split(u'/', Qt::SkipEmptyParts);
    QString found = absolute ? QStringLiteral("/") : QString();
    QDir dir(absolute ? QStringLiteral("/") : QDir::currentPath());
    for (int i = 0; i < components.size(); ++i) {
        const QString& component = components[i];
        QString entry;
        // The listing excludes "." and "..", so they are taken as written.
        if (component == u"." || component == u"..")
            entry = component;
        else
            entry = matchEntry(dir, component);
        if (entry.isEmpty())
            return {};
        found = found.isEmpty() || found.endsWith(u'/') ? found + entry : found + u'/' + entry;
        // Only components before the last must be folders, and the last may be a file. If a middle
        // component is a file, cd fails and nothing is found.
        if (i + 1 < components.size() && !dir.cd(entry))
            return {};
    }
    return found;
}

QString localUserFolder() {
    // An empty XDG_DATA_HOME is treated like an unset one and falls back to ~/.local/share.
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/quorvane/VKTUSER");
}

QString fromStoredPath(const QString& path) {
    QString result = path;
    result.replace(u'\\', u'/');
    return result;
}

bool namesDrive(const QString& path) {
    // The letter must be ASCII, so "é:" does not count as a drive.
    return path.size() >= 2 && path[1] == u':' && path[0].isLetter() && path[0].unicode() < 128;
}

QString currentFolder() {
    return QDir::currentPath();
}

} // namespace platform
