// The schemas of the suite's files as this program uses them.
//
// Field names, index names and index keys are the ones the windows open and seek by name; text
// sizes are at least the entry widths of the boxes that type them. Where the windows leave a
// choice open (sizes without an entry box, keys of indexes used only for recovery, which
// indexes are primary), the choice is made here once so that every file and the reference
// definition agree.
#pragma once

#include "SchemaSpec.h"

namespace sample {

// The location file NETPATH.MDB: table NETPATH, field Path.
const DatabaseSpec& netPathSchema();

// The job-site file DBPATHS.MDB: tables DBPATHS and DBTAGS.
const DatabaseSpec& jobSiteSchema();

// The network database VKTNET.MDB.
const DatabaseSpec& networkSchema();

// The local user database VKTUSER.MDB: tables SETTINGS and DBSETTINGS.
const DatabaseSpec& userSchema();

// The definition file VKTDEF.MDB.
const DatabaseSpec& definitionSchema();

// Key-name fields of the reference and captured index rows (IKEY01 to IKEY10).
constexpr int kIndexKeyColumns = 10;
QString indexKeyColumn(int position); // 1-based: "IKEY01" ... "IKEY10"

} // namespace sample
