// The path of a database file from a folder and a file name, as the toolkit's own database
// procedures build it: a blank folder gives the bare name (found in the current folder),
// otherwise the folder (spaces trimmed, "\" read as "/") and the name joined by one "/".
#pragma once

#include <QString>

namespace toolkit {

QString databasePath(const QString& folder, const QString& fileName);

} // namespace toolkit
