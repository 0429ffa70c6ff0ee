// The data-access layer in one include.
//
// Transactions and scopes: which to use when
//
// - Transaction (Transaction.h): a window's related writes on a workspace, all stored or none.
//   It takes the write lock of every database of the workspace at once (and of those opened while
//   it lasts), so no other program writes any of them until it ends. Hold it for the writes
//   alone: a window asks its questions before it begins and shows a failure after it has rolled
//   back. Transactions on one workspace do not nest: a second one is refused.
// - DatabaseTransaction (DatabaseTransaction.h): SQL writes through one database's connection
//   (SqlStatement) that must lock only that file. Deferred: the lock is taken by its first
//   statement. Begin it outside any workspace transaction or read scope on that database: it
//   cannot begin inside either.
// - ReadScope (Workspace.h): several reads of one user action that should see one state of a
//   database and take its lock once. No other program can commit while it lasts, so hold none
//   across an event loop or a message box, and end it before a transaction begins on the same
//   database, which cannot begin inside it. Scopes nest; one inside a transaction takes no lock
//   of its own.
// - A single recordset update or delete needs none of these: the layer makes each one atomic.
//
// The layer's own, in Sqlite.h, are not for callers: WriteTogether takes the write lock up front
// for one recordset write, so what the write checks and what it writes see one state of the file;
// ReadTogether is the read scope on a bare connection, for the layer's reads (the catalogue) that
// have no Database handle; Savepoint makes one change of definitions (SQLite's schema with the
// catalogue's rows) atomic, and nests inside any transaction.
#pragma once

#include "DataType.h"
#include "DatabaseTransaction.h"
#include "DbError.h"
#include "LockWait.h"
#include "Recordset.h"
#include "Schema.h"
#include "TextLength.h"
#include "Transaction.h"
#include "Value.h"
#include "Workspace.h"
