// ACTIVITYLOG, the one record of an update run, and its live view in the window.
//
// A row commits with what it records: with the capture on the definition file's own connection
// while the capture is open; through the target's connection, which has the definition file
// attached, while a target is open and the capture is settled; on its own otherwise.
#pragma once

#include "DefinitionFile.h"
#include "RunHost.h"
#include "RunState.h"

#include "filedb/Recordset.h"

namespace dbupdate {

class ActivityLog {
public:
    ActivityLog(DefinitionFile& file, RunHost& host, RunState& state)
        : file_(file), host_(host), s_(state) {}

    // Empties the log for a new run; false when it cannot be emptied.
    bool empty();
    // Writes `row`, stamped with the run's date and time, and shows it in the live log.
    // `target` is the open target database whose change the row records, if any. Once the
    // administrator rule has refused the run, writes and shows nothing.
    void add(const LogEntry& row, const filedb::Database* target = nullptr);
    void close();

private:
    DefinitionFile& file_;
    RunHost& host_;
    RunState& s_;
    filedb::Recordset rsLog_;
};

} // namespace dbupdate
