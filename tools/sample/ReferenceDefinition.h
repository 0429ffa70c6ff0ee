// The rows of the definition file that describe the suite's databases: DATABASES, and the
// reference definition NEWDEF and NEWINDEXES.
//
// The reference rows are written from a schema description exactly as a definition refresh
// records a reference copy built from that description: table and field names upper-cased in
// NEWDEF, table and index names as stored in NEWINDEXES, sizes as the engine reports them,
// ordinal positions as created, key names joined without separator in KEYSTRING and one by one
// in IKEY01 to IKEY10 (20 blanks where the index has no such key). A definition update of a file
// built from the same description therefore finds nothing to change.
#pragma once

#include "SchemaSpec.h"

#include <QString>
#include <vector>

namespace filedb {
class Database;
}

namespace sample {

// One DATABASES row and the schema that its reference rows describe.
struct DefinedDatabase {
    QString dbName;       // DBNAME: file name without extension
    QString description;  // DBDESC
    QString fillLocation; // FILLLOC: folder of the reference copy
    QString pathCode;     // PATHCODE: where the update finds the target
    QString modules;      // Modules: letters of the suite programs that require it
    bool optional = false;
    const DatabaseSpec* schema = nullptr;
};

// Adds the DATABASES row of each database and its NEWDEF and NEWINDEXES rows.
void writeDefinedDatabases(filedb::Database& definitionFile,
                           const std::vector<DefinedDatabase>& databases);

// Adds the NEWDEF and NEWINDEXES rows that describe `schema` under `dbName`.
void writeReferenceDefinition(filedb::Database& definitionFile, const QString& dbName,
                              const DatabaseSpec& schema);

} // namespace sample
