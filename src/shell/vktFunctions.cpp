/*
 * Swaps the user's settings between the first SETTINGS row and the per-job-site DBSETTINGS rows of
 * the local user database, and names suite modules. UserDatabase opens the workspace, the database
 * and both tables in its constructor and closes the workspace in its destructor, so each public
 * call opens and releases everything within itself. Saving copies SETTINGS into the job site's
 * row, editing it or adding it first. Loading copies the job site's row into SETTINGS, adding a
 * row holding only the tag when there is none. Any failure is caught, shown in a box and answered
 * with false.
 */
#include "vktFunctions.h"

#include "filedb/FileDb.h"
#include "platform/MessageBoxes.h"
#include "platform/Paths.h"
#include "toolkit/TableNames.h"
#include "toolkit/Workspaces.h"

namespace shell {

namespace {

// DBTAG keys the DBSETTINGS rows, so both copies skip it: a job site's row keeps its own tag and
// SETTINGS never receives one.
const QString kDbTag = QStringLiteral("DBTAG");

QString userDatabasePath() {
    return platform::joinPath(platform::localUserFolder(), QStringLiteral("VKTUSER.MDB"));
}

// The field of `table` named exactly `name` (letter case included); -1 when there is none.
int exactField(const filedb::Recordset& table, const QString& name) {
    // The == comparison is case-sensitive, so "Units" and "UNITS" are different fields; the first
    // field that matches wins.
    for (int i = 0; i < table.fieldCount(); ++i) {
        if (table.fields(i).name() == name)
            return i;
    }
    return -1;
}

// Copies every field of `from` that `to` has under exactly the same name, DBTAG apart. `lastRead`
// follows the field being copied.
void copyNamesakes(const filedb::Recordset& from, filedb::Recordset& to, QString& lastRead) {
    for (int i = 0; i < from.fieldCount(); ++i) {
        const filedb::Field source = from.fields(i);
        const QString name = source.name();
        // Set before the DBTAG and namesake checks, so when a read or write throws, the caller's
        // error box names the field being copied at that moment.
        lastRead = name;
        if (name == kDbTag)
            continue;
        // A field of `from` with no exact namesake in `to` is skipped, and `to` keeps its value
        // there.
        const int target = exactField(to, name);
        if (target < 0)
            continue;
        to.fields(target).setValue(source.value());
    }
}

// The workspace and the two tables of the local user database, closed when it goes away.
struct UserDatabase {
    UserDatabase() {
        // Opened in dependency order: the workspace first, then the database in it, then both
        // recordsets from that database.
        workspace = toolkit::createWorkspace(QStringLiteral("wksUSER"));
        database = workspace.openDatabase(userDatabasePath());
        settings = database.openRecordset(toolkit::tables::kSettings);
        perSite = database.openRecordset(toolkit::tables::kDbSettings);
    }
    ~UserDatabase() {
        // Only DbError from close is swallowed, so a destructor that runs while an exception is
        // leaving the callers' try does not throw a second one.
        try {
            workspace.close();
        } catch (const filedb::DbError&) {
            // The handles are released in any case.
        }
    }
    // Copying is deleted so that exactly one object closes the workspace.
    UserDatabase(const UserDatabase&) = delete;
    UserDatabase& operator=(const UserDatabase&) = delete;

    // Positions DBSETTINGS on the row of `tag`; false when there is none.
    bool seekSite(std::int32_t tag) {
        // The seek needs the DBSETTINGS index to be current, and it compares with "=" against the
        // tag passed as an int; noMatch then tells whether the row was found.
        perSite.setIndex(QStringLiteral("DBSETTINGS"));
        perSite.seek(QStringLiteral("="), {filedb::Value(static_cast<int>(tag))});
        return !perSite.noMatch();
    }

    filedb::Workspace workspace;
    filedb::Database database;
    filedb::Recordset settings;
    filedb::Recordset perSite;
};

} // namespace

// The codes compare exactly, so "g" or "GG" falls through to "Pellmoor".
QString vktModuleName(const QString& strModuleID) {
    if (strModuleID == QLatin1String("G"))
        return QStringLiteral("Thresk");
    if (strModuleID == QLatin1String("K"))
        return QStringLiteral("Drossel");
    if (strModuleID == QLatin1String("W"))
        return QStringLiteral("Corvatch");
    if (strModuleID == QLatin1String("V"))
        return QStringLiteral("Marchetta");
    return QStringLiteral("Pellmoor");
}

bool vktSaveUserSettings(const QString& /*folder*/, std::int32_t tag) {
    try {
        UserDatabase user;
        // An empty SETTINGS throws before DBSETTINGS is edited or added to, so the catch below
        // shows its box and nothing is stored.
        if (user.settings.recordCount() == 0)
            throw filedb::DbError(filedb::ErrorCode::NoCurrentRecord,
                                  QStringLiteral("No current record."));
        user.settings.moveFirst();
        // An existing row is edited in place. A new row must get DBTAG set here, because the copy
        // loop below skips that field.
        if (user.seekSite(tag)) {
            user.perSite.edit();
        } else {
            user.perSite.addNew();
            user.perSite.setCollect(kDbTag, filedb::Value(static_cast<int>(tag)));
        }
        // The row saved takes the current settings: the copy runs from SETTINGS into it.
        for (int i = 0; i < user.perSite.fieldCount(); ++i) {
            const QString name = user.perSite.fields(i).name();
            if (name == kDbTag)
                continue;
            // Each field name of the job site's row is looked up in SETTINGS by exact name; fields
            // that SETTINGS lacks keep their stored value.
            const int source = exactField(user.settings, name);
            if (source >= 0)
                user.perSite.fields(i).setValue(user.settings.fields(source).value());
        }
        // The edited or added row is written only here; a failure in update ends in the catch and
        // answers false.
        user.perSite.update();
        return true;
    } catch (...) {
        platform::messageBox(QStringLiteral("Could not Save User Settings for Job Site"),
                             platform::BoxButtons::Ok, platform::BoxIcon::Critical,
                             QStringLiteral("Error"));
        return false;
    }
}

bool vktLoadUserSettings(const QString& /*folder*/, std::int32_t tag) {
    // Declared outside the try so that the catch can put it in the box; it stays empty when the
    // failure comes before the copy starts.
    QString lastRead;
    try {
        UserDatabase user;
        // For a tag with no row, for example 7, a row holding only DBTAG 7 is added and saved. The
        // bookmark is then moved to the last modified row, so the copy below reads that new row
        // and its table defaults.
        if (!user.seekSite(tag)) {
            user.perSite.addNew();
            user.perSite.setCollect(kDbTag, filedb::Value(static_cast<int>(tag)));
            user.perSite.update();
            user.perSite.setBookmark(user.perSite.lastModified());
        }
        if (user.settings.recordCount() == 0)
            throw filedb::DbError(filedb::ErrorCode::NoCurrentRecord,
                                  QStringLiteral("No current record."));
        user.settings.moveFirst();
        // The first SETTINGS row is put in edit mode before the copy and saved after it. A throw
        // in between leaves the edit unsaved, so SETTINGS keeps its old values.
        user.settings.edit();
        copyNamesakes(user.perSite, user.settings, lastRead);
        user.settings.update();
        return true;
    } catch (...) {
        platform::messageBox(
            QStringLiteral("Could not Load User Settings for Job Site Selected. Field Name: ") +
                lastRead,
            platform::BoxButtons::Ok, platform::BoxIcon::Critical, QStringLiteral("Error"));
        return false;
    }
}

} // namespace shell
