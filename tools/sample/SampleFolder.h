// The sample working folder: every file the program needs to start and to open each window,
// filled with a small data set.
//
// Layout, for a working folder W and a local user folder L:
//
//     W/NETPATH.MDB          Path = W/network
//     W/DBPATHS.MDB          two job sites, W/jobsites/northyard and W/jobsites/riverside
//     W/VKTDEF.MDB           the reference definition of VKTNET, VKTUSER and VKTJOB, and the
//                            list copies
//     W/network/VKTNET.MDB   modules, access items, users, templates, rights, locks, counters
//     W/jobsites/*/VKTJOB.MDB  each job site's records, in an earlier layout (JobRecords.h)
//     W/reference/VKTJOB.MDB the reference copy of VKTJOB: the current layout, no rows
//     L/VKTUSER.MDB          current settings and the settings saved per job site
//
// Each file is created whole in one transaction, or not at all. Nothing that exists is ever
// overwritten: a working folder that already holds one of the files is refused before anything
// is written, and an existing local user database is kept as it is (it holds a user's own
// settings).
#pragma once

#include "ReferenceDefinition.h"
#include "SampleData.h"

#include <QString>
#include <vector>

namespace sample {

struct SampleFolder {
    QString workFolder;      // absolute
    QString networkFolder;   // holds VKTNET.MDB
    QString localUserFolder; // holds VKTUSER.MDB
    QString referenceFolder; // holds the reference copies of the job-site databases
    std::vector<JobSite> jobSites;
    std::vector<QString> jobSiteDatabases; // VKTJOB.MDB of each job site, in job-site order
    bool userDatabaseKept = false;         // an existing VKTUSER.MDB was left as it was
};

// Builds the sample in `workFolder` (created when missing), with the local user database in
// `localUserFolder`, or in platform::localUserFolder() for the first form. Throws DbError when
// the engine fails, std::runtime_error when a file of the sample exists already.
SampleFolder buildWorkingFolder(const QString& workFolder);
SampleFolder buildWorkingFolder(const QString& workFolder, const QString& localUserFolder);

// The single files. Each creates `path` (which must not exist) and fills it.
void createNetPathDatabase(const QString& path, const QString& networkFolder);
void createJobSiteDatabase(const QString& path, const std::vector<JobSite>& sites);
void createNetworkDatabase(const QString& path);
void createUserDatabase(const QString& path, const std::vector<JobSite>& sites);
void createDefinitionDatabase(const QString& path, const std::vector<DefinedDatabase>& databases);
// A job site's VKTJOB.MDB in its earlier layout, with the rows of job site number `site`.
void createJobRecordsDatabase(const QString& path, int site);

// The DATABASES rows of the sample: the network database and the local user database, with
// their reference copies where the sample put them.
std::vector<DefinedDatabase> sampleDefinedDatabases(const QString& networkFolder,
                                                    const QString& localUserFolder);

// The DATABASES row of the job-site database VKTJOB, whose reference copy lies in
// `referenceFolder`. The suite's field programs require it, this one does not: a job site
// without it is passed over without a log row, one with it is brought up to the reference.
DefinedDatabase jobRecordsDefinedDatabase(const QString& referenceFolder);

} // namespace sample
