// Rows written as data: field name and value pairs added through a table recordset.
#pragma once

#include "filedb/Value.h"

#include <QString>
#include <utility>
#include <vector>

namespace filedb {
class Database;
}

namespace sample {

// One record: values by field name; fields left out stay Null.
using Row = std::vector<std::pair<QString, filedb::Value>>;

// Adds every row to `table`, in order, through one table recordset.
void addRows(filedb::Database& db, const QString& table, const std::vector<Row>& rows);

} // namespace sample
