/*
 * Keeps one process-wide list of caught layer errors, each as number and description, emptied by
 * startCaughtErrors and read through caughtErrors.
 */
#include "CaughtErrors.h"

#include "FuzzTargets.h"

namespace fuzz {

namespace {

// A function-local static, created on first use.
QStringList& record() {
    static QStringList errors;
    return errors;
}

} // namespace

const QStringList& caughtErrors() {
    return record();
}

void startCaughtErrors() {
    record().clear();
}

void noteCaught(const filedb::DbError& error) {
    record() << QString::number(error.number()) + u' ' + error.description();
}

} // namespace fuzz
