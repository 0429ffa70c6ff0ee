// The update of one target database: its definition captured into OLDDEF and OLDINDEXES, then, in
// this order, missing tables and fields added and types and sizes converted (UpdateTableDefs),
// what the reference lacks removed and indexes created and removed (UpdateIndexDefs), and the
// field order set (UpdateOPOS). The run (DefinitionUpdate) makes one for each target it resolves
// and hands it the definition file, the work tables, the log and the window.
//
// Where each step is defined:
//   TargetUpdate.cpp       opening and closing the target, update, the log rows, failures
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
//  2. The definition file is attached to the target's connection while the target is open, and
//     every change of the target commits in one transaction with its log rows: a kill at any
//     point leaves each change with its log rows or neither. An index made again under its old
//     name keeps its primary and unique flags; a unique key the data no longer allows fails the
//     change, reported and logged.
//  3. Every name match between reference and captured rows disregards letter case.
//  4. Every trapped failure clears bolUpdateComplete, so no failure is logged as "Database Ok".
//  5. The update never asks the window for anything but through RunHost and platform::messageBox;
//     it clears bolRunning only on the "No" of the data-loss question and on a refusal of the
//     administrator rule.
//  6. No change of the target is written unless the administrator rule let the logon user in
//     inside the change's own transaction: for the network database, whose USERLIST the rule
//     reads, in every change's; for any other target, in its first change's. A refusal rolls the
//     change back and stops the run.
#pragma once

#include "ActivityLog.h"
#include "DefinitionFile.h"
#include "FieldChange.h"
#include "KeptIndexes.h"
#include "RunHost.h"
#include "RunRight.h"
#include "RunState.h"
#include "WorkTables.h"

#include "filedb/FileDb.h"
#include "filedb/ProgressWatch.h"

#include <cstdint>
#include <functional>
#include <map>

namespace dbupdate {

struct ConversionTally;
struct FieldChangeRule;

class TargetUpdate {
public:
    // What the update of a target uses of the run that made it.
    struct Run {
        DefinitionFile& file;
        WorkTables& tables;
        ActivityLog& log;
        RunHost& host;
        RunState& state;
        // Who may change the target: asked inside the first change's transaction, and inside
        // every change's on the network database.
        const RunRight& right;
        // A field's type or size change runs as set-based statements over the conversion rules
        // (ConversionSql); record by record, the rules applied one value at a time, it is the
        // reference those statements are checked against.
        bool recordByRecord = false;
    };

    // Opens `targetFile` in a workspace of its own and attaches the definition file to it.
    TargetUpdate(const Run& run, const QString& targetFile);
    ~TargetUpdate();
    TargetUpdate(const TargetUpdate&) = delete;
    TargetUpdate& operator=(const TargetUpdate&) = delete;

    // The capture, then the steps as far as the capture is whole and the run goes on.
    void update();
    void close();

private:
    // The capture.
    void captureDefinition();
    void FillTableDef();
    void FillIndexDef();

    // Tables and fields.
    void UpdateTableDefs();
    void AddNewTable(const QString& table);
    void ModifyTable(const QString& table);
    void ConvertFieldType(const FieldChange& change);
    void ChangeFieldSize(const FieldChange& change);
    // One field re-created through TEMPFIELD: the shared steps of a type or size change.
    void rebuildField(const FieldChange& change);
    // The change inside its transaction; true when abandoned (a "No" or a stop request).
    bool rebuildByRecord(const FieldChange& change, const FieldChangeRule& rule,
                         bool allowZeroLength);
    bool rebuildBySql(const FieldChange& change, const FieldChangeRule& rule, bool allowZeroLength);
    // The record-by-record first pass; true when abandoned.
    bool convertByRecord(const FieldChange& change, const FieldChangeRule& rule);
    // The second pass, which never stops.
    void copyBackByRecord(const FieldChange& change);
    // Both passes record by record: every record of the table in stored order, with the record
    // counter showing, put in edit mode before `perRecord`, which ends the edit and answers false
    // to stop. Only the changed field and TEMPFIELD are read. True when it stopped.
    bool editEachRecord(const FieldChange& change,
                        const std::function<bool(filedb::Recordset&)>& perRecord);
    bool askForLostValues(const FieldChange& change, const FieldChangeRule& rule);
    void askDataLoss(const FieldChange& change);
    std::int64_t showRowCount(const QString& table);
    // What SQLite's progress handler does: the counter moved, the window's events; true asks
    // to interrupt the statement.
    std::function<bool()> counterLook(const ConversionTally& tally, bool stoppable);

