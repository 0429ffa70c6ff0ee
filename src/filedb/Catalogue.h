// The catalogue: what a table, its fields and its indexes are, beyond what SQLite keeps.
//
// Every database file of the layer carries hidden tables (their names start with "MSysQv", so
// any caller that skips system tables by the "MSys" prefix skips them too):
//
//   MSysQvTables(id, name)                     one row per user table; id gives creation order
//   MSysQvFields(table_id, name, type, size, ordinal, allow_zero_length, required, seq)
//   MSysQvIndexes(id, table_id, name, is_primary, is_unique, ignore_nulls)
//   MSysQvIndexFields(index_id, position, field_name)
//   MSysQvKeyFloor(name, seq)                  highest row key a dropped table ever used
//
// Invariants:
//  1. The catalogue and the SQLite schema change in one savepoint: both or neither.
//  2. A user table is an SQLite table of the same name with a hidden first column "__bm"
//     INTEGER PRIMARY KEY AUTOINCREMENT, the row key that bookmarks carry. Row keys are never
//     reused: a table created again starts above every key the file has handed out.
//  3. Index names belong to their table. The SQLite index is named "MSysQvIdx<id>", so two
//     tables may share an index name and an index may bear its table's name.
//  4. Primary and unique keys are separate indexes, never part of CREATE TABLE, so that they
//     can be dropped like any other.
//  5. Text and Memo columns are declared COLLATE NOCASE: keys compare, sort and seek without
//     regard to letter case, and unique keys refuse values that differ only in case.
#pragma once

#include "DataType.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace filedb::detail {

class Connection;
class StatementUse;

constexpr const char* kRowKeyColumn = "__bm";
// The row key column as SQL names it (quoteIdentifier of kRowKeyColumn).
QString rowKeySql();

struct FieldInfo {
    QString name;
    DataType type = DataType::Text;
    int size = 0;    // Text: characters; other types: their fixed size
    int ordinal = 0; // order of the Fields collection
    bool allowZeroLength = false;
    bool required = false;
    std::int64_t seq = 0; // creation order within the table, breaks ordinal ties

    bool operator==(const FieldInfo&) const = default;
};

struct IndexInfo {
    std::int64_t id = 0;
    QString name;
    QStringList fields; // key fields in key order
    bool primary = false;
    bool unique = false;
    bool ignoreNulls = false;

    QString sqlName() const { return QStringLiteral("MSysQvIdx%1").arg(id); }
    bool operator==(const IndexInfo&) const = default;
};

struct TableInfo {
    std::int64_t id = 0;
    QString name;
    std::vector<FieldInfo> fields;  // ordered by ordinal, then seq
    std::vector<IndexInfo> indexes; // in creation order

    int fieldIndex(const QString& name) const; // -1 when absent; ignores letter case
    int indexIndex(const QString& name) const; // -1 when absent; ignores letter case
    bool operator==(const TableInfo&) const = default;
};

namespace catalogue {

// Application id that marks a file of this layer. A file is recognised by its catalogue; the
// mark only tells it apart quickly, and a copy that lost it (a `.dump` replayed into a new file
// carries no header) is marked again.
constexpr std::int32_t kApplicationId = 0x51564442; // "QVDB"

// The SQLite column type a field of this type is declared with.
QString declaredType(DataType type);

// Writes the hidden tables into a new, empty file.
void initialise(Connection& connection);
// What verify found of the file's mark.
enum class Mark { Present, Missing };
// Checks that the file is a database of this layer and readable: its application id is ours or
// none (0), and its hidden tables are there with the columns the layer uses. Throws
// UnrecognizedFormat otherwise, and for any other application id.
Mark verify(Connection& connection);
// Writes the application id into a recognised file that lost it. Never fails: a file that cannot
// be written now (read-only, locked, full) is marked by a later open.
void restoreMark(Connection& connection) noexcept;

QStringList tableNames(Connection& connection);
// True when the catalogue lists a table of that name (letter case ignored).
bool hasTable(Connection& connection, const QString& name);
// A table's definition, checked against the file's SQLite schema; nothing when the catalogue
// does not list it. Throws Corrupt when the catalogue and the file disagree.
std::optional<TableInfo> loadTable(Connection& connection, const QString& name);
// A table's catalogue rows alone, not yet checked against the file (loadTable without
// checkAgainstFile); Corrupt only for rows that cannot be read as a definition at all.
std::optional<TableInfo> readTable(Connection& connection, const QString& name);
// As loadTable, but a table the catalogue does not list is an error: TableNotFound, or Corrupt
// for an SQLite table that another program made without catalogue rows.
TableInfo requireTable(Connection& connection, const QString& name);

// The checks loadTable makes (CatalogueCheck.cpp).
void checkAgainstFile(Connection& connection, const TableInfo& table);
void refuseForeignTable(Connection& connection, const QString& name);

// Schema changes; each is atomic.
void createTable(Connection& connection, const TableInfo& table);
void dropTable(Connection& connection, const QString& name);
void renameTable(Connection& connection, const QString& name, const QString& newName);
void addField(Connection& connection, const QString& table, FieldInfo field);
void dropField(Connection& connection, const QString& table, const QString& field);
// Re-creates one field with another type or size in a single pass over the rows: a new table is
// filled from the old by one INSERT ... SELECT in row-key order, `valueSql` giving the field's
// new values (%1 in it stands for the old column; `bind` binds its parameters); the old table is
// dropped and the new one takes its name and catalogue id. The table's indexes are built over the
// filled rows, with their names, keys and flags, before the old table is dropped, so that a stop
// during a build has nothing of the old table to put back. `afterFill` runs between the fill and
// the builds, while the old rows are still there to be read; what it throws undoes the change.
// Row keys and the key sequence stay; the field becomes the last. A unique key that the new
// values break throws DuplicateKey with `failedIndex` naming it.
void replaceField(Connection& connection, const QString& table, const QString& field,
                  FieldInfo replacement, const QString& valueSql,
                  const std::function<void(StatementUse&)>& bind,
                  const std::function<void()>& afterFill, QString& failedIndex);
void createIndex(Connection& connection, const QString& table, const IndexInfo& index);
void dropIndex(Connection& connection, const QString& table, const QString& index);
void setOrdinal(Connection& connection, const QString& table, const QString& field, int ordinal);
void setAllowZeroLength(Connection& connection, const QString& table, const QString& field,
                        bool allow);
void setRequired(Connection& connection, const QString& table, const QString& field, bool required);

} // namespace catalogue
} // namespace filedb::detail
