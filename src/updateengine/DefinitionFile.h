// The run's connection to the definition file, and the two ways it holds the file between
// statements.
//
// The capture of a target's definition and the comparison that reads it share one transaction,
// which a database that needs no change also ends with its "Database Ok" row: one commit. The
// first change of the target commits it first (settleCapture), since the change's own transaction
// writes the definition file through the target's connection.
//
// Between writes, the comparison's reads share one read scope (readTogether): each read on its
// own would take and give up the file's lock. The target's connection writes the definition file
// too, and could not commit while this connection holds its lock, so every write, log row,
// failure or look at the window's events ends the reads first (endReads).
#pragma once

#include "RunState.h"

#include "filedb/DatabaseTransaction.h"
#include "filedb/Workspace.h"

#include <optional>

namespace dbupdate {

class DefinitionFile {
public:
    explicit DefinitionFile(filedb::Database file) : file_(std::move(file)) {}

    filedb::Database& database() { return file_; }

    void beginCapture();
    bool capturing() const { return capture_.has_value(); }
    void settleCapture();
    // Rolls the capture back: it is made again for the next database.
    void dropCapture() { capture_.reset(); }

    void readTogether();
    void endReads() { reads_.reset(); }

private:
    filedb::Database file_;
    // Declared after the file: rolled back and ended before its connection goes.
    std::optional<filedb::DatabaseTransaction> capture_;
    std::optional<filedb::ReadScope> reads_;
};

// Reports the failure being handled: what was captured and compared so far stays, no lock is
// held while the box is up, and the database's update is no longer complete. A RunRefused is
// shown once for the run, drops the capture and stops the run. Call it only from inside a catch
// block.
void reportTrappedFailure(DefinitionFile& file, RunState& state, const QString& procedure);

} // namespace dbupdate
