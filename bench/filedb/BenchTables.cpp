/*
 * Builds, once per row count, the two benchmark files in a shared temporary folder, plus the key
 * and row lists the benchmarks replay. build draws one shuffled insertion order from a fixed-seed
 * generator and hands it to both builders, so both files store the same rows in the same sequence.
 * Each builder records the layer bookmark or SQLite row key at the picked insertion positions, and
 * build then puts both lists into the random pick order.
 */
#include "BenchTables.h"

#include "DirectSqlite.h"

#include "filedb/FileDb.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <stdexcept>
#include <unistd.h>

namespace bench {

namespace {

// Pads to seven digits, so 42 gives "K0000042" and text order matches numeric order below ten
// million.
QString keyOf(long n) {
    return QStringLiteral("K%1").arg(n, 7, 10, QLatin1Char('0'));
}
QString noteOf(long n) {
    return QStringLiteral("Note for row %1").arg(n);
}

// One folder serves every size and is made on the first call; if it could not be made, every call
// throws.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    if (!dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    return dir;
}

void buildLayerFile(BenchTables& t, const std::vector<long>& order,
                    const std::vector<long>& editRows) {
    // Creates the empty file first; the workspace then opens it and defines the table, the KEY
    // index and all rows inside one transaction.
    filedb::DbEngine::createDatabase(t.layerPath).close();
    filedb::Workspace ws = filedb::DbEngine::createWorkspace(QStringLiteral("wksBENCH"),
                                                             QStringLiteral("admin"), QString());
    filedb::Database db = ws.openDatabase(t.layerPath);
    ws.beginTrans();
    filedb::TableDef def = db.createTableDef(QStringLiteral("BENCH"));
    def.fields().append(def.createField(QStringLiteral("KEY"), filedb::DataType::Text, 20));
    def.fields().append(def.createField(QStringLiteral("NUM"), filedb::DataType::Long));
    def.fields().append(def.createField(QStringLiteral("NOTE"), filedb::DataType::Text, 50));
    def.fields().append(def.createField(QStringLiteral("AMOUNT"), filedb::DataType::Double));
    filedb::IndexDef index = def.createIndex(QStringLiteral("KEY"));
    index.appendField(QStringLiteral("KEY"));
    def.indexes().append(index);
    db.tableDefs().append(def);

    filedb::Recordset rs = db.openRecordset(QStringLiteral("BENCH"));
    std::size_t nextEdit = 0;
    for (long i = 0; i < static_cast<long>(order.size()); ++i) {
        const long n = order[i];
        rs.addNew();
        rs.setCollect(QStringLiteral("KEY"), keyOf(n));
        rs.setCollect(QStringLiteral("NUM"), static_cast<int>(n));
        rs.setCollect(QStringLiteral("NOTE"), noteOf(n));
        rs.setCollect(QStringLiteral("AMOUNT"), n * 1.25);
        rs.update();
        // editRows holds ascending insertion positions, so one forward cursor meets each of them
        // in turn.
        if (nextEdit < editRows.size() && editRows[nextEdit] == i) {
            t.editBookmarks.push_back(rs.lastModified());
            ++nextEdit;
        }
    }
    rs.close();
    ws.commitTrans();
    ws.close();
}

void buildDirectFile(BenchTables& t, const std::vector<long>& order,
                     const std::vector<long>& editRows) {
    Connection db = openConnection(t.directPath, true);
    execute(db.get(), "BEGIN");
    execute(db.get(), "CREATE TABLE bench (rk INTEGER PRIMARY KEY AUTOINCREMENT, \"KEY\" TEXT, "
                      "\"NUM\" INTEGER, \"NOTE\" TEXT, \"AMOUNT\" REAL)");
    execute(db.get(), "CREATE INDEX bench_key ON bench (\"KEY\" COLLATE NOCASE)");
    Statement insert = prepare(db.get(), direct::kInsert);
    std::size_t nextEdit = 0;
    for (long i = 0; i < static_cast<long>(order.size()); ++i) {
        const long n = order[i];
        bindText(insert.get(), 1, keyOf(n));
        sqlite3_bind_int(insert.get(), 2, static_cast<int>(n));
        bindText(insert.get(), 3, noteOf(n));
        sqlite3_bind_double(insert.get(), 4, n * 1.25);
        step(db.get(), insert.get());
        sqlite3_reset(insert.get());
        if (nextEdit < editRows.size() && editRows[nextEdit] == i) {
            // Because rk is INTEGER PRIMARY KEY, the last insert rowid is the row's rk, which
            // kByRowKey and kUpdateNum look up.
            t.editRowKeys.push_back(sqlite3_last_insert_rowid(db.get()));
            ++nextEdit;
        }
    }
    insert.reset();
    execute(db.get(), "COMMIT");
}

// Puts `picked` (sorted positions) back into the random order of `shuffledPositions`.
template <typename T>
std::vector<T> inPickOrder(const std::vector<T>& bySortedPosition,
                           const std::vector<long>& sortedPositions,
                           const std::vector<long>& randomPositions) {
    // Maps each sorted position to its value, then reads them back in random order:
    // sortedPositions {3,7,9} with values {a,b,c} and randomPositions {9,3,7} give {c,a,b}. at
    // throws if a random position has no value.
    std::map<long, T> byPosition;
    for (std::size_t i = 0; i < sortedPositions.size(); ++i)
        byPosition[sortedPositions[i]] = bySortedPosition[i];
    std::vector<T> out;
    for (long p : randomPositions)
        out.push_back(byPosition.at(p));
    return out;
}

std::unique_ptr<BenchTables> build(long rows) {
    auto t = std::make_unique<BenchTables>();
    t->rows = rows;
    t->layerPath = folder().filePath(QStringLiteral("layer-%1.MDB").arg(rows));
    t->directPath = folder().filePath(QStringLiteral("direct-%1.db").arg(rows));

    // The fixed seed makes every run build the same order, seek keys and edit rows.
    std::mt19937 random(20241214);
    std::vector<long> order(rows);
    std::iota(order.begin(), order.end(), 0L);
    std::shuffle(order.begin(), order.end(), random);

    // Seek keys are drawn with replacement, so they may repeat, but each one names an inserted
    // row.
    std::uniform_int_distribution<long> any(0, rows - 1);
    for (int i = 0; i < kBatch; ++i)
        t->seekKeys.push_back(keyOf(any(random)));

    // Distinct random rows to edit, visited in random order.
    std::vector<long> picked(rows);
    std::iota(picked.begin(), picked.end(), 0L);
    std::shuffle(picked.begin(), picked.end(), random);
    // The first kBatch entries of a shuffled permutation are distinct insertion positions, not key
    // numbers; with fewer rows than kBatch, every row is picked.
    picked.resize(std::min<long>(kBatch, rows));
    std::vector<long> sortedPicked = picked;
    // The builders need the positions ascending, while picked keeps the random visiting order.
    std::sort(sortedPicked.begin(), sortedPicked.end());

    std::fprintf(stderr, "Building the %ld-row tables in %s ...\n", rows,
                 qPrintable(folder().path()));
    buildLayerFile(*t, order, sortedPicked);
    buildDirectFile(*t, order, sortedPicked);
    // The freshly written files would otherwise be written back to disk while the first
    // benchmark runs, and whichever form runs first would pay for it.
    ::sync();
    // Both lists leave the builders in ascending position, and reordering them by the same picks
    // keeps entry j naming the same row in either file.
    t->editBookmarks = inPickOrder(t->editBookmarks, sortedPicked, picked);
    t->editRowKeys = inPickOrder(t->editRowKeys, sortedPicked, picked);
    return t;
}

} // namespace

const BenchTables& benchTables(long rows) {
    // Each set sits behind a unique_ptr, so returned references stay valid while other sizes are
    // added, until the program ends.
    static std::map<long, std::unique_ptr<BenchTables>> built;
    auto it = built.find(rows);
    if (it == built.end())
        it = built.emplace(rows, build(rows)).first;
    return *it->second;
}

} // namespace bench
