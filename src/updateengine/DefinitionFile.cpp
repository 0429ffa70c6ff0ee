#include "DefinitionFile.h"

#include "toolkit/ErrorReports.h"
#include "toolkit/TrappedError.h"

namespace dbupdate {

void DefinitionFile::beginCapture() {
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
    const toolkit::TrappedError e = toolkit::currentError();
    try {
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
