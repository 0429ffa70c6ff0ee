// A field's type change (Text to Long on an indexed table) by the definition update against the
// same change written directly as SQL, and how long a Cancel takes to be answered.
//
// Run by hand: build with -DQUORVANE_BENCH=ON and start bench/dbupdate/bench_dbupdate
// ("--benchmark_filter=/100000" keeps to the smaller table). Both sides start from a copy of the
// same file, use the rollback journal with synchronous=FULL (the layer's settings), convert every
// value and build both indexes again in one transaction.
#include "SqliteDirect.h"

#include "dbupdate/DefinitionUpdate.h"
#include "sample/SampleFolder.h"
#include "sample/SchemaSpec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>

namespace bench {
namespace {

using filedb::DataType;
using Clock = std::chrono::steady_clock;

sample::DatabaseSpec tableSpec(DataType type, int size) {
    return {"JOBDB.MDB",
            {{"T",
              {{"ID", DataType::Long}, {"V", type, size}},
              {{"ID", {"ID"}}, {"BYV", {"V", "ID"}}}}}};
}

// A working folder with the definition file (the reference has V as Long) and a pristine target
// of `rows` rows whose V is a text holding a number.
struct Folder {
    QTemporaryDir dir;
    QString pristine, target;
};

Folder& folderFor(long rows) {
    static std::map<long, std::unique_ptr<Folder>> folders;
    auto& f = folders[rows];
    if (f)
        return *f;
    f = std::make_unique<Folder>();
    const QString site = f->dir.path();
    const sample::DatabaseSpec reference = tableSpec(DataType::Long, 0);
    sample::createDefinitionDatabase(
        site + "/VKTDEF.MDB", {{"JOBDB", "Job database", site, "DBPATHS", "W", false, &reference}});
    f->pristine = site + "/PRISTINE.MDB";
    f->target = site + "/JOBDB.MDB";
    filedb::Database db = filedb::DbEngine::createDatabase(f->pristine);
    sample::createTables(db, tableSpec(DataType::Text, 12));
    db.close();
    Connection c = openConnection(f->pristine, false);
    execute(c.get(), "BEGIN");
    Statement insert = prepare(c.get(), "INSERT INTO T(ID, V) VALUES (?1, ?2)");
    for (long i = 1; i <= rows; ++i) {
        sqlite3_bind_int64(insert.get(), 1, i);
        bindText(insert.get(), 2, QString::number((i * 7919) % 1000003));
        step(c.get(), insert.get());
        sqlite3_reset(insert.get());
    }
    execute(c.get(), "COMMIT");
    return *f;
}

void freshTarget(const Folder& f) {
    QFile::remove(f.target);
    QFile::copy(f.pristine, f.target);
}

class StopHost : public dbupdate::RunHost {
public:
    void yieldToEvents() override {
        if (++yields == stopAtYield && engine) {
            stopAsked = Clock::now();
            engine->requestStop();
        }
    }
    dbupdate::DefinitionUpdate* engine = nullptr;
    int yields = 0;
    int stopAtYield = -1;
    Clock::time_point stopAsked;
};

// The update of the target as the run makes it for its DATABASES row.
void runUpdate(const Folder& f, StopHost& host) {
    QDir::setCurrent(f.dir.path());
    filedb::Workspace ws = filedb::DbEngine::createWorkspace("wksDEF", "admin", QString());
    filedb::Database def = ws.openDatabase("VKTDEF.MDB");
    dbupdate::RunSettings settings;
    settings.localFolder = f.dir.path() + "/local";
    dbupdate::DefinitionUpdate engine(def, settings, host);
    host.engine = &engine;
    dbupdate::RunState& s = engine.state();
    s.pathName = "SITE";
    s.dbName = "JOBDB";
    s.strTargetFile = f.target;
    s.bolRunning = s.bolDatabaseOk = s.bolUpdateComplete = true;
    engine.UpdateDatabaseDefinition();
    host.engine = nullptr;
    ws.close();
}

void engineTypeChange(benchmark::State& state) {
    const Folder& f = folderFor(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        freshTarget(f);
        state.ResumeTiming();
        StopHost host;
        runUpdate(f, host);
    }
}

void directTypeChange(benchmark::State& state) {
    const Folder& f = folderFor(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        freshTarget(f);
        state.ResumeTiming();
        Connection c = openConnection(f.target, false);
        execute(c.get(), "PRAGMA journal_mode = DELETE");
        execute(c.get(), "PRAGMA synchronous = FULL");
        execute(c.get(), "BEGIN");
        execute(c.get(), "CREATE TABLE T_NEW (__bm INTEGER PRIMARY KEY AUTOINCREMENT, ID INTEGER, "
                         "V INTEGER)");
        execute(c.get(), "INSERT INTO T_NEW SELECT __bm, ID, CAST(V AS INTEGER) FROM T");
        execute(c.get(), "DROP TABLE T");
        execute(c.get(), "ALTER TABLE T_NEW RENAME TO T");
        execute(c.get(), "CREATE UNIQUE INDEX T_ID ON T(ID)");
        execute(c.get(), "CREATE INDEX T_BYV ON T(V, ID)");
        execute(c.get(), "COMMIT");
    }
}

// From the Cancel to the engine's return, the change rolled back.
void cancelAnswered(benchmark::State& state) {
    const Folder& f = folderFor(state.range(0));
    for (auto _ : state) {
        freshTarget(f);
        StopHost host;
        host.stopAtYield = 20;
        runUpdate(f, host);
        const auto answered = Clock::now();
        if (host.yields < host.stopAtYield)
            state.SkipWithError("the change ended before the Cancel");
        state.SetIterationTime(std::chrono::duration<double>(answered - host.stopAsked).count());
    }
}

} // namespace

BENCHMARK(engineTypeChange)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(directTypeChange)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(cancelAnswered)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

} // namespace bench

BENCHMARK_MAIN();
