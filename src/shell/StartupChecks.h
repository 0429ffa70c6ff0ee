// The configuration files the program needs before its main window can work, and the texts of
// the boxes that name a missing one.
//
// The location files NETPATH.MDB and DBPATHS.MDB live in the current working folder; the local
// user database VKTUSER.MDB in the local user folder. Names are found without regard to letter
// case. A look-up that cannot be made (an unreadable folder) is not the same as a missing file.
#pragma once

#include <QString>
#include <QStringList>

namespace shell {

enum class FilePresence { Present, Missing, LookupFailed };

// The location files, in the order their lines appear in the "Startup Error" box.
QStringList locationFileNames();

FilePresence lookUpFile(const QString& path);

// One line of the "Startup Error" box: the file in the current working folder, then a line break.
QString missingLocationFileLine(const QString& fileName);

// The full path of the local user database.
QString localUserDatabasePath();

// The text of the "A Required Database is Missing." box, naming the local user folder.
QString missingLocalUserDatabaseText();

} // namespace shell
