// The update run: the tagged job sites, the DATABASES rows and the targets they name.
#include "DefinitionUpdate.h"
#include "NameMatch.h"
#include "TargetUpdate.h"

#include "platform/MessageBoxes.h"
#include "platform/Paths.h"
#include "toolkit/DateTexts.h"
#include "toolkit/FieldValues.h"
#include "toolkit/FileLookup.h"
#include "toolkit/KeyedRecords.h"
#include "toolkit/TableNames.h"
#include "toolkit/Workspaces.h"

#include <QFileInfo>

namespace dbupdate {

using toolkit::zqDir;
using toolkit::zqHasText;
using toolkit::zqIsBlank;

namespace {

// A single space fills the table, index and field columns of job-site and database log rows, and
// blanks the now-processing labels.
const QString kBlank = QStringLiteral(" ");

// A DATABASES name must be a bare file name: no folder, no parent, no wildcard.
bool isBareName(const QString& name) {
    // "VKTUSER" passes, while "..\VKTUSER", "SUB/VKTUSER" and "VKT*" fail; an empty name fails
    // too, so such a row gets no target.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') &&
           !name.contains(QStringLiteral("..")) && !name.contains(u'*') && !name.contains(u'?');
}

} // namespace

// Without a clock in the settings the system clock is used; the run date and time are taken here
// and taken again when a run begins.
DefinitionUpdate::DefinitionUpdate(filedb::Database definitionFile, RunSettings settings,
                                   RunHost& host)
    : file_(std::move(definitionFile)), settings_(std::move(settings)), host_(host),
      work_(file_.database()), log_(file_, host_, s_) {
    if (!settings_.now)
        settings_.now = [] { return QDateTime::currentDateTime(); };
    takeRunClock();
}

// Tears down what a run may leave open: pending definition-file reads, the work tables, the
// DATABASES recordset and the activity log.
DefinitionUpdate::~DefinitionUpdate() {
    try {
        file_.endReads();
        work_.close();
        if (rsDATABASES_.isOpen())
            rsDATABASES_.close();
        log_.close();
    } catch (...) {
        // Nothing may leave a destructor, and there is no one left to report to; the handles'
        // own state closes the connections, and with them their locks, as it goes.
    }
}

void DefinitionUpdate::takeRunClock() {
    const QDateTime now = settings_.now();
    s_.runDate = toolkit::zqDateFormat(toolkit::systemDateText(now.date()));
    s_.runTime = runTimeText(now.time());
}

void DefinitionUpdate::reportFailure(const QString& procedure) {
    reportTrappedFailure(file_, s_, procedure);
}

// A log row with only the job site, the database and the action filled in.
void DefinitionUpdate::log(const QString& action) {
    AddActivityLog(s_.pathName, s_.dbName, kBlank, kBlank, kBlank, action);
}

// True when the marker file's bare name exists inside `folder`; with no marker name configured, or
// a blank folder, no folder counts as a development folder.
bool DefinitionUpdate::developmentFolder(const QString& folder) const {
    const QString markerName = QFileInfo(settings_.developmentMarkerFile).fileName();
    if (markerName.isEmpty() || zqIsBlank(folder))
        return false;
    return zqHasText(zqDir(platform::joinPath(platform::fromStoredPath(folder), markerName)));
}

void DefinitionUpdate::ProcessTaggedItems() {
    try {
        host_.runStarting();
        s_.bolRunning = true;
        s_.liveRow = 0;
        s_.bolDevMachine = zqHasText(zqDir(settings_.developmentMarkerFile));
        // The once-per-run guards of the local databases and VKTOBW start cleared for every run,
        // not for every job site.
        s_.onceVKTUSER = s_.onceVKTTIME = s_.onceWVDCOST = s_.onceVKTOBW = false;
        takeRunClock();
        // While this is set, UpdateDatabaseDefinition leaves the work tables open from one target
        // to the next; it is cleared on both the normal and the failure path.
        work_.keepAcrossDatabases(true);

        s_.accessRefused = false;
        // Opened before the rule is asked, so the refused path still has it to close with the
        // rest.
        rsDATABASES_ = file_.database().openRecordset(toolkit::tables::kDatabases);
        const bool allowed = runMayBegin();
        // When log_.empty() answers false, the run shows the message and processes nothing,
        // leaving the now-processing labels as they stand.
        if (allowed && !log_.empty()) {
            platform::messageBox(QStringLiteral("Cannot Empty Activity Log."),
                                 platform::BoxButtons::Ok, platform::BoxIcon::Exclamation,
                                 QStringLiteral("ERROR"));
        } else {
            // A refused run skips the job sites but still reaches the labels below, where the
            // cleared bolRunning shows STOPPED.
            if (allowed)
                processTaggedSites();
            host_.showNowProcessing(NowProcessing::Database, kBlank);
            host_.showNowProcessing(NowProcessing::Table, kBlank);
            if (s_.bolRunning) {
                host_.showNowProcessing(NowProcessing::JobSite, QStringLiteral("Finished"));
                host_.showNowProcessing(NowProcessing::Location,
                                        QStringLiteral("Database Definitions Have Been Updated."));
            } else {
                host_.showNowProcessing(NowProcessing::JobSite, QStringLiteral("STOPPED"));
                host_.showNowProcessing(
                    NowProcessing::Location,
                    QStringLiteral("WARNING: DATABASE DEFINITION UPDATE INCOMPLETE."));
            }
        }
        work_.keepAcrossDatabases(false);
        file_.endReads();
        work_.forget();
        rsDATABASES_.close();
        log_.close();
        // A refused run wrote no log: the list would show an earlier run's as this one's.
        if (!s_.accessRefused)
            host_.runEnded();
    } catch (...) {
        work_.keepAcrossDatabases(false);
        reportFailure(QStringLiteral("ProcessTaggedItems"));
    }
}

// A refusal or any failure of the check is reported under ProcessTaggedItems, and clearing
// bolRunning is what makes the end of the run show STOPPED.
bool DefinitionUpdate::runMayBegin() {
    // The window may have stood open since the rule let its user in: Begin asks it again, as the
    // user list stands now, before anything is emptied or written.
    try {
        settings_.right.check();
        return true;
    } catch (...) {
        reportFailure(QStringLiteral("ProcessTaggedItems"));
        s_.bolRunning = false;
        return false;
    }
}

void DefinitionUpdate::processTaggedSites() {
    // Slots are taken in slot order, which is the order the sites were tagged in, since tagging
    // fills the lowest free slot; free slots are passed over.
    for (const TagSlot& slot : slots_) {
        if (slot.tag == 0)
            continue;
        s_.pathName = slot.pathName;
        host_.showNowProcessing(NowProcessing::JobSite, slot.pathName);
        host_.showNowProcessing(NowProcessing::Location, slot.pathText);
        // Each job site gets two passes over DATABASES, each from the first row; the once guards
        // keep the local databases and VKTOBW from a second update, and a stop ends both passes.
        for (int pass = 0; pass < 2 && s_.bolRunning; ++pass) {
            // The rewind is skipped when the recordset has no rows at all.
            if (!(rsDATABASES_.bof() && rsDATABASES_.eof()))
                rsDATABASES_.moveFirst();
            while (toolkit::zqRecordMatches(rsDATABASES_)) {
                // Reset before every row because the local-database branch and the path databases
                // overwrite the folder for their own row.
                s_.folder = slot.pathText;
                processDatabaseRow();
                // The window's events run between rows, so a Stop command clears bolRunning and
                // ends the loop before the next row is moved to.
                yieldToEvents();
                if (!s_.bolRunning)
                    break;
                rsDATABASES_.moveNext();
            }
        }
        if (!s_.bolRunning)
            break;
    }
}

void DefinitionUpdate::processDatabaseRow() {
    s_.bolDatabaseOk = true;
    s_.strTargetFile.clear();
    s_.dbName = fieldText(rsDATABASES_, QStringLiteral("DBNAME")).toUpper();
    s_.pathCode = fieldText(rsDATABASES_, QStringLiteral("PATHCODE")).toUpper();
    s_.modules = toolkit::zqNullCheck(rsDATABASES_.fields(QStringLiteral("Modules"))).toString();
    const bool optional =
        toolkit::zqNullCheck(rsDATABASES_.fields(QStringLiteral("Optional"))).toBool();
    // A row is optional when flagged so or when its module list lacks this module: with moduleId
    // "D" and Modules "BC" it is optional, while module "A" makes every row required.
    s_.bolOptional = optional || !s_.modules.contains(settings_.moduleId);
    if (settings_.moduleId == QStringLiteral("A"))
        s_.bolOptional = false;
    host_.showNowProcessing(NowProcessing::Database, s_.dbName);

    // Guards: the local databases once per run, nothing of a development machine or folder.
    bool* once = nullptr;
    if (s_.dbName == QStringLiteral("VKTUSER"))
        once = &s_.onceVKTUSER;
    else if (s_.dbName == QStringLiteral("VKTTIME"))
        once = &s_.onceVKTTIME;
    else if (s_.dbName == QStringLiteral("WVDCOST"))
        once = &s_.onceWVDCOST;
    // On a development machine the local databases are never updated: the first row of each logs
    // once, and every later row is skipped silently.
    if (once && s_.bolDevMachine) {
        if (!*once) {
            log(QStringLiteral("Cannot Process. Development Database."));
            *once = true;
        }
        s_.bolDatabaseOk = false;
    } else if (once) {
        // Off such a machine the first row of a local database in the run is updated from the
        // local folder; every later row of it is skipped without a log row.
        if (!*once) {
            s_.folder = settings_.localFolder;
            *once = true;
        } else {
            s_.bolDatabaseOk = false;
        }
    } else if (s_.dbName == QStringLiteral("VKTOBW") && !s_.bolDevMachine) {
        if (!s_.onceVKTOBW)
            s_.onceVKTOBW = true;
        else
            s_.bolDatabaseOk = false;
    } else if (developmentFolder(s_.folder)) {
        log(QStringLiteral("Cannot Process. Development Databases."));
        s_.bolDatabaseOk = false;
    }

    if (s_.bolDatabaseOk) {
        const QString& code = s_.pathCode;
        const QString fileName = s_.dbName + QStringLiteral(".mdb");
        // The empty branch leaves the target empty, so the row is handled as a missing file below,
        // as is any path code not listed here.
        if (!isBareName(s_.dbName)) {
            // A name that leaves its folder names no target: handled as a missing file.
        } else if (code == QStringLiteral("DBPATHS")) {
            s_.strTargetFile = platform::joinPath(platform::fromStoredPath(s_.folder), fileName);
        } else if (code == QStringLiteral("VKTUSER") || code == QStringLiteral("VKTTIME") ||
                   code == QStringLiteral("WVDCOST")) {
            // The target is named by the path code, not by DBNAME: a row with PATHCODE "VKTTIME"
            // updates VKTTIME.mdb in the local folder.
            s_.strTargetFile =
                platform::joinPath(settings_.localFolder, code + QStringLiteral(".mdb"));
        } else if (code == QStringLiteral("DEFAULT")) {
            if (s_.bolDevMachine) {
                log(QStringLiteral("Cannot Process. Development Databases."));
                s_.bolDatabaseOk = false;
            } else {
                s_.strTargetFile = platform::joinPath(platform::currentFolder(), fileName);
            }
        } else if (code == QStringLiteral("OBWPATH")) {
            CheckOBWPATH();
        } else if (code == QStringLiteral("NETPATH")) {
            CheckNETPATH();
        }
    }

    // A required row whose file is missing logs it; an optional one is skipped silently.
    if (s_.bolDatabaseOk && (s_.strTargetFile.isEmpty() || zqIsBlank(zqDir(s_.strTargetFile)))) {
        if (!s_.bolOptional)
            log(QStringLiteral("Cannot Find Database."));
        s_.bolDatabaseOk = false;
    }
    if (!s_.bolDatabaseOk)
        return;

    // The file as it is spelt on disk: stored names and folders differ in letter case.
    const QString onDisk = platform::findIgnoringCase(s_.strTargetFile);
    if (!onDisk.isEmpty())
        s_.strTargetFile = onDisk;
    s_.bolChangesMade = false;
    s_.bolUpdateComplete = true;
    host_.showNowProcessing(NowProcessing::Database, s_.dbName);
    // Held so the capture is settled only here, after the row's ERROR or "Database Ok" log row is
    // written.
    holdCapture_ = true;
    UpdateDatabaseDefinition();
    holdCapture_ = false;
    if (!s_.bolUpdateComplete) {
        const QString error = QStringLiteral("ERROR ");
        AddActivityLog(s_.pathName, s_.dbName, error, error, error,
                       QStringLiteral("DATABASE DEFINITION UPDATE INCOMPLETE."));
    } else if (!s_.bolChangesMade) {
        log(QStringLiteral("Database Ok. No Changes Made."));
    }
    file_.settleCapture();
}

void DefinitionUpdate::CheckOBWPATH() {
    checkPathDatabase(QStringLiteral("OBWPATH.mdb"), toolkit::tables::kObwPath,
                      QStringLiteral("VKTOBW.MDB"), QStringLiteral("CheckOBWPATH"));
}

void DefinitionUpdate::CheckNETPATH() {
    checkPathDatabase(QStringLiteral("NETPATH.mdb"), toolkit::tables::kNetPath,
                      QStringLiteral("VKTNET.MDB"), QStringLiteral("CheckNETPATH"));
}

void DefinitionUpdate::checkPathDatabase(const QString& fileName, const QString& tableName,
                                         const QString& targetName, const QString& procedure) {
    try {
        // A missing path database skips the row without a log row.
        if (zqIsBlank(zqDir(platform::joinPath(platform::currentFolder(), fileName)))) {
            s_.bolDatabaseOk = false;
            return;
        }
        filedb::Workspace ws = toolkit::createWorkspace(QStringLiteral("wks") + tableName);
        filedb::Database db = ws.openDatabase(fileName);
        filedb::Recordset rs = db.openRecordset(tableName);
        // Only the first row's Path is read; an empty table is logged and skips the row.
        if (rs.bof() && rs.eof()) {
            log(tableName + QStringLiteral(" Database is Empty."));
            s_.bolDatabaseOk = false;
        } else {
            // Folders keep their letter case: upper-casing would name another folder here.
            s_.folder = fieldText(rs, QStringLiteral("Path"));
            host_.showNowProcessing(NowProcessing::Location, s_.folder);
            if (s_.bolDevMachine) {
                log(QStringLiteral("Cannot Process. Development Databases."));
                s_.bolDatabaseOk = false;
            } else {
                s_.strTargetFile =
                    platform::joinPath(platform::fromStoredPath(s_.folder), targetName);
            }
        }
        rs.close();
        db.close();
        ws.close();
    } catch (...) {
        // The failure is reported without touching bolDatabaseOk, so the missing-target check that
        // follows the path codes decides the row, leaving an empty target if the failure came
        // first.
        reportFailure(procedure);
    }
}

void DefinitionUpdate::AddActivityLog(const QString& pathName, const QString& dbName,
                                      const QString& tableName, const QString& indexName,
                                      const QString& fieldName, const QString& action) {
    log_.add({pathName, dbName, tableName, indexName, fieldName, action});
}

void DefinitionUpdate::UpdateDatabaseDefinition() {
    try {
        file_.endReads();
        work_.open(s_.dbName);
        // The TargetUpdate lives only in this scope: if update throws, its destructor closes the
        // target before the failure is reported.
        TargetUpdate target({file_, work_, log_, host_, s_, settings_.right, recordByRecord_},
                            s_.strTargetFile);
        target.update();
        target.close();
        file_.endReads();
        // During a run the work tables stay open across targets; called outside a run, they are
        // closed after each target.
        if (!work_.keptAcrossDatabases())
            work_.close();
        if (!holdCapture_)
            file_.settleCapture();
    } catch (...) {
        reportFailure(QStringLiteral("UpdateDatabaseDefinition"));
        // A failed target's capture is dropped, not settled.
        file_.dropCapture();
        try {
            // Kept in a try of its own so a failure while forgetting cannot escape after the first
            // failure has been reported.
            work_.forget();
        } catch (...) {
            // The failure is reported and logged above; one in closing adds nothing the user can
            // act on, and the handles left open go when the next target replaces them.
        }
    }
}

} // namespace dbupdate
