/*
 * Manages the definition file's capture transaction and its shared read scope, and reports trapped
 * failures with the matching cleanup. Each path ends the reads before it commits, rolls back or
 * shows a box.
 */
#include "DefinitionFile.h"
#include "RunRight.h"

#include "toolkit/ErrorReports.h"
#include "toolkit/TrappedError.h"

namespace dbupdate {

void DefinitionFile::beginCapture() {
    // Any capture still open from the previous database is committed first, so captures never
    // nest.
    settleCapture();
    endReads();
    capture_.emplace(file_);
}

void DefinitionFile::settleCapture() {
    if (!capture_)
        return;
    endReads();
    capture_->commit();
    capture_.reset();
}

void DefinitionFile::readTogether() {
    if (!reads_)
        reads_.emplace(file_);
}

void reportTrappedFailure(DefinitionFile& file, RunState& state, const QString& procedure) {
    try {
        // Rethrows the exception so that a refusal can be told apart from other failures; a
        // RunRefused returns from inside its catch.
        throw;
    } catch (const RunRefused& refusal) {
        // What the capture read of the target is not kept either: the run writes nothing more.
        file.dropCapture();
        file.endReads();
        // The refusal box appears only for the run's first refusal; later refusals just keep the
        // run stopped.
        if (!state.accessRefused)
            reportRunRefused(refusal, QStringLiteral("frmDBUDDU ") + procedure);
        state.accessRefused = true;
        state.bolRunning = false;
        state.bolUpdateComplete = false;
        return;
    } catch (...) {
        // Any other failure: reported below.
    }
    const toolkit::TrappedError e = toolkit::currentError();
    try {
        // What was captured is kept by committing it. If that commit throws, the capture is rolled
        // back instead, and the original failure is still the one reported.
        file.settleCapture();
    } catch (...) {
        file.dropCapture();
    }
    file.endReads();
    toolkit::zqProcessError(QStringLiteral("frmDBUDDU ") + procedure, QString::number(e.number),
                            e.description);
    state.bolUpdateComplete = false;
}

} // namespace dbupdate
