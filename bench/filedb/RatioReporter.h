// A console reporter that, after the usual table, prints for each operation and table size the
// time of the data-access layer divided by the time of the same work written directly on SQLite.
//
// Benchmarks are named "<operation>/<rows>/<form>", the form being "layer", "direct" (the
// hand-written cursor that obeys the layer's rule: no statement left stepping between moves) or
// "direct-scan" (one statement stepped through the whole table, for reference).
#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that a saved report reads cleanly.
    RatioReporter();

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    // Real time per iteration in milliseconds, by operation and rows, then by form.
    std::map<std::pair<std::string, long>, std::map<std::string, double>> times_;
};

} // namespace bench
