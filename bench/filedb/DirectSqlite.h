// The hand-written side of the data-layer benchmark: the reading of one benchmark row, written
// directly on SQLite's C API.
#pragma once

#include "SqliteDirect.h"

namespace bench {

// One row of the benchmark table as the program would hold it.
struct Row {
    sqlite3_int64 rowKey = 0;
    QString key;
    int num = 0;
    QString note;
    double amount = 0;
};

// Reads columns 0 to 4 (row key, KEY, NUM, NOTE, AMOUNT) of the current result row.
Row readRow(sqlite3_stmt* stmt);

} // namespace bench
