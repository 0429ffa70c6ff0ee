// A field's type change (Text to Long on an indexed table) by the definition update against the
// same change written directly as SQL, how long a Cancel pressed in each step takes to be
// answered, and a whole run
// with nothing to change over 50 job sites of 5 databases against the same capture, comparison
// and log written directly.
//
// Run by hand: build with -DQUORVANE_BENCH=ON and start bench/dbupdate/bench_dbupdate
// ("--benchmark_filter=/100000" keeps to the smaller table). Both sides start from a copy of the
// same file, use the rollback journal with synchronous=FULL (the layer's settings), convert every
// value and build both indexes again in one transaction.
#include "SqliteDirect.h"

#include "sample/SampleFolder.h"
#include "sample/SchemaSpec.h"
#include "updateengine/DefinitionUpdate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <thread>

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
// of `rows` rows: for the type change, V a text holding a number; for the removal, V a Long
// already and a field OLD that the reference lacks (its removal drops the column, a rewrite of
// every row, and builds the table's two indexes again).
struct Folder {
    QTemporaryDir dir;
    QString pristine, target;
};

enum class Change { Type, Removal };

Folder& folderFor(long rows, Change change = Change::Type) {
    static std::map<std::pair<long, Change>, std::unique_ptr<Folder>> folders;
    auto& f = folders[{rows, change}];
    if (f)
        return *f;
    f = std::make_unique<Folder>();
    const QString site = f->dir.path();
    const sample::DatabaseSpec reference = tableSpec(DataType::Long, 0);
    sample::createDefinitionDatabase(
        site + "/VKTDEF.MDB", {{"JOBDB", "Job database", site, "DBPATHS", "W", false, &reference}});
    f->pristine = site + "/PRISTINE.MDB";
    f->target = site + "/JOBDB.MDB";
    sample::DatabaseSpec layout = tableSpec(DataType::Text, 12);
    if (change == Change::Removal) {
        layout = reference;
        layout.tables[0].fields.push_back({"OLD", DataType::Text, 12});
    }
    filedb::Database db = filedb::DbEngine::createDatabase(f->pristine);
    sample::createTables(db, layout);
    db.close();
    Connection c = openConnection(f->pristine, false);
    execute(c.get(), "BEGIN");
    Statement insert =
        prepare(c.get(), change == Change::Removal ? "INSERT INTO T(ID, V, OLD) VALUES (?1, ?2, ?1)"
                                                   : "INSERT INTO T(ID, V) VALUES (?1, ?2)");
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

// The window's Cancel as an administrator presses it: at a moment of the wall clock, seen by the
// engine only where it lets the window's events in (a yield), as the click would be.
class ClickHost : public dbupdate::RunHost {
public:
    void yieldToEvents() override {
        if (clicked.load() && engine && !stopped) {
            stopped = true;
            engine->requestStop();
        }
    }
    void showRecordCount(const QString& count) override {
        rowCount = count;
        if (step == Step::Fill)
            startClock();
    }
    void showRecordNumber(const QString& number) override {
        if (step == Step::IndexBuild && !rowCount.isEmpty() && number.trimmed() == rowCount)
            startClock();
    }
    enum class Step { None, Fill, IndexBuild, Removal };
    // Starts the clock of the press, once: `delay` after the step began.
    void startClock() {
        if (clock.joinable())
            return;
        clock = std::thread([this] {
            std::this_thread::sleep_for(delay);
            pressed = Clock::now();
            clicked.store(true);
        });
    }
    ~ClickHost() override {
        if (clock.joinable())
            clock.join();
    }
    dbupdate::DefinitionUpdate* engine = nullptr;
    Step step = Step::None;
    std::chrono::milliseconds delay{0};
    std::atomic<bool> clicked{false};
    bool stopped = false;
    QString rowCount;
    std::thread clock;
    Clock::time_point pressed;
};

// The update of the target as the run makes it for its DATABASES row.
void runUpdate(const Folder& f, ClickHost& host) {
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
    if (host.step == ClickHost::Step::Removal)
        host.startClock();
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
        ClickHost host; // never pressed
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

// From the press of Cancel to the update's return, the change under way rolled back, with the
// press at range(1) milliseconds into the step: the fill of the new table (a type change), the
// build of its indexes after the fill, and the removal of a field the reference lacks.
void cancelAnswered(benchmark::State& state, ClickHost::Step step) {
    const Folder& f = folderFor(state.range(0),
                                step == ClickHost::Step::Removal ? Change::Removal : Change::Type);
    for (auto _ : state) {
        freshTarget(f);
        ClickHost host;
        host.step = step;
        host.delay = std::chrono::milliseconds(state.range(1));
        runUpdate(f, host);
        const auto answered = Clock::now();
        if (!host.stopped) {
            state.SkipWithError("the update ended before the press was seen");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(answered - host.pressed).count());
    }
}

void cancelInTheFill(benchmark::State& state) {
    cancelAnswered(state, ClickHost::Step::Fill);
}

void cancelInTheIndexBuild(benchmark::State& state) {
    cancelAnswered(state, ClickHost::Step::IndexBuild);
}

void cancelInTheRemoval(benchmark::State& state) {
    cancelAnswered(state, ClickHost::Step::Removal);
}

// Nothing to change: a whole run over 50 tagged job sites whose 5 databases are each already as
// their reference describes them; the run makes two passes per job site, so 500 updates, each
// capturing, comparing and logging "Database Ok. No Changes Made.".
constexpr int kSites = 50, kDatabases = 5;

sample::DatabaseSpec siteSpec(const QString& file) {
    sample::DatabaseSpec layout{file, {}};
    for (int t = 1; t <= 5; ++t)
        layout.tables.push_back({QStringLiteral("TABLE%1").arg(t),
                                 {{"CODE", DataType::Text, 10},
                                  {"NAME", DataType::Text, 40},
                                  {"QTY", DataType::Long},
                                  {"PRICE", DataType::Currency},
                                  {"WHEN", DataType::Date},
                                  {"NOTE", DataType::Memo}},
                                 {{"CODE", {"CODE"}}, {"NAME", {"NAME", "CODE"}}}});
    return layout;
}

struct Sites {
    QTemporaryDir dir;
    std::vector<std::pair<QString, QString>> targets; // DBNAME, file
};

Sites& sites() {
    static std::unique_ptr<Sites> s;
    if (s)
        return *s;
    s = std::make_unique<Sites>();
    std::vector<sample::DatabaseSpec> specs;
    specs.reserve(kDatabases);
    std::vector<sample::DefinedDatabase> defined;
    for (int d = 1; d <= kDatabases; ++d)
        specs.push_back(siteSpec(QStringLiteral("DB%1.MDB").arg(d)));
    for (int d = 1; d <= kDatabases; ++d)
        defined.push_back({QStringLiteral("DB%1").arg(d), "Job database", s->dir.path(), "DBPATHS",
                           "W", false, &specs[d - 1]});
    sample::createDefinitionDatabase(s->dir.path() + "/VKTDEF.MDB", defined);
    for (int site = 1; site <= kSites; ++site) {
        const QString folder = s->dir.path() + QStringLiteral("/SITE%1").arg(site);
        QDir().mkpath(folder);
        for (int d = 1; d <= kDatabases; ++d) {
            const QString file = folder + QStringLiteral("/DB%1.MDB").arg(d);
            filedb::Database db = filedb::DbEngine::createDatabase(file);
            sample::createTables(db, specs[d - 1]);
            db.close();
            s->targets.push_back({QStringLiteral("DB%1").arg(d), file});
        }
    }
    return *s;
}

void engineNothingToChange(benchmark::State& state) {
    Sites& all = sites();
    QDir::setCurrent(all.dir.path());
    for (auto _ : state) {
        filedb::Workspace ws = filedb::DbEngine::createWorkspace("wksDEF", "admin", QString());
        filedb::Database def = ws.openDatabase("VKTDEF.MDB");
        dbupdate::RunSettings settings;
        settings.localFolder = all.dir.path() + "/local";
        dbupdate::RunHost host;
        dbupdate::DefinitionUpdate engine(def, settings, host);
        for (int site = 1; site <= kSites; ++site)
            engine.tagSlots()[site - 1] = {site, QStringLiteral("SITE%1").arg(site),
                                           all.dir.path() + QStringLiteral("/SITE%1").arg(site)};
        engine.ProcessTaggedItems();
        ws.close();
        Connection c = openConnection(all.dir.path() + "/VKTDEF.MDB", false);
        Statement check = prepare(c.get(), "SELECT count(*) FROM ACTIVITYLOG WHERE Action = "
                                           "'Database Ok. No Changes Made.'");
        step(c.get(), check.get());
        if (columnText(check.get(), 0) != QString::number(2 * kSites * kDatabases))
            state.SkipWithError("a database was changed or refused");
    }
}

void directReadDefinitions(benchmark::State& state) {
    Sites& all = sites();
    for (auto _ : state) {
        long items = 0;
        for (const auto& target : all.targets) {
            Connection c = openConnection(target.second, false);
            for (const char* sql :
                 {"SELECT t.name, f.name, f.type, f.size, f.ordinal FROM MSysQvTables t JOIN "
                  "MSysQvFields f ON f.table_id = t.id ORDER BY t.id, f.ordinal",
                  "SELECT t.name, i.name, i.is_primary, i.is_unique, x.field_name FROM "
                  "MSysQvTables t JOIN MSysQvIndexes i ON i.table_id = t.id JOIN "
                  "MSysQvIndexFields x ON x.index_id = i.id ORDER BY i.id, x.position"}) {
                Statement q = prepare(c.get(), sql);
                while (step(c.get(), q.get())) {
                    benchmark::DoNotOptimize(columnText(q.get(), 0) + columnText(q.get(), 1));
                    ++items;
                }
            }
        }
        benchmark::DoNotOptimize(items);
    }
}

// One database of the direct run: capture, comparison and log row in one commit.
void directUpdate(benchmark::State& state, const QString& file, const QString& definitionFile,
                  const QString& site, const QString& dbName) {
    Connection c = openConnection(file, false);
    execute(c.get(), "PRAGMA journal_mode = DELETE");
    execute(c.get(), "PRAGMA synchronous = FULL");
    Statement attach = prepare(c.get(), "ATTACH DATABASE ?1 AS qvdef");
    bindText(attach.get(), 1, definitionFile);
    step(c.get(), attach.get());
    execute(c.get(), "PRAGMA qvdef.synchronous = FULL");
    execute(c.get(), "BEGIN");
    execute(c.get(), "DELETE FROM qvdef.OLDDEF");
    execute(c.get(), "DELETE FROM qvdef.OLDINDEXES");
    execute(c.get(), "INSERT INTO qvdef.OLDDEF(TNAME, FNAME, FSIZE, FTYPE, OPOS) "
                     "SELECT trim(t.name), f.name, f.size, f.type, f.ordinal FROM "
                     "MSysQvTables t JOIN MSysQvFields f ON f.table_id = t.id "
                     "WHERE upper(substr(trim(t.name), 1, 4)) <> 'MSYS' ORDER BY t.id, f.ordinal");
    execute(c.get(), "INSERT INTO qvdef.OLDINDEXES(TNAME, IName, KEYSTRING, IKEY01, IKEY02, "
                     "IKEY03, IKEY04, IKEY05, IKEY06, IKEY07, IKEY08, IKEY09, IKEY10) "
                     "WITH k AS (SELECT index_id, field_name, row_number() OVER (PARTITION BY "
                     "index_id ORDER BY position) AS n FROM MSysQvIndexFields) "
                     "SELECT trim(t.name), trim(i.name), "
                     "coalesce((SELECT group_concat(field_name, '') FROM (SELECT field_name FROM "
                     "k WHERE k.index_id = i.id ORDER BY n)), ''), "
                     "coalesce(max(CASE n WHEN 1 THEN field_name END), printf('%20s', '')), "
                     "coalesce(max(CASE n WHEN 2 THEN field_name END), printf('%20s', '')), "
                     "coalesce(max(CASE n WHEN 3 THEN field_name END), printf('%20s', '')), "
                     "coalesce(max(CASE n WHEN 4 THEN field_name END), printf('%20s', '')), "
                     "coalesce(max(CASE n WHEN 5 THEN field_name END), printf('%20s', '')), "
                     "coalesce(max(CASE n WHEN 6 THEN field_name END), printf('%20s', '')), "
                     "coalesce(max(CASE n WHEN 7 THEN field_name END), printf('%20s', '')), "
                     "coalesce(max(CASE n WHEN 8 THEN field_name END), printf('%20s', '')), "
                     "coalesce(max(CASE n WHEN 9 THEN field_name END), printf('%20s', '')), "
                     "coalesce(max(CASE n WHEN 10 THEN field_name END), printf('%20s', '')) "
                     "FROM MSysQvTables t JOIN MSysQvIndexes i ON i.table_id = t.id "
                     "LEFT JOIN k ON k.index_id = i.id GROUP BY i.id ORDER BY t.id, i.id");
    // Every difference the update looks for: tables and fields missing, other type, size or
    // position, surplus; indexes missing, with other keys, surplus.
    Statement compare = prepare(
        c.get(),
        "SELECT (SELECT count(*) FROM qvdef.NEWDEF n WHERE n.DBNAME = ?1 AND NOT EXISTS "
        "(SELECT 1 FROM qvdef.OLDDEF o WHERE o.TNAME = n.TNAME COLLATE NOCASE AND o.FNAME = "
        "n.FNAME COLLATE NOCASE AND o.FTYPE = n.FTYPE AND o.FSIZE = n.FSIZE AND o.OPOS = "
        "n.OPOS)) + (SELECT count(*) FROM qvdef.OLDDEF o WHERE NOT EXISTS (SELECT 1 FROM "
        "qvdef.NEWDEF n WHERE n.DBNAME = ?1 AND n.TNAME = o.TNAME COLLATE NOCASE AND n.FNAME "
        "= o.FNAME COLLATE NOCASE)) + (SELECT count(*) FROM qvdef.NEWINDEXES n WHERE n.DBNAME = "
        "?1 AND NOT EXISTS (SELECT 1 FROM qvdef.OLDINDEXES o WHERE o.TNAME = n.TNAME COLLATE "
        "NOCASE AND o.IName = n.IName COLLATE NOCASE AND o.KEYSTRING = n.KEYSTRING COLLATE "
        "NOCASE)) + (SELECT count(*) FROM qvdef.OLDINDEXES o WHERE NOT EXISTS (SELECT 1 FROM "
        "qvdef.NEWINDEXES n WHERE n.DBNAME = ?1 AND n.TNAME = o.TNAME COLLATE NOCASE AND "
        "n.IName = o.IName COLLATE NOCASE))");
    bindText(compare.get(), 1, dbName);
    step(c.get(), compare.get());
    if (columnText(compare.get(), 0) != "0")
        state.SkipWithError("the direct comparison found a difference");
    Statement log = prepare(c.get(), "INSERT INTO qvdef.ACTIVITYLOG(PATHNAME, DBNAME, TABLENAME, "
                                     "INDEXNAME, FIELDNAME, Action, FDATE, PTIME) VALUES(?1, ?2, "
                                     "' ', ' ', ' ', 'Database Ok. No Changes Made.', "
                                     "'03/05/2026', '2:07:09 PM')");
    bindText(log.get(), 1, site);
    bindText(log.get(), 2, dbName);
    step(c.get(), log.get());
    execute(c.get(), "COMMIT");
}

// The same run written directly: the log emptied, then for each job site twice over its 5
// databases, per database one transaction over the target with the definition file attached:
// OLDDEF and OLDINDEXES emptied and filled from the catalogue, compared both ways with the
// database's NEWDEF and NEWINDEXES rows, and the log row written; rollback journal and
// synchronous = FULL on both files, as the data layer commits.
void directCaptureCompareLog(benchmark::State& state) {
    Sites& all = sites();
    const QString definitionFile = all.dir.path() + "/VKTDEF.MDB";
    for (auto _ : state) {
        {
            Connection def = openConnection(definitionFile, false);
            execute(def.get(), "PRAGMA journal_mode = DELETE");
            execute(def.get(), "PRAGMA synchronous = FULL");
            execute(def.get(), "DELETE FROM ACTIVITYLOG");
        }
        for (int site = 1; site <= kSites; ++site) {
            for (int pass = 0; pass < 2; ++pass) {
                for (int d = 1; d <= kDatabases; ++d) {
                    const QString dbName = QStringLiteral("DB%1").arg(d);
                    const QString file =
                        all.dir.path() + QStringLiteral("/SITE%1/DB%2.MDB").arg(site).arg(d);
                    directUpdate(state, file, definitionFile, QStringLiteral("SITE%1").arg(site),
                                 dbName);
                }
            }
        }
    }
    // The last capture holds the 6 fields and 2 indexes of each of the 5 tables, keys in order.
    Connection def = openConnection(definitionFile, false);
    Statement check =
        prepare(def.get(), "SELECT (SELECT count(*) FROM OLDDEF), (SELECT count(*) FROM "
                           "OLDINDEXES WHERE KEYSTRING = IKEY01 || IKEY02 OR IKEY02 = "
                           "printf('%20s', '') AND KEYSTRING = IKEY01), (SELECT count(*) FROM "
                           "ACTIVITYLOG)");
    step(def.get(), check.get());
    if (columnText(check.get(), 0) != "30" || columnText(check.get(), 1) != "10" ||
        columnText(check.get(), 2) != QString::number(2 * kSites * kDatabases))
        state.SkipWithError("the capture written directly is not the update's");
}

} // namespace

BENCHMARK(engineNothingToChange)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(directReadDefinitions)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(directCaptureCompareLog)->Unit(benchmark::kMillisecond)->Iterations(2);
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
// Presses spread over each step of a 1,000,000-row table (the steps take about a second).
BENCHMARK(cancelInTheFill)
    ->ArgsProduct({{1000000}, {0, 100, 300, 600}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);
BENCHMARK(cancelInTheIndexBuild)
    ->ArgsProduct({{1000000}, {0, 50, 150, 300, 500}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);
BENCHMARK(cancelInTheRemoval)
    ->ArgsProduct({{1000000}, {0, 150, 300, 500}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);

} // namespace bench

BENCHMARK_MAIN();
