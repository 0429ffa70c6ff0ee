/*
 * Writes the sample working folder to disk from the schema descriptions and the sample row sets.
 * createFilled is the one path by which every file is made: it creates the empty file, fills it
 * through a callback inside a single transaction, and deletes it again if filling throws.
 * buildWorkingFolder resolves every path first and refuses to start if any target file already
 * exists. It then creates the folders and the files in a fixed order, keeping a list of finished
 * files so that a later failure deletes those too. Each per-file function pairs one schema with
 * its row sets.
 */
#include "SampleFolder.h"

#include "JobRecords.h"
#include "Schemas.h"

#include "filedb/FileDb.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace sample {

namespace {

// Creates the file, runs `fill` on it inside one transaction and commits. On any failure the
// half-made file is removed again; it did not exist before, since creating refuses a file
// that exists.
void createFilled(const QString& path, const std::function<void(filedb::Database&)>& fill) {
    // The database is created and closed at once, then reopened through a workspace so that the
    // fill runs inside that workspace's transaction. This step and the workspace creation run
    // before the try block, so only failures from opening onward delete the file here.
    filedb::DbEngine::createDatabase(path).close();
    filedb::Workspace ws = filedb::DbEngine::createWorkspace(QStringLiteral("wksSAMPLE"),
                                                             QStringLiteral("admin"), QString());
    try {
        filedb::Database db = ws.openDatabase(path);
        filedb::Transaction transaction(ws);
        fill(db);
        transaction.commit(filedb::dbForceOSFlush);
        ws.close();
    } catch (...) {
        // The workspace is closed before the file is removed, and the original exception is
        // rethrown unchanged, so callers still see the engine's own error.
        ws.close();
        QFile::remove(path);
        throw;
    }
}

// QDir::mkpath creates every missing parent and returns true when the folder already exists, so
// only a real failure to create it throws.
void makeFolder(const QString& folder) {
    if (!QDir().mkpath(folder))
        throw std::runtime_error(("cannot create the folder " + folder).toStdString());
}

// Refuses a file that exists under any letter case, before anything is written.
void requireAbsent(const QString& path) {
    // An empty result means no file matches in any letter case; otherwise the message names the
    // file as found on disk, whose case may differ from path.
    const QString existing = platform::findIgnoringCase(path);
    if (!existing.isEmpty())
        throw std::runtime_error(("the sample would overwrite " + existing).toStdString());
}

} // namespace

// One NETPATH row; its Path field holds networkFolder, the folder where buildWorkingFolder places
// VKTNET.MDB.
void createNetPathDatabase(const QString& path, const QString& networkFolder) {
    createFilled(path, [&](filedb::Database& db) {
        createTables(db, netPathSchema());
        addRows(db, QStringLiteral("NETPATH"), {{{"Path", networkFolder}}});
    });
}

// DBPATHS gets one row per job site, and DBTAGS gets its single row computed from the same sites.
void createJobSiteDatabase(const QString& path, const std::vector<JobSite>& sites) {
    createFilled(path, [&](filedb::Database& db) {
        createTables(db, jobSiteSchema());
        addRows(db, QStringLiteral("DBPATHS"), jobSiteRows(sites));
        addRows(db, QStringLiteral("DBTAGS"), {jobSiteTagRow(sites)});
    });
}

// None of these row sets takes a parameter, so every call writes the same content whatever the
// folder.
void createNetworkDatabase(const QString& path) {
    createFilled(path, [&](filedb::Database& db) {
        createTables(db, networkSchema());
        addRows(db, QStringLiteral("MODULES"), moduleRows());
        addRows(db, QStringLiteral("USERACCESSITEMS"), accessItemRows());
        addRows(db, QStringLiteral("USERLIST"), userRows());
        addRows(db, QStringLiteral("URTEMPLATES"), templateRows());
        addRows(db, QStringLiteral("URTITEMS"), templateItemRows());
        addRows(db, QStringLiteral("USERRIGHTS"), userRightRows());
        addRows(db, QStringLiteral("RECORDLOCKS"), recordLockRows());
        addRows(db, QStringLiteral("NETTAGS"), {netTagRow()});
        addRows(db, QStringLiteral("NETSETTINGS"), {netSettingRow()});
    });
}

// SETTINGS holds the one current row, and DBSETTINGS holds one row per job site, kept apart by the
// primary index on DBTAG.
void createUserDatabase(const QString& path, const std::vector<JobSite>& sites) {
    createFilled(path, [&](filedb::Database& db) {
        createTables(db, userSchema());
        addRows(db, QStringLiteral("SETTINGS"), {currentSettingRow()});
        addRows(db, QStringLiteral("DBSETTINGS"), perSiteSettingRows(sites));
    });
}

// The rows describing each defined database come from writeDefinedDatabases.
void createDefinitionDatabase(const QString& path, const std::vector<DefinedDatabase>& databases) {
    createFilled(path, [&](filedb::Database& db) {
        createTables(db, definitionSchema());
        writeDefinedDatabases(db, databases);
        // The copies as the last definition refresh left them: the network lists.
        addRows(db, QStringLiteral("MODULES"), moduleRows());
        addRows(db, QStringLiteral("USERACCESSITEMS"), accessItemRows());
    });
}

// Built with the earlier job-records layout rather than jobRecordsSchema, so each site file
// differs from the reference copy. site picks the row set by its zero-based position in the
// job-site list.
void createJobRecordsDatabase(const QString& path, int site) {
    createFilled(path, [&](filedb::Database& db) {
        createTables(db, earlierJobRecordsSchema());
        addRows(db, QStringLiteral("MATERIALS"), materialRows(site));
        addRows(db, QStringLiteral("EQUIPMENT"), equipmentRows(site));
        addRows(db, QStringLiteral("DAILYLOG"), dailyLogRows(site));
        addRows(db, QStringLiteral("IMPORTED"), importedRows(site));
    });
}

