// The tables the data-layer benchmark works on, built once per run in a temporary folder.
//
// For each size there are two files holding the same rows in the same stored order: one made
// through the data-access layer (table BENCH, index "KEY"), one made directly on SQLite with the
// layout a careful hand-written program would choose (a row key, a case-blind index on KEY).
// Keys are unique and inserted in shuffled order, so index order differs from stored order.
#pragma once

#include <QString>
#include <sqlite3.h>
#include <vector>

namespace bench {

// Operations per iteration of the seek and edit benchmarks, and rows per add.
constexpr int kBatch = 10000;

struct BenchTables {
    long rows = 0;
    QString layerPath;
    QString directPath;
    std::vector<QString> seekKeys;          // kBatch keys that exist, in random order
    std::vector<QString> editBookmarks;     // layer bookmarks of kBatch random rows
    std::vector<sqlite3_int64> editRowKeys; // the same rows in the direct file
};

// The tables of `rows` rows, built on first use.
const BenchTables& benchTables(long rows);

// The direct form's statements on table "bench" (row key rk, then KEY, NUM, NOTE, AMOUNT).
namespace direct {
inline constexpr const char* kFirst =
    "SELECT rk, \"KEY\", \"NUM\", \"NOTE\", \"AMOUNT\" FROM bench "
    "ORDER BY \"KEY\" COLLATE NOCASE, rk LIMIT 1";
// The next record in index order after (key, row key): one keyset query per move. The range
// on KEY alone lets SQLite seek the index; a row-value comparison would make it scan.
inline constexpr const char* kNext =
    "SELECT rk, \"KEY\", \"NUM\", \"NOTE\", \"AMOUNT\" FROM bench "
    "WHERE \"KEY\" >= ?1 COLLATE NOCASE AND (\"KEY\" > ?1 COLLATE NOCASE OR rk > ?2) "
    "ORDER BY \"KEY\" COLLATE NOCASE, rk LIMIT 1";
// The same with the layer's read-ahead: the next eight records in one query.
inline constexpr const char* kNextAhead =
    "SELECT rk, \"KEY\", \"NUM\", \"NOTE\", \"AMOUNT\" FROM bench "
    "WHERE \"KEY\" >= ?1 COLLATE NOCASE AND (\"KEY\" > ?1 COLLATE NOCASE OR rk > ?2) "
    "ORDER BY \"KEY\" COLLATE NOCASE, rk LIMIT 8";
inline constexpr const char* kDataVersion = "PRAGMA data_version";
inline constexpr const char* kScan = "SELECT rk, \"KEY\", \"NUM\", \"NOTE\", \"AMOUNT\" FROM bench "
                                     "ORDER BY \"KEY\" COLLATE NOCASE, rk";
inline constexpr const char* kSeekEqual =
    "SELECT rk, \"KEY\", \"NUM\", \"NOTE\", \"AMOUNT\" FROM bench "
    "WHERE \"KEY\" = ?1 COLLATE NOCASE ORDER BY \"KEY\" COLLATE NOCASE, rk LIMIT 1";
inline constexpr const char* kByRowKey =
    "SELECT rk, \"KEY\", \"NUM\", \"NOTE\", \"AMOUNT\" FROM bench WHERE rk = ?1";
inline constexpr const char* kInsert =
    "INSERT INTO bench (\"KEY\", \"NUM\", \"NOTE\", \"AMOUNT\") VALUES (?1, ?2, ?3, ?4)";
inline constexpr const char* kUpdateNum = "UPDATE bench SET \"NUM\" = ?1 WHERE rk = ?2";
} // namespace direct

} // namespace bench
