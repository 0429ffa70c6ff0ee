// The database definition update engine: the update run over the tagged job sites and the schema
// engine that brings each target database to the reference definition of the definition file.
//
// The run (ProcessTaggedItems) makes, for every tagged job site, two passes over DATABASES; for
// each database it resolves the target file, refuses what must not be touched, and calls
// UpdateDatabaseDefinition, which captures the target's current definition into OLDDEF and
// OLDINDEXES and then, in this order, adds missing tables and fields and converts types and sizes
// (UpdateTableDefs), removes what the reference lacks and creates and removes indexes
// (UpdateIndexDefs), and sets the field order (UpdateOPOS). Every decision and change is logged
// through AddActivityLog, the one writer of ACTIVITYLOG.
//
// Where each step is defined:
//   UpdateRun.cpp          the run, the DATABASES rows, the log, UpdateDatabaseDefinition
//   DefinitionCapture.cpp  captureDefinition, FillTableDef, FillIndexDef
//   TableUpdate.cpp        UpdateTableDefs, AddNewTable, ModifyTable
//   FieldRebuild.cpp       ConvertFieldType, ChangeFieldSize, the record-by-record change,
//                          DropTableIndexes, askDataLoss
//   FieldRebuildSql.cpp    the set-based change, askForLostValues (SQL functions: ConversionSql)
//   IndexUpdate.cpp        UpdateIndexDefs (removals, index creation and removal), UpdateOPOS
//
// Invariants:
//  1. A field's type or size change is one transaction on the target: either the field has the
//     new type or size with every value copied back and the table's indexes made again with their
//     flags, or it is exactly as before (values, indexes, no TEMPFIELD). A stop request or a "No"
//     only abandons the first pass; the copy back always runs to its end.
//  2. The definition file is attached to the target's connection while a target is open, and
//     every change of the target commits in one transaction with its log rows: a kill at any
//     point leaves each change with its log rows or neither. An index made again under its old
//     name keeps its primary and unique flags; a unique key the data no longer allows fails the
//     change, reported and logged.
//  3. Every name match between reference and captured rows disregards letter case.
//  4. Every trapped failure clears bolUpdateComplete, so no failure is logged as "Database Ok".
//  5. The engine never asks the window for anything but through RunHost and platform::messageBox;
//     bolRunning is cleared only by requestStop or the "No" of the data-loss question.
#pragma once

#include "KeptIndexes.h"
#include "ReferenceRows.h"
#include "RunHost.h"
#include "RunSettings.h"

#include "filedb/DatabaseTransaction.h"
#include "filedb/FileDb.h"
#include "filedb/ProgressWatch.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace dbupdate {

struct ConversionTally;
struct FieldChangeRule;

// The number of tag slots of the window: slots 0 to 50.
constexpr int kTagSlots = 51;

struct TagSlot {
    int tag = 0; // 0: a free slot
    QString pathName = QStringLiteral(" ");
    QString pathText = QStringLiteral(" ");
};

// The run state shared by the run and the schema engine.
struct RunState {
    bool bolRunning = false;        // cleared by a stop request; the run never clears it itself
    bool bolDatabaseOk = false;     // the current database may still be processed
    bool bolUpdateComplete = false; // the current database's update completed
    bool bolChangesMade = false;    // the engine changed the current database
    bool bolDevMachine = false;     // the development marker file exists
    bool bolOptional = false;       // the current database may be missing without a log row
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

    // A field's type or size change runs as set-based statements over the conversion rules
    // (ConversionSql); record by record, the rules applied one value at a time, it is the
    // reference those statements are checked against.
    void setRecordByRecord(bool on) { recordByRecord_ = on; }

    // The run (5.103).
    void ProcessTaggedItems();
    void CheckOBWPATH();
    void CheckNETPATH();
    void AddActivityLog(const QString& pathName, const QString& dbName, const QString& tableName,
                        const QString& indexName, const QString& fieldName, const QString& action);
    void UpdateDatabaseDefinition();

    // The capture.
    void FillTableDef();
    void FillIndexDef();

