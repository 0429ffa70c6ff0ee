// The browse list set against the same pages read directly on SQLite.
//
// Run by hand (never in CI): build with -DQUORVANE_BENCH=ON and start
// bench/access/bench_access [rows] (1000000 unless given). Each operation is timed in three
// forms: "list" (the browse list over the data layer, as the modules window pages), "walk" (the
// list's own moves written directly on SQLite, one keyset LIMIT 1 query per move) and "page"
// (the same pages with one LIMIT query per page or walk). "Write" pages down and up (two PgDn,
// two PgUp) while another connection commits a change to a record far from the page before every
// key; the commit itself is not timed. The table at the end gives the ratios, the memory once the
// table is built, and the peak while the lists page.
#include "DirectList.h"
#include "ListTables.h"

#include "access/ModulesList.h"
#include "browse/BrowseList.h"
#include "filedb/FileDb.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

namespace benchaccess {

namespace {

long gRows = 1000000;
std::map<std::string, std::map<std::string, double>> gTimes; // operation → form → µs

// The modules list over the layer's file.
struct ListSession {
    explicit ListSession(const QString& path)
        : ws(filedb::DbEngine::createWorkspace(QStringLiteral("wksNET"), QStringLiteral("admin"),
                                               QString())),
          list(netaccess::modulesListConfig()) {
        list.open(ws.openDatabase(path));
        list.FillFirstPage();
    }
    ~ListSession() {
        list.close();
        ws.close();
    }
    filedb::Workspace ws;
    browse::BrowseList list;
};

enum class Op { Home, End, PageDown, PageUp, Write };

// The key of iteration i of the writer case: PgDn, PgDn, PgUp, PgUp, ...
bool writerPagesDown(long i) {
    return i % 4 < 2;
}

// Another program: commits one change to the file between two keys, untimed.
class OtherWriter {
public:
    explicit OtherWriter(const QString& path, bool layerFile)
        : db_(openConnection(path, false)),
          update_(prepare(db_.get(),
                          layerFile ? "UPDATE \"MODULES\" SET \"MODULENAME\" = ?1 "
                                      "WHERE \"__bm\" = (SELECT max(\"__bm\") FROM \"MODULES\")"
                                    : "UPDATE modules SET name = ?1 "
                                      "WHERE rk = (SELECT max(rk) FROM modules)")) {}
    void commit(benchmark::State& state) {
        state.PauseTiming();
        bindText(update_.get(), 1, QStringLiteral("Changed %1").arg(++count_));
        step(db_.get(), update_.get());
        sqlite3_reset(update_.get());
        state.ResumeTiming();
    }

private:
    Connection db_;
    Statement update_;
    long count_ = 0;
};

const char* nameOf(Op op) {
    switch (op) {
    case Op::Home:
        return "Home";
    case Op::End:
        return "End";
    case Op::PageDown:
        return "PgDn";
    case Op::PageUp:
        return "PgUp";
    case Op::Write:
        return "Write";
    }
    return "";
}

// PgDn walks forward from the first page and PgUp back from the last, far from either end.
void listForm(benchmark::State& state, Op op) {
    ListSession s(listTables(gRows).layerPath);
    if (op == Op::Write) {
        OtherWriter writer(listTables(gRows).layerPath, true);
        long i = 0;
        for (auto _ : state) {
            writer.commit(state);
            s.list.DispatchListKey(writerPagesDown(i++) ? 34 : 33, 0);
            benchmark::DoNotOptimize(s.list.caption(6, 1));
        }
        return;
    }
    if (op == Op::PageUp)
        s.list.NavigateList(35);
    const int code = op == Op::Home ? 36 : op == Op::End ? 35 : op == Op::PageDown ? 34 : 33;
    for (auto _ : state) {
        s.list.NavigateList(code);
        benchmark::DoNotOptimize(s.list.caption(6, 1));
    }
}

template <typename List> void directForm(benchmark::State& state, Op op) {
    Connection db = openConnection(listTables(gRows).directPath, false);
    List list(db.get());
    if (op == Op::PageUp)
        list.end();
    else
        list.home();
    if (op == Op::Write) {
        OtherWriter writer(listTables(gRows).directPath, false);
        long i = 0;
        for (auto _ : state) {
            writer.commit(state);
            if (writerPagesDown(i++))
                list.pageDown();
            else
                list.pageUp();
            benchmark::DoNotOptimize(list.page()[6][1]);
        }
        return;
    }
    for (auto _ : state) {
        switch (op) {
        case Op::Home:
            list.home();
            break;
        case Op::End:
            list.end();
            break;
        case Op::PageDown:
            list.pageDown();
            break;
        case Op::PageUp:
            list.pageUp();
            break;
        case Op::Write:
            break;
        }
        benchmark::DoNotOptimize(list.page()[6][1]);
    }
}

long gBuiltKiB = 0;

// A figure of /proc/self/status in KiB ("VmRSS:", "VmHWM:"), 0 where there is none.
long statusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    }
    return 0;
}

// Building a large table takes far more memory than paging it; the peak is counted again from
// here so that it shows what the lists take.
void restartPeakMemory() {
    gBuiltKiB = statusKiB("VmRSS:");
    std::ofstream("/proc/self/clear_refs") << "5";
}

class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const std::string name = run.run_name.function_name;
            const auto slash = name.find('/');
            gTimes[name.substr(0, slash)][name.substr(slash + 1)] =
                run.GetAdjustedRealTime(); // microseconds, the unit set below
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%ld rows\n%-6s %10s %10s %10s %12s %12s\n", gRows, "op", "list us",
                    "walk us", "page us", "list/walk", "list/page");
        for (const char* op : {"Home", "End", "PgDn", "PgUp", "Write"}) {
            auto& t = gTimes[op];
            std::printf("%-6s %10.1f %10.1f %10.1f %12.2f %12.2f\n", op, t["list"], t["walk"],
                        t["page"], t["list"] / t["walk"], t["list"] / t["page"]);
        }
        std::printf("memory after building the tables %ld KiB, peak while paging %ld KiB\n",
                    gBuiltKiB, statusKiB("VmHWM:"));
        std::fflush(stdout);
    }
};

} // namespace

} // namespace benchaccess

int main(int argc, char** argv) {
    using namespace benchaccess;
    benchmark::Initialize(&argc, argv);
    if (argc > 1)
        gRows = std::atol(argv[1]);
    listTables(gRows); // built before any timing
    restartPeakMemory();
    for (Op op : {Op::Home, Op::End, Op::PageDown, Op::PageUp, Op::Write}) {
        const std::string name = nameOf(op);
        benchmark::RegisterBenchmark((name + "/list").c_str(), listForm, op)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(20000);
        benchmark::RegisterBenchmark((name + "/walk").c_str(), directForm<DirectWalkList>, op)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(20000);
        benchmark::RegisterBenchmark((name + "/page").c_str(), directForm<DirectPageList>, op)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(20000);
    }
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
