// The data-access layer set against the same work written directly on SQLite's C API.
//
// Run by hand (never in CI): build with -DQUORVANE_BENCH=ON and start bench/filedb/bench_filedb.
// Both forms read every field of each record they reach into the values the program holds
// (texts as QString), and both keep no statement stepping between two moves. The one-statement
// scan shows what that rule costs. "--benchmark_filter=/100000/" keeps to the smaller tables.
#include "BenchTables.h"
#include "DirectSqlite.h"
#include "RatioReporter.h"

#include "filedb/FileDb.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bench {

namespace {

// A workspace, its database and a table recordset on BENCH, open for one benchmark run.
struct LayerSession {
    explicit LayerSession(const QString& path)
        : ws(filedb::DbEngine::createWorkspace(QStringLiteral("wksBENCH"), QStringLiteral("admin"),
                                               QString())),
          db(ws.openDatabase(path)), rs(db.openRecordset(QStringLiteral("BENCH"))) {}
    ~LayerSession() { ws.close(); }

    filedb::Workspace ws;
    filedb::Database db;
    filedb::Recordset rs;
};

// Every field by name, as windows and reports read a record: a Field, then its value.
Row readLayerRow(const filedb::Recordset& rs) {
    Row row;
    row.key = rs.fields(QStringLiteral("KEY")).value().toString();
    row.num = rs.fields(QStringLiteral("NUM")).value().toLong();
    row.note = rs.fields(QStringLiteral("NOTE")).value().toString();
    row.amount = rs.fields(QStringLiteral("AMOUNT")).value().toDouble();
    return row;
}

void countRows(benchmark::State& state, long perIteration) {
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(perIteration),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}

// Move next through the whole table in index order, every field read by name at each record:
// inside one read scope (one user action: one read transaction with one look at the change
// counter), or outside any, as reports, the list update, the fill and the refresh read between
// their yields. Each query reads eight records ahead.
void layerWalk(benchmark::State& state, long rows, bool inOneScope) {
    LayerSession s(benchTables(rows).layerPath);
    s.rs.setIndex(QStringLiteral("KEY"));
    long seen = 0;
    for (auto _ : state) {
        std::optional<filedb::ReadScope> scope;
        if (inOneScope)
            scope.emplace(s.db);
        seen = 0;
        s.rs.moveFirst();
        while (!s.rs.eof()) {
            benchmark::DoNotOptimize(readLayerRow(s.rs));
            ++seen;
            s.rs.moveNext();
        }
    }
    if (seen < rows)
        state.SkipWithError("the scan missed rows");
    countRows(state, seen);
}

void layerMoveNext(benchmark::State& state, long rows) {
    layerWalk(state, rows, true);
}

void layerMoveNextUnscoped(benchmark::State& state, long rows) {
    layerWalk(state, rows, false);
}

// The same read-ahead written directly: in one read transaction with one look at the change
// counter, or with each query a read of its own.
void directWalk(benchmark::State& state, long rows, bool inOneTransaction) {
    Connection db = openConnection(benchTables(rows).directPath, false);
    Statement first = prepare(db.get(), direct::kFirst);
    Statement next = prepare(db.get(), direct::kNextAhead);
    Statement version = prepare(db.get(), direct::kDataVersion);
    long seen = 0;
    std::vector<Row> ahead;
    for (auto _ : state) {
        if (inOneTransaction) {
            execute(db.get(), "BEGIN");
            step(db.get(), version.get());
            benchmark::DoNotOptimize(sqlite3_column_int64(version.get(), 0));
            sqlite3_reset(version.get());
        }
        seen = 0;
        Row row;
        bool onRecord = step(db.get(), first.get());
        if (onRecord)
            row = readRow(first.get());
        sqlite3_reset(first.get());
        size_t served = 0;
        ahead.clear();
        while (onRecord) {
            benchmark::DoNotOptimize(row);
            ++seen;
            if (served == ahead.size()) {
                ahead.clear();
                served = 0;
                bindText(next.get(), 1, row.key);
                sqlite3_bind_int64(next.get(), 2, row.rowKey);
                while (step(db.get(), next.get()))
                    ahead.push_back(readRow(next.get()));
                sqlite3_reset(next.get());
            }
            onRecord = served < ahead.size();
            if (onRecord)
                row = ahead[served++];
        }
        if (inOneTransaction)
            execute(db.get(), "COMMIT");
    }
    if (seen < rows)
        state.SkipWithError("the scan missed rows");
    countRows(state, seen);
}

void directMoveNext(benchmark::State& state, long rows) {
    directWalk(state, rows, true);
}

void directMoveNextUnscoped(benchmark::State& state, long rows) {
    directWalk(state, rows, false);
}

void directScan(benchmark::State& state, long rows) {
    Connection db = openConnection(benchTables(rows).directPath, false);
    Statement scan = prepare(db.get(), direct::kScan);
    long seen = 0;
    for (auto _ : state) {
        seen = 0;
        while (step(db.get(), scan.get())) {
            benchmark::DoNotOptimize(readRow(scan.get()));
            ++seen;
        }
        sqlite3_reset(scan.get());
    }
    if (seen < rows)
        state.SkipWithError("the scan missed rows");
    countRows(state, seen);
}

// Seek "=" on random keys that exist.

void layerSeek(benchmark::State& state, long rows) {
    const BenchTables& t = benchTables(rows);
    LayerSession s(t.layerPath);
    s.rs.setIndex(QStringLiteral("KEY"));
    for (auto _ : state) {
        for (const QString& key : t.seekKeys) {
            s.rs.seek(QStringLiteral("="), {filedb::Value(key)});
            if (s.rs.noMatch()) {
                state.SkipWithError("a key was not found");
                return;
            }
            benchmark::DoNotOptimize(readLayerRow(s.rs));
        }
    }
    countRows(state, static_cast<long>(t.seekKeys.size()));
}

void directSeek(benchmark::State& state, long rows) {
    const BenchTables& t = benchTables(rows);
    Connection db = openConnection(t.directPath, false);
    Statement seek = prepare(db.get(), direct::kSeekEqual);
    for (auto _ : state) {
        for (const QString& key : t.seekKeys) {
            bindText(seek.get(), 1, key);
            if (!step(db.get(), seek.get())) {
                state.SkipWithError("a key was not found");
                return;
            }
            benchmark::DoNotOptimize(readRow(seek.get()));
            sqlite3_reset(seek.get());
        }
    }
    countRows(state, static_cast<long>(t.seekKeys.size()));
}

// Edit and update one field of random records, found by bookmark, in one transaction.

void layerEdit(benchmark::State& state, long rows) {
    const BenchTables& t = benchTables(rows);
    LayerSession s(t.layerPath);
    int value = 0;
    for (auto _ : state) {
        s.ws.beginTrans();
        for (const QString& bookmark : t.editBookmarks) {
            s.rs.setBookmark(bookmark);
            s.rs.edit();
            s.rs.setCollect(QStringLiteral("NUM"), ++value);
            s.rs.update();
        }
        s.ws.commitTrans();
    }
    countRows(state, static_cast<long>(t.editBookmarks.size()));
}

void directEdit(benchmark::State& state, long rows) {
    const BenchTables& t = benchTables(rows);
    Connection db = openConnection(t.directPath, false);
    Statement position = prepare(db.get(), direct::kByRowKey);
    Statement update = prepare(db.get(), direct::kUpdateNum);
    int value = 0;
    for (auto _ : state) {
        execute(db.get(), "BEGIN");
        for (sqlite3_int64 rowKey : t.editRowKeys) {
            // Positioning loads the record, as a cursor does before an edit.
            sqlite3_bind_int64(position.get(), 1, rowKey);
            if (!step(db.get(), position.get())) {
                state.SkipWithError("a row was not found");
                return;
            }
            benchmark::DoNotOptimize(readRow(position.get()));
            sqlite3_reset(position.get());
            sqlite3_bind_int(update.get(), 1, ++value);
            sqlite3_bind_int64(update.get(), 2, rowKey);
            step(db.get(), update.get());
            sqlite3_reset(update.get());
        }
        execute(db.get(), "COMMIT");
    }
    countRows(state, static_cast<long>(t.editRowKeys.size()));
}

// Add kBatch rows in one transaction. The tables grow; these run last for each size.

std::vector<QString> newKeys(long iteration) {
    std::vector<QString> keys;
    for (int i = 0; i < kBatch; ++i)
        keys.push_back(QStringLiteral("N%1-%2").arg(iteration).arg(i, 5, 10, QLatin1Char('0')));
    return keys;
}

void layerAdd(benchmark::State& state, long rows) {
    LayerSession s(benchTables(rows).layerPath);
    long iteration = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<QString> keys = newKeys(++iteration);
        state.ResumeTiming();
        s.ws.beginTrans();
        for (int i = 0; i < kBatch; ++i) {
            s.rs.addNew();
            s.rs.setCollect(QStringLiteral("KEY"), keys[i]);
            s.rs.setCollect(QStringLiteral("NUM"), i);
            s.rs.setCollect(QStringLiteral("NOTE"), QStringLiteral("Added"));
            s.rs.setCollect(QStringLiteral("AMOUNT"), i * 0.5);
            s.rs.update();
        }
        s.ws.commitTrans();
    }
    countRows(state, kBatch);
}

