// A database schema written down as data: tables with their fields and indexes.
//
// The sample generator builds its files from these descriptions, the reference definition rows
// of the definition file are written from the same descriptions, and tests read them to know
// what a generated file must hold. A description is plain data and knows no database.
//
// Invariants:
//  1. Field and index order within a table is the order of the vectors; a field's ordinal
//     position is its index in `fields`.
//  2. `size` counts only for Text fields; other types take their fixed size.
//  3. Every key field of an index names a field of the same table.
#pragma once

#include "filedb/DataType.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace filedb {
class Database;
}

namespace sample {

struct FieldSpec {
    QString name;
    filedb::DataType type = filedb::DataType::Text;
    int size = 0; // characters, Text only
};

struct IndexSpec {
    QString name;
    QStringList keys; // key field names in key order
    bool primary = false;
    bool unique = false;
    bool ignoreNulls = false;
};

struct TableSpec {
    QString name;
    std::vector<FieldSpec> fields;
    std::vector<IndexSpec> indexes;

    const FieldSpec* field(const QString& fieldName) const;
    const IndexSpec* index(const QString& indexName) const;
};

struct DatabaseSpec {
    QString fileName; // as the program names the file, e.g. "VKTNET.MDB"
    std::vector<TableSpec> tables;

    const TableSpec* table(const QString& tableName) const;
};

// Creates every table of `layout` in `db`, with its fields and indexes. Text and Memo fields
// accept the empty text, as the tables that the definition update creates do.
void createTables(const filedb::Database& db, const DatabaseSpec& layout);

} // namespace sample
