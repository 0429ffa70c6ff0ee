// The database definition update: the run over the tagged job sites and the DATABASES rows, which
// resolves each target database and hands it to a TargetUpdate that brings it to the reference
// definition of the definition file.
//
// The run (ProcessTaggedItems) makes, for every tagged job site, two passes over DATABASES; for
// each database it resolves the target file, refuses what must not be touched, and calls
// UpdateDatabaseDefinition, which reads the database's work tables and updates the target
// (TargetUpdate.h). Every decision and change is logged through the ActivityLog, the one writer
// of ACTIVITYLOG.
//
// Where each part is defined:
//   UpdateRun.cpp          the run, the DATABASES rows, UpdateDatabaseDefinition
//   DefinitionFile.cpp     the capture's transaction and the shared reads of the definition file
//   WorkTables.cpp         the reference rows, OLDDEF and OLDINDEXES, kept through a run
//   ActivityLog.cpp        the log rows and the live log
//   TargetUpdate.h         the update of one target, step by step
//
// The run never asks the window for anything but through RunHost and platform::messageBox;
// bolRunning is cleared only by requestStop, the "No" of the data-loss question, or the
// administrator rule (RunRight.h), which Begin asks first and each target's writes ask again: a
// refusal ends the run as stopped, and nothing more is written, the log included.
#pragma once

#include "ActivityLog.h"
#include "DefinitionFile.h"
#include "RunHost.h"
#include "RunSettings.h"
#include "RunState.h"
#include "WorkTables.h"

#include "filedb/Recordset.h"

#include <array>

namespace dbupdate {

// The number of tag slots of the window: slots 0 to 50.
constexpr int kTagSlots = 51;

struct TagSlot {
    int tag = 0; // 0: a free slot
    QString pathName = QStringLiteral(" ");
    QString pathText = QStringLiteral(" ");
};

class DefinitionUpdate {
public:
    // `definitionFile` is VKTDEF.MDB, open in the window's workspace; it must be the file of
    // that name in the current folder, which the table emptying opens by its bare name.
    DefinitionUpdate(filedb::Database definitionFile, RunSettings settings, RunHost& host);
    ~DefinitionUpdate();
    DefinitionUpdate(const DefinitionUpdate&) = delete;
    DefinitionUpdate& operator=(const DefinitionUpdate&) = delete;

    std::array<TagSlot, kTagSlots>& tagSlots() { return slots_; }
    RunState& state() { return s_; }
    const RunState& state() const { return s_; }
    const RunSettings& settings() const { return settings_; }

    // The Cancel button: the run stops at its next test.
    void requestStop() { s_.bolRunning = false; }

    // Field changes record by record (TargetUpdate::Run::recordByRecord).
    void setRecordByRecord(bool on) { recordByRecord_ = on; }

    void ProcessTaggedItems();
    void CheckOBWPATH();
    void CheckNETPATH();
    void AddActivityLog(const QString& pathName, const QString& dbName, const QString& tableName,
                        const QString& indexName, const QString& fieldName, const QString& action);
    // The update of the target s_.strTargetFile, named s_.dbName in DATABASES.
    void UpdateDatabaseDefinition();

private:
    void checkPathDatabase(const QString& fileName, const QString& tableName,
                           const QString& targetName, const QString& procedure);
    // The administrator rule at Begin; false (its box shown, the run stopped) when it refuses.
    bool runMayBegin();
    // Two passes over DATABASES for each tagged job site.
    void processTaggedSites();
    void processDatabaseRow();
    void log(const QString& action);
    void reportFailure(const QString& procedure);
    void yieldToEvents() {
        file_.endReads();
        host_.yieldToEvents();
    }
    bool developmentFolder(const QString& folder) const;
    void takeRunClock();

    DefinitionFile file_;
    RunSettings settings_;
    RunHost& host_;
    std::array<TagSlot, kTagSlots> slots_;
    RunState s_;
    bool recordByRecord_ = false;

    filedb::Recordset rsDATABASES_;
    WorkTables work_;
    ActivityLog log_;
    // Set by the run around one database's update: its capture transaction is still open for the
    // "Database Ok" row.
    bool holdCapture_ = false;
};

} // namespace dbupdate
