// The definition refresh: rebuilds the reference definition (NEWDEF, NEWINDEXES) of the
// definition file from reference copies of the suite's databases, then replaces the definition
// file's copies of the network module and access-item lists (MODULES, USERACCESSITEMS).
//
// The first stage empties NEWDEF and NEWINDEXES and records, for each DATABASES row in index
// order, the reference copy FILLLOC/(ALTDBNAME or DBNAME).MDB under the row's DBNAME. It yields
// after each row, so a stop request takes effect between databases. The second stage, the
// network lists, always follows the first (also a stopped or skipped one) unless the first
// failed, and neither yields nor stops.
//
// Invariants (each change of the definition file is one transaction on it):
//  1. NEWDEF and NEWINDEXES are emptied together or not at all.
//  2. A database is recorded whole or not at all: a failure while reading its reference copy
//     leaves no row of it. A database without reference rows (copy not found, not reached after
//     a stop, failed) is one that the update run leaves as it is.
//  3. The copies of MODULES and USERACCESSITEMS are emptied and refilled together; any failure
//     or refusal leaves both as they were.
//  4. The network database is only read; the definition file is the one in the current folder.
//  5. Nothing is written unless the administrator rule (RunRight.h) lets the logon user in:
//     asked at Begin and again inside each transaction on the definition file. A refusal shows
//     its box and ends the refresh; the transaction it met rolls back.
#pragma once

#include "RunRight.h"

#include "filedb/FileDb.h"

#include <QString>
#include <optional>

namespace dbupdate {

// The value labels of the refresh window.
enum class RefreshLabel { DatabaseName, DatabaseDescription, Table, Field, Index };

// What the refresh asks of the window that drives it.
class RefreshHost {
public:
    virtual ~RefreshHost() = default;
    // A label's new text, to be repainted at once.
    virtual void showLabel(RefreshLabel, const QString&) {}
    // Lets pending events run (a Cancel click among them).
    virtual void yieldToEvents() {}
};

class DefinitionRefresh {
public:
    // `networkFolder` finds the network database through zqNetPath; `right` says who may refresh
    // (by default nobody is asked).
    DefinitionRefresh(QString networkFolder, RefreshHost& host, RunRight right = {});
    ~DefinitionRefresh();
    DefinitionRefresh(const DefinitionRefresh&) = delete;
    DefinitionRefresh& operator=(const DefinitionRefresh&) = delete;

    bool bolRunning = false; // set by the caller before the refresh; cleared by a stop request

    // The Cancel button: the first stage stops after the database being recorded.
    void requestStop() { bolRunning = false; }

    // The whole refresh, both parts. Failures are reported and end the refresh.
    void RefreshDefinitions();

    // Append the rows of one reference database under the current DBNAME. They trap nothing.
    void RecordFieldDefinitions(filedb::Database& reference, filedb::Recordset& newDef);
    void RecordIndexDefinitions(filedb::Database& reference, filedb::Recordset& newIndexes);

    // The current DATABASES row's DBNAME (trimmed, upper-cased): the key of the rows recorded.
    QString strDBNAME;

private:
    bool emptyReferenceDefinition();
    void recordDatabases();
    void recordDatabase(const QString& referencePath);
    void copyNetworkLists();
    // Empties one copy inside `transaction`, beginning it when it is not yet.
    bool emptyCopy(std::optional<filedb::Transaction>& transaction, const QString& table,
                   const QString& refusal);
    void closeAll();

    QString networkFolder_;
    RefreshHost& host_;
    RunRight right_;
    filedb::Workspace wksDBU_, wksTARGET_, wksNET_;
    filedb::Database dbDEF_, dbTARGET_, dbNET_;
    filedb::Recordset rsDATABASES_, rsNEWDEF_, rsNEWINDEXES_;
};

} // namespace dbupdate