void directAdd(benchmark::State& state, long rows) {
    Connection db = openConnection(benchTables(rows).directPath, false);
    Statement insert = prepare(db.get(), direct::kInsert);
    long iteration = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<QString> keys = newKeys(++iteration);
        state.ResumeTiming();
        execute(db.get(), "BEGIN");
        for (int i = 0; i < kBatch; ++i) {
            bindText(insert.get(), 1, keys[i]);
            sqlite3_bind_int(insert.get(), 2, i);
            bindText(insert.get(), 3, QStringLiteral("Added"));
            sqlite3_bind_double(insert.get(), 4, i * 0.5);
            step(db.get(), insert.get());
            sqlite3_reset(insert.get());
        }
        execute(db.get(), "COMMIT");
    }
    countRows(state, kBatch);
}

using BenchFunction = void (*)(benchmark::State&, long);

benchmark::internal::Benchmark* add(const char* operation, long rows, const char* form,
                                    BenchFunction function) {
    const std::string name = std::string(operation) + '/' + std::to_string(rows) + '/' + form;
    return benchmark::RegisterBenchmark(name.c_str(), function, rows)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

// Each run may throw from the layer or SQLite; report it as the run's error.
template <BenchFunction F> void guarded(benchmark::State& state, long rows) {
    try {
        F(state, rows);
    } catch (const filedb::DbError& e) {
        state.SkipWithError(("engine error: " + e.description()).toUtf8().constData());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

} // namespace

} // namespace bench

int main(int argc, char** argv) {
    using namespace bench;
    benchmark::Initialize(&argc, argv);
    for (long rows : {100000L, 1000000L}) {
        add("MoveNext", rows, "layer", guarded<layerMoveNext>)->MinTime(1.0);
        add("MoveNext", rows, "direct", guarded<directMoveNext>)->MinTime(1.0);
        add("MoveNext", rows, "direct-scan", guarded<directScan>)->MinTime(1.0);
        add("MoveNextUnscoped", rows, "layer", guarded<layerMoveNextUnscoped>)->MinTime(1.0);
        add("MoveNextUnscoped", rows, "direct", guarded<directMoveNextUnscoped>)->MinTime(1.0);
        add("SeekEqual", rows, "layer", guarded<layerSeek>)->MinTime(1.0);
        add("SeekEqual", rows, "direct", guarded<directSeek>)->MinTime(1.0);
        add("EditUpdate", rows, "layer", guarded<layerEdit>)->MinTime(1.0);
        add("EditUpdate", rows, "direct", guarded<directEdit>)->MinTime(1.0);
        add("Add10000", rows, "layer", guarded<layerAdd>)->Iterations(10);
        add("Add10000", rows, "direct", guarded<directAdd>)->Iterations(10);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
