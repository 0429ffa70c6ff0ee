// Opening and closing a target, the order of its steps, its log rows and its failures.
#include "TargetUpdate.h"

#include "filedb/SqlStatement.h"
#include "toolkit/TrappedError.h"
#include "toolkit/Workspaces.h"

namespace dbupdate {

namespace {

bool refusesWrites(int errorNumber) {
    using filedb::ErrorCode;
    for (const ErrorCode code :
         {ErrorCode::FileLocked, ErrorCode::CouldNotUpdateLocked, ErrorCode::ReadOnly}) {
        if (errorNumber == static_cast<int>(code))
            return true;
    }
    return false;
}

} // namespace

TargetUpdate::TargetUpdate(const Run& run, const QString& targetFile)
    : file_(run.file), tables_(run.tables), log_(run.log), host_(run.host), s_(run.state),
      right_(run.right), recordByRecord_(run.recordByRecord) {
    wksTARGET_ = toolkit::createWorkspace(QStringLiteral("wksTARGET"));
    dbTARGET_ = wksTARGET_.openDatabase(targetFile);
    filedb::SqlStatement attach(dbTARGET_, QStringLiteral("ATTACH DATABASE ?1 AS qvdef"));
    attach.bindText(1, file_.database().name());
    attach.run();
    networkTarget_ = right_.isNetworkDatabase(targetFile);
}

TargetUpdate::~TargetUpdate() {
    try {
        close();
    } catch (...) {
        // Nothing may leave a destructor; the failure that is unwinding is the one to report, and
        // the handles' own state closes the connection, and with it its locks, as it goes.
    }
}

void TargetUpdate::close() {
    if (dbTARGET_.isOpen())
        dbTARGET_.close();
    if (wksTARGET_.isOpen())
        wksTARGET_.close();
}

void TargetUpdate::update() {
    captureDefinition();
    // A partial capture would make the engine add what exists and drop what it missed.
    if (!s_.bolDatabaseOk || !s_.bolUpdateComplete)
        return;
    // A stop changes nothing more: every change before it left the table whole, its indexes made
    // again in the change's own transaction.
    UpdateTableDefs();
    if (targetUsable())
        UpdateIndexDefs();
    if (targetUsable())
        UpdateOPOS();
}

void TargetUpdate::logOnTable(const QString& table, const QString& index, const QString& field,
                              const QString& action) {
    log_.add({s_.pathName, s_.dbName, table, index, field, action}, &dbTARGET_);
}

void TargetUpdate::reportFailure(const QString& procedure) {
    if (dbTARGET_.isOpen() && refusesWrites(toolkit::currentError().number))
        targetRefused_ = true;
    reportTrappedFailure(file_, s_, procedure);
}

void TargetUpdate::checkWriteRight() {
    if (s_.accessRefused)
        throw RunRefused{}; // refused already, and shown: nothing more is written
    if (networkTarget_) {
        right_.checkThrough(dbTARGET_);
    } else if (!rightChecked_) {
        right_.check();
        rightChecked_ = true;
    }
}

void TargetUpdate::setTableLabel(const QString& text) {
    host_.showNowProcessing(NowProcessing::Table, text);
}

} // namespace dbupdate
