/*
 * Locates VKTNET.MDB along the roads the header sets out, reading or filling the location file
 * through a workspace of its own. networkFolderFromLocationFile lets its failures through after
 * closing that workspace. zqNetPath traps every failure and turns it into the "ERROR" answer,
 * which checkNetworkAccess treats as no database.
 */
#include "NetworkPath.h"

#include "ErrorReports.h"
#include "FieldValues.h"
#include "FileLookup.h"
#include "TrappedError.h"
#include "toolkit/TableNames.h"
#include "toolkit/Workspaces.h"

#include "filedb/Recordset.h"
#include "filedb/Workspace.h"
#include "platform/MessageBoxes.h"
#include "platform/Paths.h"

namespace toolkit {

namespace {

const QString kNetworkDatabase = QStringLiteral("VKTNET.MDB");

} // namespace

QString networkFolderFromLocationFile() {
    filedb::Workspace workspace = createWorkspace(QStringLiteral("wksNETPATH"));
    try {
        filedb::Database db = workspace.openDatabase(QStringLiteral("NETPATH.MDB"));
        filedb::Recordset location = db.openRecordset(tables::kNetPath);
        // An empty table gets a record with no values, so that moveFirst below has a row to stand
        // on.
        if (location.recordCount() == 0) {
            location.addNew();
            location.update();
        }
        location.moveFirst();
        QString folder =
            trimSpaces(zqNullCheck(location.fields(QStringLiteral("Path"))).toString());
        // The current folder is stored, so the next call reads it back instead of falling here
        // again.
        if (zqIsBlank(folder)) {
            folder = platform::currentFolder();
            location.edit();
            location.fields(QStringLiteral("Path")).setValue(folder);
            location.update();
        }
        location.close();
        db.close();
        workspace.close();
        return folder;
    } catch (...) {
        workspace.close();
        throw;
    }
}

QString zqNetPath(const QString& folder, bool quiet) {
    try {
        QString path;
        if (zqHasText(zqDir(QStringLiteral("NETPATH.MDB")))) {
            const QString stored = platform::fromStoredPath(networkFolderFromLocationFile());
            path = platform::joinPath(stored, kNetworkDatabase);
        } else {
            const QString inFolder =
                platform::joinPath(platform::fromStoredPath(trimSpaces(folder)), kNetworkDatabase);
            if (zqHasText(zqDir(inFolder)))
                path = inFolder;
            else if (zqHasText(zqDir(kNetworkDatabase)))
                path = kNetworkDatabase;
            else
                path = QStringLiteral(" ");
        }
        // Each road ends at this test: a path that zqDir does not find, " " included, goes on to
        // the quiet answer or the box.
        if (!zqIsBlank(zqDir(path)))
            return path;
        if (quiet)
            return QStringLiteral(" ");
        // When no road found a file the path is " ", so the box names nothing after the colon.
        platform::messageBox(QStringLiteral("Cannot Find the Database: ") + trimSpaces(path) +
                                 QStringLiteral("\n\n") +
                                 QStringLiteral("Find the correct location for VKTNET.mdb and "
                                                "update your ") +
                                 QStringLiteral("Network Database Location setting."),
                             platform::BoxButtons::Ok, platform::BoxIcon::Critical,
                             QStringLiteral("Cannot Access"));
        return QStringLiteral("ERROR");
    } catch (...) {
        // The trapped number is passed as text, together with the routine name, to zqProcessError.
        const TrappedError error = currentError();
        zqProcessError(QStringLiteral("zqNetPath "), QString::number(error.number),
                       error.description);
        return QStringLiteral("ERROR");
    }
}

} // namespace toolkit
