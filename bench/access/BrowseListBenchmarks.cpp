// The browse list set against the same pages read directly on SQLite.
//
// Run by hand (never in CI): build with -DQUORVANE_BENCH=ON and start
// bench/access/bench_access [rows] (1000000 unless given). Each operation is timed in three
// forms: "list" (the browse list over the data layer, as the modules window pages), "walk" (the
// list's own moves written directly on SQLite, one keyset LIMIT 1 query per move) and "page"
// (the same pages with one LIMIT query per page or walk). The table at the end gives the ratios.
#include "DirectList.h"
#include "ListTables.h"

#include "access/BrowseList.h"
#include "access/ModulesList.h"
#include "filedb/FileDb.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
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
    netaccess::BrowseList list;
};

enum class Op { Home, End, PageDown, PageUp };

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
    }
    return "";
}

// PgDn walks forward from the first page and PgUp back from the last, far from either end.
void listForm(benchmark::State& state, Op op) {
    ListSession s(listTables(gRows).layerPath);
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
        }
        benchmark::DoNotOptimize(list.page()[6][1]);
    }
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
        for (const char* op : {"Home", "End", "PgDn", "PgUp"}) {
            auto& t = gTimes[op];
            std::printf("%-6s %10.1f %10.1f %10.1f %12.2f %12.2f\n", op, t["list"], t["walk"],
                        t["page"], t["list"] / t["walk"], t["list"] / t["page"]);
        }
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
    for (Op op : {Op::Home, Op::End, Op::PageDown, Op::PageUp}) {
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
