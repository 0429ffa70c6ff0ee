// The clock that stamps the date and time into the band of every report page.
//
// Reports read the system clock. A test fixes the time for as long as a PrintClockOverride
// lives, so that band texts can be compared exactly; overrides nest and undo in reverse order.
#pragma once

#include <QDateTime>
#include <optional>

namespace toolkit {

QDateTime printClockNow();

class PrintClockOverride {
public:
    explicit PrintClockOverride(const QDateTime& fixed);
    ~PrintClockOverride();
    PrintClockOverride(const PrintClockOverride&) = delete;
    PrintClockOverride& operator=(const PrintClockOverride&) = delete;

private:
    std::optional<QDateTime> previous_;
};

} // namespace toolkit