    // Indexes.
    void UpdateIndexDefs();
    // Runs one step of the index passes; a failure is reported and logged, and the passes go on.
    template <class Step> void trapIndexFailure(Step&& step);
    void removalPass();
    // Drops a table's indexes around one field's removal and makes again those whose keys remain.
    // A stop request while it runs leaves the field and the indexes as they were.
    void DropTableIndexes(const QString& table, const QString& field);
    void indexCreationPass();
    void createIndexFromRow();
    void indexRemovalPass();
    // Drops the table's indexes that the reference removes or gives other keys, inside a field
    // change's transaction: the index passes would take them away anyway, so their keys must not
    // refuse the change. Answers what they were; once the change is committed they are forgotten
    // as captured (forgetIndexes), and the creation pass makes the re-keyed ones with the
    // reference keys and, as far as the rows allow, their flags.
    std::vector<KeptIndex> dropIndexesTheReferenceChanges(const QString& table);
    void forgetIndexes(const QString& table, const std::vector<KeptIndex>& gone);
    KeptIndex flagsForNewIndex(const QString& table, const QString& index) const;
    void logIndexFailure();
    void UpdateOPOS();

    // One change of the target and its log rows, committed together.
    template <class Change> void inOneTransaction(Change&& change);
    // The same for a change whose statements may run long over a large table (a field's removal,
    // a table's, an index build): the window's events are let in while they run, and a stop
    // request interrupts them and rolls the change back whole. True when it was stopped.
    template <class Change> bool stoppableInOneTransaction(Change&& change);
    void logOnTable(const QString& table, const QString& index, const QString& field,
                    const QString& action);
    // Reports a trapped failure. One that says the target refuses to be written (locked by
    // another program, read-only) ends the update: every later step would only be refused again.
    void reportFailure(const QString& procedure);
    bool targetUsable() const { return s_.bolRunning && !targetRefused_; }
    void yieldToEvents() {
        file_.endReads();
        host_.yieldToEvents();
    }
    void setTableLabel(const QString& text);
    // First in every transaction that changes the target (invariant 6); throws RunRefused.
    void checkWriteRight();

    DefinitionFile& file_;
    WorkTables& tables_;
    ActivityLog& log_;
    RunHost& host_;
    RunState& s_;
    const RunRight& right_;
    const bool recordByRecord_;

    filedb::Workspace wksTARGET_;
    filedb::Database dbTARGET_;
    bool targetRefused_ = false;
    bool networkTarget_ = false; // the target is the network database, which holds USERLIST
    bool rightChecked_ = false;  // the rule let the user in for this target
    // Indexes dropped with a removed key field, by upper-cased "TABLE|INDEX": made again from the
    // reference, they keep their flags.
    std::map<QString, KeptIndex> setAside_;
    // The unique index that the data no longer allowed, for the failure's log row.
    struct RefusedIndex {
        QString table;
        QString name;
    } failedIndex_;
    // Of the type or size change under way.
    bool bolWarnUnconvertible_ = true;
    bool bolDataMayBeLost_ = false;
};

template <class Change> void TargetUpdate::inOneTransaction(Change&& change) {
    file_.settleCapture();
    file_.endReads();
    filedb::Transaction transaction(wksTARGET_);
    checkWriteRight();
    change();
    transaction.commit();
}

template <class Change> bool TargetUpdate::stoppableInOneTransaction(Change&& change) {
    file_.settleCapture();
    file_.endReads();
    filedb::Transaction transaction(wksTARGET_);
    checkWriteRight();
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