// Its module letters GKQV leave out the W that sampleDefinedDatabases gives to both of the other
// rows.
DefinedDatabase jobRecordsDefinedDatabase(const QString& referenceFolder) {
    return {QStringLiteral("VKTJOB"), QStringLiteral("Job Site Records"),
            referenceFolder,          QStringLiteral("DBPATHS"),
            QStringLiteral("GKQV"),   false,
            &jobRecordsSchema()};
}

// The schema pointers come from networkSchema and userSchema, which return function-local statics,
// so the returned values may outlive this call.
std::vector<DefinedDatabase> sampleDefinedDatabases(const QString& networkFolder,
                                                    const QString& localUserFolder) {
    // Every program of the suite (letters of the module names) requires both databases.
    const QString everyModule = QStringLiteral("GKQVW");
    return {
        {QStringLiteral("VKTNET"), QStringLiteral("Network Database"), networkFolder,
         QStringLiteral("NETPATH"), everyModule, false, &networkSchema()},
        {QStringLiteral("VKTUSER"), QStringLiteral("Local User Settings"), localUserFolder,
         QStringLiteral("VKTUSER"), everyModule, false, &userSchema()},
    };
}

// Delegates with the platform's local user folder; the overload below does all the work.
SampleFolder buildWorkingFolder(const QString& workFolder) {
    return buildWorkingFolder(workFolder, platform::localUserFolder());
}

SampleFolder buildWorkingFolder(const QString& workFolder, const QString& localUserFolder) {
    SampleFolder sample;
    // Paths are made absolute first, so every path stored in the result and written into NETPATH
    // is independent of the current directory.
    sample.workFolder = QDir(workFolder).absolutePath();
    sample.networkFolder = platform::joinPath(sample.workFolder, QStringLiteral("network"));
    sample.localUserFolder = QDir(localUserFolder).absolutePath();
    sample.referenceFolder = platform::joinPath(sample.workFolder, QStringLiteral("reference"));
    sample.jobSites = sampleJobSites(sample.workFolder);
    // Every job-site database and the reference copy share the file name of the current
    // job-records schema: one per site folder plus one in the reference folder.
    const QString jobRecordsName = jobRecordsSchema().fileName;
    for (const JobSite& site : sample.jobSites)
        sample.jobSiteDatabases.push_back(platform::joinPath(site.folder, jobRecordsName));
    const QString referenceCopy = platform::joinPath(sample.referenceFolder, jobRecordsName);

    const QString netPath = platform::joinPath(sample.workFolder, netPathSchema().fileName);
    const QString jobSitePath = platform::joinPath(sample.workFolder, jobSiteSchema().fileName);
    const QString definitionPath =
        platform::joinPath(sample.workFolder, definitionSchema().fileName);
    const QString networkPath = platform::joinPath(sample.networkFolder, networkSchema().fileName);
    const QString userPath = platform::joinPath(sample.localUserFolder, userSchema().fileName);

    // All existence checks finish before any folder or file is made, so a refused run changes
    // nothing on disk.
    for (const QString& path : {netPath, jobSitePath, definitionPath, networkPath, referenceCopy})
        requireAbsent(path);
    for (const QString& path : sample.jobSiteDatabases)
        requireAbsent(path);
    // An existing VKTUSER.MDB, in any letter case, does not refuse the run; it only marks the user
    // database to be kept, and the rest of the sample is still built.
    sample.userDatabaseKept = !platform::findIgnoringCase(userPath).isEmpty();

    // Folders are made before any file. They stay in place after a later failure, and the next run
    // accepts them because mkpath succeeds on existing folders.
    makeFolder(sample.workFolder);
    makeFolder(sample.networkFolder);
    makeFolder(sample.referenceFolder);
    for (const JobSite& site : sample.jobSites)
        makeFolder(site.folder);
    makeFolder(sample.localUserFolder);

    // A failure part-way removes the files made so far, so that a second try starts clean.
    QStringList created;
    // Each path joins created only after its own createFilled returned, since createFilled already
    // deletes its file when it fails.
    try {
        createNetworkDatabase(networkPath);
        created << networkPath;
        createNetPathDatabase(netPath, sample.networkFolder);
        created << netPath;
        createJobSiteDatabase(jobSitePath, sample.jobSites);
        created << jobSitePath;
        // The definition file lists the network and user databases plus VKTJOB, whose reference
        // copy is made next in the reference folder.
        std::vector<DefinedDatabase> defined =
            sampleDefinedDatabases(sample.networkFolder, sample.localUserFolder);
        defined.push_back(jobRecordsDefinedDatabase(sample.referenceFolder));
        createDefinitionDatabase(definitionPath, defined);
        created << definitionPath;
        // The reference copy gets the current job-records tables and no rows.
        createFilled(referenceCopy,
                     [](filedb::Database& db) { createTables(db, jobRecordsSchema()); });
        created << referenceCopy;
        // i is both the index into jobSiteDatabases and the site number, so site 0 is the first
        // entry returned by sampleJobSites.
        for (int i = 0; i < static_cast<int>(sample.jobSiteDatabases.size()); ++i) {
            createJobRecordsDatabase(sample.jobSiteDatabases[i], i);
            created << sample.jobSiteDatabases[i];
        }
        // The user database comes last and is not added to created: if it fails, createFilled
        // removes it, and nothing after it can fail.
        if (!sample.userDatabaseKept)
            createUserDatabase(userPath, sample.jobSites);
    } catch (...) {
        for (const QString& path : created)
            QFile::remove(path);
        throw;
    }
    return sample;
}

} // namespace sample
