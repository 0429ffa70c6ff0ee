/*
 * Keeps the location file in the current folder: it creates the file as a copy of a module's path
 * database, renames that copy's location table to the standard name, and writes the location into
 * the table's first row. Renaming and writing open the file through one helper that always closes
 * the workspace, also when a step throws, and then passes the failure on unchanged.
 */
#include "LocationFile.h"

#include "filedb/DbError.h"
#include "filedb/Recordset.h"
#include "filedb/Schema.h"
#include "filedb/Workspace.h"
#include "platform/Paths.h"
#include "toolkit/TableNames.h"
#include "toolkit/Workspaces.h"

#include <QFile>
#include <QFileInfo>

namespace shell {

namespace {

using filedb::DbError;
using filedb::ErrorCode;

filedb::Workspace openWorkspace() {
    return toolkit::createWorkspace(QStringLiteral("wksNET"));
}

// Runs `step` on NETPATH.MDB, closing database and workspace whatever happens.
template <class Step> void withLocationFile(Step step) {
    filedb::Workspace workspace = openWorkspace();
    try {
        filedb::Database database = workspace.openDatabase(kLocationFile);
        step(database);
        database.close();
        workspace.close();
    } catch (...) {
        // The exception is rethrown after closing, so callers see the original data-layer error.
        workspace.close();
        throw;
    }
}

} // namespace

void copyPathDatabase(const QString& pathDatabase) {
    const QString folder = platform::currentFolder();
    // The case-insensitive look-up answers an empty string when nothing matches; a match that is
    // not a regular file is refused as well.
    const QString source = platform::findIgnoringCase(platform::joinPath(folder, pathDatabase));
    if (source.isEmpty() || !QFileInfo(source).isFile())
        throw DbError(ErrorCode::FileNotFound, QStringLiteral("File not found: ") + pathDatabase);
    const QString target = platform::joinPath(folder, kLocationFile);
    if (!platform::findIgnoringCase(target).isEmpty())
        throw DbError(ErrorCode::DatabaseExists,
                      QStringLiteral("File already exists: ") + kLocationFile);
    if (!QFile::copy(source, target))
        throw DbError(ErrorCode::Engine, QStringLiteral("Cannot copy ") + pathDatabase +
                                             QStringLiteral(" to ") + kLocationFile);
}

void adoptLocationTable() {
    withLocationFile([](filedb::Database& database) {
        const QStringList names = database.tableDefs().names();
        for (const QString& name : names) {
            // The match is case-sensitive, so a table whose name has "path" only in lower case is
            // passed over.
            if (!name.contains(QStringLiteral("PATH"), Qt::CaseSensitive))
                continue;
            if (name != toolkit::tables::kNetPath)
                database.tableDef(name).setName(toolkit::tables::kNetPath);
            // Only the first matching table is handled; later matching tables keep their names.
            return;
        }
        throw DbError(ErrorCode::TableNotFound,
                      QStringLiteral("No location table in ") + kLocationFile);
    });
}

void writeLocation(const QString& location) {
    withLocationFile([&location](filedb::Database& database) {
        filedb::Recordset table = database.openRecordset(toolkit::tables::kNetPath);
        // When rows exist, the first one is edited; when there are none, a row is added, so the
        // table ends with at least one row.
        if (table.recordCount() > 0) {
            table.moveFirst();
            table.edit();
        } else {
            table.addNew();
        }
        table.setCollect(QStringLiteral("Path"), filedb::Value(location));
        table.update();
        table.close();
    });
}

} // namespace shell
