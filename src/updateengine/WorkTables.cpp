/*
 * Keeps, for one database name at a time, the two sets of reference rows and the two open OLD
 * recordsets of the definition file, tied to the committed file version they were taken at. `open`
 * compares that version first and drops everything on a change, then takes the rows from the kept
 * map or reads them from the file, and opens whichever OLD recordset is closed. `reopenIfChanged`
 * reopens the recordsets after a commit, `close` shuts them, and `forget` also clears the kept
 * rows and the version.
 */
#include "WorkTables.h"

#include "toolkit/TableNames.h"

namespace dbupdate {

void WorkTables::open(const QString& dbName) {
    const filedb::ReadScope together(file_);
    const std::int64_t version = file_.fileVersion().committed;
    // An unset `version_` (first call, or after `forget`) also compares unequal, so `forget` runs
    // then too; it closes the OLD recordsets, and the two checks below open them again.
    if (version != version_)
        forget();
    version_ = version;
    if (const auto kept = keptReference_.find(dbName); kept != keptReference_.end()) {
        newDef = kept->second.first;
        newIndexes = kept->second.second;
    } else {
        for (const auto& [table, rows] : {std::pair{toolkit::tables::kNewDef, &newDef},
                                          std::pair{toolkit::tables::kNewIndexes, &newIndexes}}) {
            filedb::Recordset reference = file_.openRecordset(table);
            rows->read(reference, table, dbName);
            reference.close();
        }
        // Without keeping, every `open` reads both tables again, even for a name seen before.
        if (keep_)
            keptReference_[dbName] = {newDef, newIndexes};
    }
    if (!oldDef.isOpen())
        oldDef = file_.openRecordset(toolkit::tables::kOldDef);
    if (!oldIndexes.isOpen())
        oldIndexes = file_.openRecordset(toolkit::tables::kOldIndexes);
}

void WorkTables::reopenIfChanged() {
    if (file_.fileVersion().committed == version_)
        return;
    for (const auto& [rs, table] : {std::pair{&oldDef, toolkit::tables::kOldDef},
                                    std::pair{&oldIndexes, toolkit::tables::kOldIndexes}}) {
        rs->close();
        *rs = file_.openRecordset(table);
    }
    version_ = file_.fileVersion().committed;
    // Kept rows were read at the older version, so none of them are reused.
    keptReference_.clear();
}

void WorkTables::close() {
    for (filedb::Recordset* rs : {&oldDef, &oldIndexes}) {
        if (rs->isOpen())
            rs->close();
    }
}

void WorkTables::forget() {
    close();
    keptReference_.clear();
    version_.reset();
}

} // namespace dbupdate
