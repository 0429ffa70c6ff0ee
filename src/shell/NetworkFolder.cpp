#include "NetworkFolder.h"

#include "filedb/FileDb.h"
#include "platform/Paths.h"
#include "toolkit/FieldValues.h"

namespace shell {

NetworkFolderReading readNetworkFolder() {
    NetworkFolderReading reading;
    filedb::Workspace workspace = filedb::DbEngine::createWorkspace(
        QStringLiteral("wksNETPATH"), QStringLiteral("admin"), QString());
    try {
        filedb::Database db = workspace.openDatabase(QStringLiteral("NETPATH.MDB"));
        filedb::Recordset location = db.openRecordset(QStringLiteral("NETPATH"));
        if (location.recordCount() == 0) {
            location.addNew();
            location.fields(QStringLiteral("Path")).setValue(QString());
            location.update();
        }
        location.moveFirst();
        QString folder = toolkit::trimSpaces(
            toolkit::zqNullCheck(location.fields(QStringLiteral("Path"))).toString());
        reading.folder = folder;
        if (toolkit::zqIsBlank(folder)) {
            folder = platform::currentFolder();
            reading.folder = folder;
            location.edit();
            location.fields(QStringLiteral("Path")).setValue(folder);
            location.update();
        }
        reading.folder = platform::stripTrailingSeparator(folder);
        location.close();
        db.close();
    } catch (...) {
        reading.failure = toolkit::currentError();
    }
    workspace.close();
    return reading;
}

} // namespace shell
