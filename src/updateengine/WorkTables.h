// The definition file's tables that one database's update works from: the reference rows of
// NEWDEF and NEWINDEXES for the database's name, and OLDDEF and OLDINDEXES, where its capture is
// written and compared.
//
// Within a run, OLDDEF and OLDINDEXES stay open from one database to the next and the reference
// rows read for each database name are kept, while PRAGMA data_version of the definition file's
// connection stays what it was when they were opened and read: any commit of another connection
// (another program, or the target's connection writing the file through the attach) moves it,
// and everything is opened, checked and read again. The run's own writes on this connection
// touch neither reference table.
#pragma once

#include "ReferenceRows.h"

#include "filedb/Recordset.h"
#include "filedb/Workspace.h"

#include <cstdint>
#include <map>
#include <optional>

namespace dbupdate {

class WorkTables {
public:
    explicit WorkTables(filedb::Database file) : file_(std::move(file)) {}

    // Kept from one database to the next for the length of a run, or read for each database.
    void keepAcrossDatabases(bool keep) { keep_ = keep; }
    bool keptAcrossDatabases() const { return keep_; }

    // Opens the tables for the database `dbName` and reads its reference rows.
    void open(const QString& dbName);
    // Opens and checks OLDDEF and OLDINDEXES again when another connection committed to the
    // file since they were opened: it may have changed their definitions.
    void reopenIfChanged();
    void close();
    // Drops what a run keeps between databases.
    void forget();

    filedb::Recordset oldDef, oldIndexes;
    ReferenceRows newDef, newIndexes;

private:
    filedb::Database file_;
    bool keep_ = false;
    std::optional<std::int64_t> version_;
    std::map<QString, std::pair<ReferenceRows, ReferenceRows>> keptReference_;
};

} // namespace dbupdate