    // The schema engine.
    void UpdateTableDefs();
    void AddNewTable();
    void ModifyTable();
    void ConvertFieldType();
    void ChangeFieldSize();
    // Drops a table's indexes around one field's removal and makes again those whose keys remain.
    // A stop request while it runs leaves the field and the indexes as they were.
    void DropTableIndexes(const QString& table, const QString& field);
    void UpdateIndexDefs();
    void UpdateOPOS();

private:
    // One field re-created through TEMPFIELD: the shared steps of a type or size change.
    enum class FieldChange { Type, Size };
    void rebuildField(FieldChange change);
    // The change inside its transaction; true when abandoned (a "No" or a stop request).
    bool rebuildByRecord(const FieldChangeRule& rule, filedb::DataType newType,
                         bool allowZeroLength);
    bool rebuildBySql(const FieldChangeRule& rule, filedb::DataType newType, bool allowZeroLength);
    // The record-by-record first pass; true when abandoned.
    bool convertByRecord(const FieldChangeRule& rule);
    // The second pass, which never stops.
    void copyBackByRecord();
    // Both passes record by record: every record of the current table in stored order, with the
    // record counter showing, put in edit mode before `perRecord`, which ends the edit and
    // answers false to stop. Only the current field and TEMPFIELD are read. True when it stopped.
    bool editEachRecord(const std::function<bool(filedb::Recordset&)>& perRecord);
    bool askForLostValues(const FieldChangeRule& rule, const QString& table, const QString& field);
    std::int64_t showRowCount();
    // What SQLite's progress handler does: the counter moved, the window's events; true asks
    // to interrupt the statement.
    std::function<bool()> counterLook(const ConversionTally& tally, bool stoppable);
    void askDataLoss();
    void forgetIndexes(const QString& tableName, const std::vector<KeptIndex>& gone);
    // Drops the current table's indexes that the reference removes or gives other keys, inside
    // a field change's transaction: the index passes would take them away anyway, so their keys
    // must not refuse the change. Answers what they were; once the change is committed they are
    // forgotten as captured (forgetIndexes), and the creation pass makes the re-keyed ones with
    // the reference keys and, as far as the rows allow, their flags.
    std::vector<KeptIndex> dropIndexesTheReferenceChanges();
    KeptIndex flagsForNewIndex() const;
    void logIndexFailure();
    void attachDefinitionFile();
    void captureDefinition();
    // One change of the target and its log rows, committed together.
    template <class Change> void inOneTransaction(Change&& change);
    // The same for a change whose statements may run long over a large table (a field's removal,
    // a table's, an index build): the window's events are let in while they run, and a stop
    // request interrupts them and rolls the change back whole. True when it was stopped.
    template <class Change> bool stoppableInOneTransaction(Change&& change);
    void checkPathDatabase(const QString& fileName, const QString& tableName,
                           const QString& targetName, const QString& procedure);
    void processDatabaseRow();
    void log(const QString& action);
    void logOnTable(const QString& index, const QString& field, const QString& action);
    // Reports a trapped failure. One that says the target refuses to be written (locked by
    // another program, read-only) ends the database's update: every later step would only be
    // refused again.
    void reportFailure(const QString& procedure);
    bool targetUsable() const { return s_.bolRunning && !targetRefused_; }
    // The capture and the comparison share one transaction on the definition file, which a
    // database that needs no change also ends with its "Database Ok" row: one commit. The first
    // change of the target commits it first, since the change's own transaction writes the
    // definition file through the target's connection.
    void settleCapture();
    void yieldToEvents() {
        endDefinitionReads();
        host_.yieldToEvents();
    }
    // The comparison's reads of the definition file share one read transaction until the next
    // write, log row, failure or look at the window's events: each read on its own would take
    // and give up the file's lock. The target's connection writes the definition file too, and
    // could not commit while this connection holds its lock, so every write ends the reads first.
    void readDefinitionsTogether();
    void endDefinitionReads() { definitionReads_.reset(); }
    void setTableLabel(const QString& text);
    void openWorkTables();
    void closeWorkTables();
    // Drops what a run keeps of the definition file between databases.
    void forgetKeptWorkTables();
    void closeTarget();
    bool developmentFolder(const QString& folder) const;
    void takeRunClock();
    void removalPass();
    // Runs one step of the index passes; a failure is reported and logged, and the passes go on.
    template <class Step> void trapIndexFailure(Step&& step);
    void indexCreationPass();
    void createIndexFromRow();
    void indexRemovalPass();

    filedb::Database def_;
    RunSettings settings_;
    RunHost& host_;
    std::array<TagSlot, kTagSlots> slots_;
    RunState s_;

    // Recordsets on the definition file.
    filedb::Recordset rsDATABASES_, rsLog_, rsOLDDEF_, rsOLDINDEXES_;
    // The reference rows of the database being updated, read when its update begins.
    ReferenceRows newDef_, newIndexes_;
    // Within a run, OLDDEF and OLDINDEXES stay open from one database to the next and the
    // reference rows read for each database name are kept, while PRAGMA data_version of the
    // definition file's connection stays what it was when they were opened and read: any commit
    // of another connection (another program, or the target's connection writing the file
    // through the attach) moves it, and everything is opened, checked and read again. The run's
    // own writes on this connection touch neither reference table.
    bool keepWorkTables_ = false;
    std::optional<std::int64_t> workTablesVersion_;
    std::map<QString, std::pair<ReferenceRows, ReferenceRows>> keptReference_;
    // The target database being updated.
    filedb::Workspace wksTARGET_;
    filedb::Database dbTARGET_;

    // The schema engine's current item.
    QString currentTable_, currentField_, currentIndex_, currentKeys_, failureReason_;
    int referenceType_ = 0, referenceSize_ = 0, currentType_ = 0, currentSize_ = 0;
    filedb::TableDef currentTableDef_;
    bool bolWarnUnconvertible_ = true;
    bool bolDataMayBeLost_ = false;
    bool recordByRecord_ = false;
    // The unique index that the data no longer allowed, for the failure's log row.
    QString failedIndex_;
    // Indexes of this database dropped with a removed key field, by upper-cased "TABLE|INDEX":
    // made again from the reference, they keep their flags.
    std::map<QString, KeptIndex> setAside_;
    std::optional<filedb::ReadScope> definitionReads_;
    bool targetRefused_ = false;
    // Set by the run around one database's update: its capture transaction is still open for the
    // "Database Ok" row.
    bool holdCapture_ = false;
    // Declared after def_: rolled back before the definition file's connection goes.
    std::optional<filedb::DatabaseTransaction> captureTransaction_;
};

template <class Change> void DefinitionUpdate::inOneTransaction(Change&& change) {
    settleCapture();
    endDefinitionReads();
    filedb::Transaction transaction(wksTARGET_);
    change();
    transaction.commit();
}

template <class Change> bool DefinitionUpdate::stoppableInOneTransaction(Change&& change) {
    settleCapture();
    endDefinitionReads();
    filedb::Transaction transaction(wksTARGET_);
    {
        filedb::ProgressWatch watch(dbTARGET_, [this] {
            yieldToEvents();
            return !s_.bolRunning;
        });
        try {
            change();
        } catch (const filedb::DbError&) {
            if (watch.interrupted())
                return true; // rolled back with the transaction
            throw;
        }
    }
    transaction.commit();
    return false;
}

} // namespace dbupdate
