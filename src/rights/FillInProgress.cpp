/*
 * Tracks running template fills in one process-wide multiset of database path and user pairs. Each
 * object adds its pair when built and removes one copy when destroyed. running asks whether any
 * copy is present.
 */
#include "rights/FillInProgress.h"

#include <set>
#include <utility>

namespace rights {

namespace {

using FillKey = std::pair<QString, std::int32_t>;

std::multiset<FillKey>& runningFills() {
    // The set is a function-local static, built on first use.
    static std::multiset<FillKey> fills;
    return fills;
}

} // namespace

FillInProgress::FillInProgress(QString databasePath, std::int32_t user)
    : databasePath_(std::move(databasePath)), user_(user) {
    runningFills().insert({databasePath_, user_});
}

FillInProgress::~FillInProgress() {
    auto& fills = runningFills();
    // Erasing through the iterator removes a single entry, so a second fill of the same pair stays
    // marked; the constructor's insert guarantees find succeeds.
    fills.erase(fills.find({databasePath_, user_}));
}

bool FillInProgress::running(const QString& databasePath, std::int32_t user) {
    return runningFills().count({databasePath, user}) > 0;
}

QString FillInProgress::refusalText() {
    return QStringLiteral("The Rights of this User are Being Filled from a URT in Another "
                          "Window.\nTry Again when that Fill has Ended.");
}

} // namespace rights
