/*
 * Builds the suite's file layouts as DatabaseSpec values. Small factory helpers fix each field's
 * type and size and each index's flags. Shared size constants and shared field lists keep a column
 * identical wherever it appears, so values copied between files fit. Each public accessor builds
 * its layout on its first call into a function-local static and returns a reference to it; C++
 * initializes such a static once even with concurrent callers, and the reference stays valid until
 * the program ends.
 */
#include "Schemas.h"

namespace sample {

namespace {

using filedb::DataType;

// Every helper except text leaves size at 0; as SchemaSpec states, only Text sizes count.
FieldSpec text(const char* name, int size) {
    return {name, DataType::Text, size};
}
FieldSpec memo(const char* name) {
    return {name, DataType::Memo, 0};
}
FieldSpec longField(const char* name) {
    return {name, DataType::Long, 0};
}
FieldSpec integerField(const char* name) {
    return {name, DataType::Integer, 0};
}
FieldSpec yesNo(const char* name) {
    return {name, DataType::Boolean, 0};
}
FieldSpec date(const char* name) {
    return {name, DataType::Date, 0};
}

// A plain index leaves primary, unique and ignoreNulls false, so duplicate keys are allowed.
IndexSpec plain(const char* name, QStringList keys) {
    return {name, std::move(keys)};
}
// A primary index is always marked unique as well.
IndexSpec primary(const char* name, QStringList keys) {
    IndexSpec index{name, std::move(keys)};
    index.primary = true;
    index.unique = true;
    return index;
}

// Sizes shared by several files, so that a value copied from one file fits the other.
constexpr int kPathSize = 255;       // folders: Linux paths run longer than the 100 typed
constexpr int kJobSiteNameSize = 16; // PATHNAME as the job-site list types it
// This size also applies to the IKEY columns of the index rows, which hold one name each.
constexpr int kNameSize = 64;        // table, field, index and database names in definitions
constexpr int kModuleIdSize = 3;
constexpr int kModuleNameSize = 50;
constexpr int kUaiCodeSize = 8;
constexpr int kDescSize = 50;
constexpr int kFormNameSize = 16;
constexpr int kUserNameSize = 20;

TableSpec modulesTable() {
    return {"MODULES",
            {text("MODULEID", kModuleIdSize), text("MODULENAME", kModuleNameSize)},
            {primary("MODULES", {"MODULEID"})}};
}

// Shared by the network table and the definition file's copy, so both list the same five fields in
// the same order and rows move between them unchanged.
std::vector<FieldSpec> accessItemFields() {
    return {longField("UAITAG"), text("MODULEID", kModuleIdSize), text("UAICODE", kUaiCodeSize),
            text("Desc", kDescSize), text("FORMNAME", kFormNameSize)};
}

// With kIndexKeyColumns at 10, this gives ten Text columns IKEY01 to IKEY10, each kNameSize
// characters long.
std::vector<FieldSpec> indexRowKeyFields() {
    std::vector<FieldSpec> fields;
    for (int k = 1; k <= kIndexKeyColumns; ++k)
        fields.push_back({indexKeyColumn(k), DataType::Text, kNameSize});
    return fields;
}

DatabaseSpec makeNetPath() {
    return {"NETPATH.MDB", {{"NETPATH", {text("Path", kPathSize)}, {}}}};
}

// DBPATHS is indexed on PATHNAME without uniqueness; DBTAGS has no index and receives a single row
// from createJobSiteDatabase.
DatabaseSpec makeJobSites() {
    return {"DBPATHS.MDB",
            {{"DBPATHS",
              {text("PATHNAME", kJobSiteNameSize), text("PathText", kPathSize), longField("DBTAG")},
              {plain("DBPATHS", {"PATHNAME"})}},
             {"DBTAGS", {longField("DBTAG")}, {}}}};
}

DatabaseSpec makeNetwork() {
    DatabaseSpec layout{"VKTNET.MDB", {}};
    layout.tables.push_back({"USERLIST",
                           {longField("USERTAG"), text("UserName", kUserNameSize),
                            text("REMARKS", 40), yesNo("ADMIN")},
                           {primary("USERLIST", {"USERTAG"}), plain("USERNAME", {"UserName"})}});
    layout.tables.push_back(
        {"USERRIGHTS",
         {longField("USERTAG"), longField("UAITAG"), yesNo("ALLOWED"), longField("URTTAG")},
         {plain("USERRIGHTS", {"USERTAG", "UAITAG"}), plain("URTTAG", {"USERTAG", "URTTAG"})}});
    layout.tables.push_back({"URTEMPLATES",
                           {longField("URTTAG"), text("URTCODE", 8), text("URTNAME", 50)},
                           {primary("URTEMPLATES", {"URTTAG"}), plain("URTCODE", {"URTCODE"}),
                            plain("URTNAME", {"URTNAME"}), plain("URTTAG", {"URTTAG"})}});
    layout.tables.push_back({"URTITEMS",
                           {longField("URTTAG"), longField("UAITAG"), yesNo("ALLOWED")},
                           {plain("URTITEMS", {"URTTAG", "UAITAG"})}});
    // Two description orders: the search over every item seeks UAIDESC with a typed description
    // alone, the search within one module seeks UAIMODDESC with the module's code first.
    layout.tables.push_back(
        {"USERACCESSITEMS",
         accessItemFields(),
         {plain("USERACCESSITEMS", {"MODULEID", "UAICODE"}), plain("UAICODE", {"UAICODE"}),
          primary("UAITAG", {"UAITAG"}), plain("UAIDESC", {"Desc"}),
          plain("UAIMODDESC", {"MODULEID", "Desc"})}});
    layout.tables.push_back(modulesTable());
    layout.tables.push_back(
        {"NETTAGS", {longField("UAITAG"), longField("URTTAG"), longField("USERTAG")}, {}});
    layout.tables.push_back({"NETSETTINGS", {text("MODULEID", kModuleIdSize)}, {}});
    layout.tables.push_back(
        {"RECORDLOCKS",
         {longField("TAGNO"), text("TABLENAME", kNameSize), text("RLUSERNAME", kUserNameSize),
          text("RLTIMESTAMP", 30), longField("USERTAG"), longField("Session")},
         {plain("RECORDLOCKS", {"TABLENAME", "TAGNO"})}});
    return layout;
}

// The settings kept per job site; the copy between the two tables goes by field name, so both
// tables list the same fields.
std::vector<FieldSpec> userSettingFields() {
    // Both user tables take their fields from this one function, so a change here changes SETTINGS
    // and DBSETTINGS together.
    return {text("LASTJOBNO", 10), text("LASTSEARCH", 50), yesNo("SHOWPREVIEW"), date("LASTUSED")};
}

DatabaseSpec makeUser() {
    DatabaseSpec layout{"VKTUSER.MDB", {}};
    layout.tables.push_back({"SETTINGS", userSettingFields(), {}});
    // DBSETTINGS puts DBTAG in front, so each setting field sits one position later than in
    // SETTINGS (LASTJOBNO at 0 there, at 1 here); because the copy goes by name, the offset does
    // not matter.
    std::vector<FieldSpec> perSite{longField("DBTAG")};
    for (const FieldSpec& f : userSettingFields())
        perSite.push_back(f);
    layout.tables.push_back({"DBSETTINGS", perSite, {primary("DBSETTINGS", {"DBTAG"})}});
    return layout;
}

// NEWDEF and NEWINDEXES are keyed by DBNAME first, so rows for several databases share one table;
// OLDDEF and OLDINDEXES start at TNAME.
DatabaseSpec makeDefinition() {
    DatabaseSpec layout{"VKTDEF.MDB", {}};
    layout.tables.push_back(
        {"DATABASES",
         {text("DBNAME", kNameSize), text("ALTDBNAME", kNameSize), text("DBDESC", 100),
          text("FILLLOC", kPathSize), text("PATHCODE", 16), text("Modules", 26), yesNo("Optional")},
         {primary("DATABASES", {"DBNAME"})}});
    layout.tables.push_back(
        {"NEWDEF",
         {text("DBNAME", kNameSize), text("TNAME", kNameSize), text("FNAME", kNameSize),
          integerField("FSIZE"), integerField("FTYPE"), integerField("OPOS")},
         {plain("NEWDEF", {"DBNAME", "TNAME", "FNAME"})}});

    // The key text joins up to ten names of up to 64 characters each, more than a Text holds.
    std::vector<FieldSpec> newIndexes{text("DBNAME", kNameSize), text("TNAME", kNameSize),
                                      text("IName", kNameSize), memo("KEYSTRING")};
    std::vector<FieldSpec> oldIndexes{text("TNAME", kNameSize), text("IName", kNameSize),
                                      memo("KEYSTRING")};
    // Both index tables get the same ten IKEY columns after their own fields, so NEWINDEXES has 14
    // fields and OLDINDEXES has 13.
    for (const FieldSpec& f : indexRowKeyFields()) {
        newIndexes.push_back(f);
        oldIndexes.push_back(f);
    }
    layout.tables.push_back(
        {"NEWINDEXES", newIndexes, {plain("NEWINDEXES", {"DBNAME", "TNAME", "IName"})}});
    layout.tables.push_back({"OLDDEF",
                           {text("TNAME", kNameSize), text("FNAME", kNameSize),
                            integerField("FSIZE"), integerField("FTYPE"), integerField("OPOS")},
                           {plain("OLDDEF", {"TNAME", "FNAME"})}});
    layout.tables.push_back(
        {"OLDINDEXES", oldIndexes, {plain("OLDINDEXES", {"TNAME", "IName", "KEYSTRING"})}});
    // ACTIVITYLOG has no index, so its rows keep no key order.
    layout.tables.push_back(
        {"ACTIVITYLOG",
         {text("PATHNAME", kJobSiteNameSize), text("DBNAME", kNameSize),
          text("TABLENAME", kNameSize), text("INDEXNAME", kNameSize), text("FIELDNAME", kNameSize),
          text("Action", 100), text("FDATE", 10), text("PTIME", 16)},
         {}});
    // The copies carry the network lists between installations: same fields, and only the
    // indexes that their readers set.
    TableSpec modules = modulesTable();
    // Same name and key as in the network table, but neither primary nor unique, so the copy
    // accepts any rows the network list holds.
    modules.indexes = {plain("MODULES", {"MODULEID"})};
    layout.tables.push_back(modules);
    layout.tables.push_back({"USERACCESSITEMS",
                           accessItemFields(),
                           {plain("USERACCESSITEMS", {"MODULEID", "UAICODE"})}});
    return layout;
}

} // namespace

// The width 2 is a minimum, with zero fill: 1 gives IKEY01, 10 gives IKEY10, and 100 would give
// IKEY100.
QString indexKeyColumn(int position) {
    return QStringLiteral("IKEY%1").arg(position, 2, 10, QLatin1Char('0'));
}

const DatabaseSpec& netPathSchema() {
    static const DatabaseSpec layout = makeNetPath();
    return layout;
}

const DatabaseSpec& jobSiteSchema() {
    static const DatabaseSpec layout = makeJobSites();
    return layout;
}

const DatabaseSpec& networkSchema() {
    static const DatabaseSpec layout = makeNetwork();
    return layout;
}

const DatabaseSpec& userSchema() {
    static const DatabaseSpec layout = makeUser();
    return layout;
}

const DatabaseSpec& definitionSchema() {
    static const DatabaseSpec layout = makeDefinition();
    return layout;
}

} // namespace sample
