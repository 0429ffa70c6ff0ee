// The state of an update run that its window reads and its steps share: whether it runs, what
// became of the database being updated, and where that database is.
#pragma once

#include <QString>

namespace dbupdate {

struct RunState {
    bool bolRunning = false;        // cleared by a stop request; the run never clears it itself
    bool bolDatabaseOk = false;     // the current database may still be processed
    bool bolUpdateComplete = false; // the current database's update completed
    bool bolChangesMade = false;    // the engine changed the current database
    bool bolDevMachine = false;     // the development marker file exists
    bool bolOptional = false;       // the current database may be missing without a log row
    bool accessRefused = false;     // the administrator rule refused the run: nothing more is
                                    // written, the log included
    bool onceVKTUSER = false, onceVKTTIME = false, onceWVDCOST = false, onceVKTOBW = false;
    QString pathName;      // current job site's PATHNAME
    QString folder;        // current folder (job site, local, or a path database's)
    QString dbName;        // DBNAME, trimmed and upper-cased
    QString pathCode;      // PATHCODE, trimmed and upper-cased
    QString modules;       // Modules as stored
    QString strTargetFile; // full path of the target file
    QString runDate;       // FDATE of every row of the run
    QString runTime;       // PTIME of every row of the run
    int liveRow = 0;       // the live-log row to write next; above 7: scroll first
};

} // namespace dbupdate
