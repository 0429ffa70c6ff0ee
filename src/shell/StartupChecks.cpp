/*
 * Answers the file names, paths and error texts that the start-up checks use; lookUpFile sorts the
 * directory look-up's answer into three cases.
 */
#include "StartupChecks.h"

#include "platform/Paths.h"
#include "toolkit/FieldValues.h"
#include "toolkit/FileLookup.h"

namespace shell {

QStringList locationFileNames() {
    return {QStringLiteral("NETPATH.MDB"), QStringLiteral("DBPATHS.MDB")};
}

FilePresence lookUpFile(const QString& path) {
    const QString found = toolkit::zqDir(path);
    // A non-empty answer that zqHasText rejects counts as a failed look-up, not as a missing file.
    if (toolkit::zqHasText(found))
        return FilePresence::Present;
    return found.isEmpty() ? FilePresence::Missing : FilePresence::LookupFailed;
}

QString missingLocationFileLine(const QString& fileName) {
    // The path is built from the current folder at call time, so it follows any change of working
    // folder.
    return QStringLiteral("The database file ") +
           platform::joinPath(platform::currentFolder(), fileName) +
           QStringLiteral(" is missing.\n");
}

QString localUserDatabasePath() {
    return platform::joinPath(platform::localUserFolder(), QStringLiteral("VKTUSER.MDB"));
}

QString missingLocalUserDatabaseText() {
    return QStringLiteral("This application requires the database file: VKTUSER.MDB.\n") +
           QStringLiteral("The database must be in the local user folder: ") +
           platform::localUserFolder();
}

} // namespace shell
