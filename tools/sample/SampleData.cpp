/*
 * Supplies, as plain data, the rows of the sample's user, rights and site tables. Rights are
 * listed once, in kRights, and split two ways, into template items and user rights, so that the
 * two tables agree. Each next-tag row is one past the highest tag in the matching rows, so the
 * tags follow the sample data. Per-site settings are chosen by a site's position in the list.
 */
#include "SampleData.h"

#include "platform/Paths.h"

#include <QDate>
#include <algorithm>

namespace sample {

namespace {

using filedb::Value;

// One access item: its UAITAG, the module that owns it, its code, its description and the window
// it guards. An empty form name is stored as an empty string.
struct AccessItem {
    int tag;
    const char* module;
    const char* code;
    const char* desc;
    const char* form;
};

// The suite's modules and the windows and functions that their access items guard. Two modules
// share the code REPORTS: codes need not be unique across modules.
const AccessItem kAccessItems[] = {
    {1, "NET", "UAIMAINT", "User Access Items", "FRMPLKUAI01"},
    {2, "NET", "MODMAINT", "Suite Modules", "FRMPLKMOD01"},
    {3, "NET", "RLKVIEW", "View/Delete Record Locks", "FRMPLKRLKS01"},
    {4, "NET", "USERLIST", "User List (Assign User Rights)", "FRMPLKURL01"},
    {5, "NET", "URTMAINT", "User Rights Templates", "FRMPLKURT01"},
    {6, "NET", "DBUPDATE", "Database Definition Update", "FRMDBUDDU"},
    {7, "NET", "JOBSITES", "Browse Job Sites", "FRMDBPBROWSE"},
    {8, "NET", "NETSET", "Network Settings", "FRMNETSET"},
    {9, "NET", "UAIUPDT", "Update User Access Items List", "FRMPLKUTL01"},
    {10, "QBN", "ESTMAINT", "Estimates", "FRMQBNEST01"},
    {11, "QBN", "ESTPRINT", "Print Estimates", "FRMQBNEST02"},
    {12, "QBN", "PRICES", "Price Lists", "FRMQBNPRC01"},
    {13, "QBN", "REPORTS", "Estimating Reports", "FRMQBNRPT01"},
    {14, "WVD", "TIMECARD", "Time Cards", "FRMWVDTC01"},
    {15, "WVD", "PAYROLL", "Payroll Run", "FRMWVDPAY01"},
    {16, "WVD", "CREWS", "Crews", "FRMWVDCRW01"},
    {17, "GVJ", "EQUIP", "Equipment Register", "FRMGVJEQ01"},
    {18, "GVJ", "EQUIPRPT", "Equipment Usage Report", "FRMGVJEQ02"},
    {19, "HVZ", "DOCS", "Document Register", "FRMHVZDOC01"},
    {20, "HVZ", "TRANSMIT", "Transmittals", "FRMHVZTRN01"},
    {21, "KQF", "PURCH", "Purchase Orders", "FRMKQFPO01"},
    {22, "KQF", "VENDORS", "Vendors", "FRMKQFVND01"},
    {23, "KQF", "REPORTS", "Purchasing Reports", "FRMKQFRPT01"},
    {24, "KQF", "EXPORT", "Export Orders to a Spreadsheet", ""},
};

// One right of a user to an access item, given by USERTAG and UAITAG; templateTag is the URTTAG of
// the template the right was filled from.
struct Right {
    int user;
    int item;
    bool allowed;
    int templateTag; // 0: entered by hand, stored without a value
};

// Feeds both userRightRows and templateItemRows. A template's items are taken from the rights
// filled from it, so template 2 holds items 10 to 14.
const Right kRights[] = {
    // admin: every item of this program, filled from template 1.
    {1, 1, true, 1},
    {1, 2, true, 1},
    {1, 3, true, 1},
    {1, 4, true, 1},
    {1, 5, true, 1},
    {1, 6, true, 1},
    {1, 7, true, 1},
    {1, 8, true, 1},
    {1, 9, true, 1},
    // jmorrow: the estimators' template, and one right entered by hand.
    {2, 10, true, 2},
    {2, 11, true, 2},
    {2, 12, true, 2},
    {2, 13, true, 2},
    {2, 14, false, 2},
    {2, 17, true, 0},
    // kpatel: the payroll template.
    {3, 14, true, 3},
    {3, 15, true, 3},
    {3, 16, true, 3},
    {3, 10, false, 3},
    // lchen: by hand only.
    {4, 17, true, 0},
    {4, 18, true, 0},
    {4, 19, false, 0},
};

} // namespace

std::vector<Row> moduleRows() {
    return {
        {{"MODULEID", "NET"}, {"MODULENAME", "Quorvane"}},
        {{"MODULEID", "QBN"}, {"MODULENAME", "Pellmoor"}},
        {{"MODULEID", "WVD"}, {"MODULENAME", "Corvatch"}},
        {{"MODULEID", "GVJ"}, {"MODULENAME", "Thresk"}},
        {{"MODULEID", "HVZ"}, {"MODULENAME", "Sarnfield"}},
        {{"MODULEID", "KQF"}, {"MODULENAME", "Vintreau"}},
    };
}

// One row per kAccessItems entry, in table order, with tags 1 to 24 written as listed.
std::vector<Row> accessItemRows() {
    std::vector<Row> rows;
    for (const AccessItem& item : kAccessItems) {
        rows.push_back({{"UAITAG", item.tag},
                        {"MODULEID", item.module},
                        {"UAICODE", item.code},
                        {"Desc", item.desc},
                        {"FORMNAME", item.form}});
    }
    return rows;
}

std::vector<Row> userRows() {
    return {
        {{"USERTAG", 1},
         {"UserName", "admin"},
         {"REMARKS", "System administrator"},
         {"ADMIN", true}},
        {{"USERTAG", 2},
         {"UserName", "jmorrow"},
         {"REMARKS", "Estimator, north office"},
         {"ADMIN", false}},
        {{"USERTAG", 3}, {"UserName", "kpatel"}, {"REMARKS", "Payroll clerk"}, {"ADMIN", false}},
        {{"USERTAG", 4}, {"UserName", "lchen"}, {"REMARKS", "Site engineer"}, {"ADMIN", false}},
        {{"USERTAG", 5},
         {"UserName", "rdubois"},
         {"REMARKS", "Added on: 03/11/2024 8:02:45 AM"},
         {"ADMIN", false}},
    };
}

std::vector<Row> templateRows() {
    return {
        {{"URTTAG", 1}, {"URTCODE", "ADMIN"}, {"URTNAME", "Administrators"}},
        {{"URTTAG", 2}, {"URTCODE", "ESTIMATE"}, {"URTNAME", "Estimators"}},
        {{"URTTAG", 3}, {"URTCODE", "PAYROLL"}, {"URTNAME", "Payroll office"}},
    };
}

std::vector<Row> templateItemRows() {
    // A template holds the items of the rights filled from it.
    std::vector<Row> rows;
    for (const Right& r : kRights) {
        if (r.templateTag == 0)
            continue;
        // Matches by position: row[0] is URTTAG and row[1] is UAITAG, as pushed below. The first
        // right for a template and item decides ALLOWED, and later duplicates are skipped. No pair
        // repeats in kRights, so its 18 template-filled rights give 18 rows.
        const bool seen = std::any_of(rows.begin(), rows.end(), [&](const Row& row) {
            return row[0].second.toLong() == r.templateTag && row[1].second.toLong() == r.item;
        });
        if (!seen)
            rows.push_back({{"URTTAG", r.templateTag}, {"UAITAG", r.item}, {"ALLOWED", r.allowed}});
    }
    return rows;
}

std::vector<Row> userRightRows() {
    std::vector<Row> rows;
    for (const Right& r : kRights) {
        // Every right becomes a row. URTTAG is added only for rights filled from a template, so
        // hand-entered rights, such as jmorrow's item 17, leave it Null.
        Row row{{"USERTAG", r.user}, {"UAITAG", r.item}, {"ALLOWED", r.allowed}};
        if (r.templateTag != 0)
            row.push_back({"URTTAG", r.templateTag});
        rows.push_back(row);
    }
    return rows;
}

std::vector<Row> recordLockRows() {
    return {
        {{"TAGNO", 1042},
         {"TABLENAME", "ESTIMATES"},
         {"RLUSERNAME", "jmorrow"},
         {"RLTIMESTAMP", "12/02/2024 9:14:05 AM"},
         {"USERTAG", 2},
         {"Session", 17}},
        {{"TAGNO", 318},
         {"TABLENAME", "TIMECARDS"},
         {"RLUSERNAME", "kpatel"},
         {"RLTIMESTAMP", "12/02/2024 10:31:52 AM"},
         {"USERTAG", 3},
         {"Session", 21}},
    };
}

// Each tag is one past the highest in its table's sample rows, giving UAITAG 25, URTTAG 4 and
// USERTAG 6. The rows are rebuilt on every call.
Row netTagRow() {
    return {{"UAITAG", highestValue(accessItemRows(), "UAITAG") + 1},
            {"URTTAG", highestValue(templateRows(), "URTTAG") + 1},
            {"USERTAG", highestValue(userRows(), "USERTAG") + 1}};
}

Row netSettingRow() {
    return {{"MODULEID", "NET"}};
}

// Both site folders lie under the work folder's jobsites folder. Their tags, 1 and 2, are the
// DBTAG values used in jobSiteRows and perSiteSettingRows.
std::vector<JobSite> sampleJobSites(const QString& workFolder) {
    const QString sites = platform::joinPath(workFolder, QStringLiteral("jobsites"));
    return {
        {QStringLiteral("NORTH YARD"), platform::joinPath(sites, QStringLiteral("northyard")), 1},
        {QStringLiteral("RIVERSIDE"), platform::joinPath(sites, QStringLiteral("riverside")), 2},
    };
}

std::vector<Row> jobSiteRows(const std::vector<JobSite>& sites) {
    std::vector<Row> rows;
    for (const JobSite& site : sites)
        rows.push_back({{"PATHNAME", site.name}, {"PathText", site.folder}, {"DBTAG", site.tag}});
    return rows;
}

// The next DBTAG is one past the highest of the given sites, which makes it 3 for the two sample
// sites.
Row jobSiteTagRow(const std::vector<JobSite>& sites) {
    return {{"DBTAG", highestValue(jobSiteRows(sites), "DBTAG") + 1}};
}

namespace {

// Sites alternate between two fixed sets of settings by the parity of their index: indexes 0 and 2
// share one set, and 1 and 3 share the other. The index is the site's position in the list, not
// its tag.
Row settingsOfSite(int index) {
    if (index % 2 == 0) {
        return {{"LASTJOBNO", "N-1042"},
                {"LASTSEARCH", "ESTIMATES"},
                {"SHOWPREVIEW", true},
                {"LASTUSED", Value::date(QDate(2024, 11, 29))}};
    }
    return {{"LASTJOBNO", "R-0318"},
            {"LASTSEARCH", ""},
            {"SHOWPREVIEW", false},
            {"LASTUSED", Value::date(QDate(2024, 11, 15))}};
}

} // namespace

// Always the set of index 0, the even set.
Row currentSettingRow() {
    return settingsOfSite(0);
}

// Each row starts with the site's DBTAG, followed by that site's settings. Sites are numbered by
// position, so the first site gets the even set.
std::vector<Row> perSiteSettingRows(const std::vector<JobSite>& sites) {
    std::vector<Row> rows;
    for (int i = 0; i < static_cast<int>(sites.size()); ++i) {
        Row row{{"DBTAG", sites[i].tag}};
        for (const auto& value : settingsOfSite(i))
            row.push_back(value);
        rows.push_back(row);
    }
    return rows;
}

// Field names match without regard to case, and values that are not numeric are ignored. With no
// match the result is 0, so the next tag starts at 1. Values are cast to int.
int highestValue(const std::vector<Row>& rows, const QString& field) {
    int highest = 0;
    for (const Row& row : rows) {
        for (const auto& [name, value] : row) {
            if (name.compare(field, Qt::CaseInsensitive) == 0 && value.isNumeric())
                highest = std::max(highest, static_cast<int>(value.toLong()));
        }
    }
    return highest;
}

} // namespace sample
