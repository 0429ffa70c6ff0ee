/*
 * Copies the five columns of a stepped SQLite result row into a Row, reading texts through
 * columnText.
 */
#include "DirectSqlite.h"

namespace bench {

Row readRow(sqlite3_stmt* stmt) {
    Row row;
    row.rowKey = sqlite3_column_int64(stmt, 0);
    row.key = columnText(stmt, 1);
    row.num = sqlite3_column_int(stmt, 2);
    row.note = columnText(stmt, 3);
    row.amount = sqlite3_column_double(stmt, 4);
    return row;
}

} // namespace bench
