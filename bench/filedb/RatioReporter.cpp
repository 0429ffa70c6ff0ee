/*
 * Extends the console reporter so that, after its usual table, it prints a table of ratios.
 * ReportRuns first passes the runs on to the console. It then splits each successful iteration
 * run's function name on '/' into operation, rows and form, and files the real time in
 * milliseconds under times_. Finalize prints one line for each (operation, rows) pair that has
 * both "layer" and "direct" times. When a "direct-scan" time exists, it adds a second ratio
 * against that time.
 */
#include "RatioReporter.h"

#include <cstdio>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace bench {

namespace {

// Converts a time in the run's unit to milliseconds; for example, 2,500,000 ns gives 2.5. An
// unlisted unit returns the time unchanged.
double toMilliseconds(double time, benchmark::TimeUnit unit) {
    switch (unit) {
    case benchmark::kNanosecond:
        return time / 1e6;
    case benchmark::kMicrosecond:
        return time / 1e3;
    case benchmark::kMillisecond:
        return time;
    case benchmark::kSecond:
        return time * 1e3;
    }
    return time;
}

} // namespace

RatioReporter::RatioReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Aggregate rows such as mean or median and failed runs are skipped, so only raw iteration
        // times are filed.
        if (run.error_occurred || run.run_type != Run::RT_Iteration)
            continue;
        std::vector<std::string> parts;
        std::stringstream name(run.run_name.function_name);
        for (std::string part; std::getline(name, part, '/');)
            parts.push_back(part);
        // Names without exactly three parts stay out of the ratio table; std::stol throws if the
        // middle part is not a number.
        if (parts.size() != 3)
            continue;
        // A second run with the same name replaces the earlier time.
        times_[{parts[0], std::stol(parts[1])}][parts[2]] =
            toMilliseconds(run.GetAdjustedRealTime(), run.time_unit);
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\n%-14s %9s %12s %12s %8s %14s %8s\n", "operation", "rows", "layer ms",
                "direct ms", "ratio", "one-stmt ms", "ratio");
    for (const auto& [key, forms] : times_) {
        const auto layer = forms.find("layer");
        const auto direct = forms.find("direct");
        if (layer == forms.end() || direct == forms.end())
            continue;
        std::printf("%-14s %9ld %12.2f %12.2f %8.2f", key.first.c_str(), key.second, layer->second,
                    direct->second, layer->second / direct->second);
        const auto scan = forms.find("direct-scan");
        if (scan != forms.end())
            std::printf(" %14.2f %8.2f", scan->second, layer->second / scan->second);
        std::printf("\n");
    }
    std::fflush(stdout);
}

} // namespace bench
