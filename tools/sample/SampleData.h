// The small, believable data set of the sample working folder.
//
// Invariants:
//  1. Every tag that a row refers to (an access item, a template, a user) exists.
//  2. The counter rows hold one past the highest tag of their kind, so the next tag handed out
//     is a new one.
//  3. The module and access-item rows are the same for the network database and for the
//     definition file's copies, as a definition refresh would leave them.
//  4. Nothing depends on the clock or the folder, except the folder texts of the job sites:
//     two generations hold the same rows.
#pragma once

#include "Rows.h"

#include <QString>
#include <vector>

namespace sample {

struct JobSite {
    QString name;   // PATHNAME
    QString folder; // PathText
    int tag = 0;    // DBTAG
};

// Network database.
std::vector<Row> moduleRows();
std::vector<Row> accessItemRows();
std::vector<Row> userRows();
std::vector<Row> templateRows();
std::vector<Row> templateItemRows();
std::vector<Row> userRightRows();
std::vector<Row> recordLockRows();
Row netTagRow();
Row netSettingRow();

// The job sites of the sample, with their folders inside `workFolder`.
std::vector<JobSite> sampleJobSites(const QString& workFolder);
std::vector<Row> jobSiteRows(const std::vector<JobSite>& sites);
Row jobSiteTagRow(const std::vector<JobSite>& sites);

// Local user database: the current settings (those of the first job site) and the settings
// saved under each job site's tag.
Row currentSettingRow();
std::vector<Row> perSiteSettingRows(const std::vector<JobSite>& sites);

// The highest value of an integer field over `rows`; 0 when no row has one.
int highestValue(const std::vector<Row>& rows, const QString& field);

} // namespace sample
