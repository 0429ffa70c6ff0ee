/*
 * A shared optional holds the fixed time; printClockNow falls back to the system clock while it is
 * empty.
 */
#include "toolkit/PrintClock.h"

namespace toolkit {
namespace {
std::optional<QDateTime>& fixedTime() {
    static std::optional<QDateTime> fixed;
    return fixed;
}
} // namespace

QDateTime printClockNow() {
    return fixedTime().value_or(QDateTime::currentDateTime());
}

// Keeping the replaced value lets nested overrides unwind in reverse order.
PrintClockOverride::PrintClockOverride(const QDateTime& fixed) : previous_(fixedTime()) {
    fixedTime() = fixed;
}

PrintClockOverride::~PrintClockOverride() {
    fixedTime() = previous_;
}

} // namespace toolkit
