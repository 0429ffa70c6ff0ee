/*
 * Builds a database file's path from an optional folder and a file name.
 */
#include "DatabasePath.h"

#include "FieldValues.h"

#include "platform/Paths.h"

namespace toolkit {

QString databasePath(const QString& folder, const QString& fileName) {
    if (zqIsBlank(folder))
        return fileName;
    return platform::joinPath(platform::fromStoredPath(trimSpaces(folder)), fileName);
}

} // namespace toolkit
