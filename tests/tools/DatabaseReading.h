// Reading whole tables and schemas back for the sample tests.
#pragma once

#include "filedb/FileDb.h"

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace sampletest {

// One record: values by field name as the table spells it.
using Record = std::map<QString, filedb::Value>;

// Every record of `table`, in the order of `index` (stored order when empty).
std::vector<Record> readTable(filedb::Database& db, const QString& table,
                              const QString& index = QString());

// The values of one integer field over all records; Nulls are left out.
std::vector<long> longValues(filedb::Database& db, const QString& table, const QString& field);

// A text picture of a whole file: tables in list order with every field's type, size,
// position, zero-length and required setting, every index with its keys and flags, and every
// record in stored order.
QStringList dumpDatabase(filedb::Database& db);

} // namespace sampletest
