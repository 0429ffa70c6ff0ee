/*
 * Installs, for the watch's lifetime, a SQLite progress handler and a between-statements look on
 * one connection. Both go through step(), which records whether the look asked to interrupt. The
 * destructor removes both. A watch that calls resume() takes both back after another watch on the
 * same connection has replaced them.
 */
#include "ProgressWatch.h"
#include "DbError.h"
#include "NativeConnection.h"

namespace filedb {

namespace {

// Virtual-machine steps between two looks: a few hundred rows of a fill or a rewrite.
constexpr int kProgressSteps = 8000;

} // namespace

ProgressWatch::ProgressWatch(const Database& db, std::function<bool()> look)
    : ProgressWatch(nativeConnection(db), std::move(look)) {}

ProgressWatch::ProgressWatch(detail::Connection& connection, std::function<bool()> look)
    : connection_(connection), look_(std::move(look)) {
    resume();
}

ProgressWatch::~ProgressWatch() {
    sqlite3_progress_handler(connection_.handle(), 0, nullptr, nullptr);
    connection_.setLookBetweenStatements({});
}

void ProgressWatch::resume() {
    sqlite3_progress_handler(connection_.handle(), kProgressSteps, &ProgressWatch::step, this);
    // Between statements no SQLite statement is running that could fail, so a requested interrupt
    // is raised here as an Engine DbError instead.
    connection_.setLookBetweenStatements([this] {
        if (step(this) != 0)
            throw DbError(ErrorCode::Engine, QStringLiteral("The operation was interrupted."));
    });
}

int ProgressWatch::step(void* self) {
    auto* watch = static_cast<ProgressWatch*>(self);
    try {
        watch->interrupted_ = watch->look_();
    } catch (...) {
        watch->interrupted_ = true; // nothing may unwind through SQLite
    }
    // A nonzero return makes SQLite abort the running statement with an interrupt error.
    return watch->interrupted_ ? 1 : 0;
}

} // namespace filedb
