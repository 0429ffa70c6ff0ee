// Table, field and index definitions.
//
// A definition is either detached (made by CreateTableDef, CreateField or CreateIndex and not yet
// appended) or live (read from a database or appended to it). Setting a property of a live
// definition, or appending to or removing from a live collection, changes the file at once and
// atomically: the table change and its catalogue rows commit together or not at all.
//
// What SQLite does not keep (type code, size, ordinal position, allow-zero-length, required;
// index names per table, key fields and flags) lives in hidden catalogue tables of each file.
// Hidden tables never appear in TableDefs.
//
// Live definitions are snapshots taken when they were read; read a TableDef again to see changes
// made through another handle or connection.
#pragma once

#include "DataType.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace filedb {

namespace detail {
struct TableDefState;
struct FieldDefState;
struct IndexDefState;
struct DatabaseState;
} // namespace detail

class FieldDef {
public:
    FieldDef() = default;

    QString name() const;
    DataType type() const;
    int size() const;

    int ordinalPosition() const;
    void setOrdinalPosition(int position);
    bool allowZeroLength() const;
    void setAllowZeroLength(bool allow);
    bool required() const;
    void setRequired(bool required);

private:
    friend class TableDef;
    friend class FieldDefs;
    explicit FieldDef(std::shared_ptr<detail::FieldDefState> state);
    std::shared_ptr<detail::FieldDefState> state_;
};

class IndexDef {
public:
    IndexDef() = default;

    QString name() const;
    // Key field names in key order.
    QStringList fieldNames() const;
    int fieldCount() const { return fieldNames().size(); }
    // Adds a key field; only before the index is appended.
    void appendField(const QString& fieldName);

    bool primary() const;
    void setPrimary(bool primary);
    bool unique() const;
    void setUnique(bool unique);
    bool ignoreNulls() const;
    void setIgnoreNulls(bool ignoreNulls);

private:
    friend class TableDef;
    friend class IndexDefs;
    explicit IndexDef(std::shared_ptr<detail::IndexDefState> state);
    std::shared_ptr<detail::IndexDefState> state_;
};

// The fields of a table, ordered by ordinal position (ties in creation order).
class FieldDefs {
public:
    int count() const;
    FieldDef operator[](int position) const;
    FieldDef item(const QString& name) const; // ItemNotFound when absent
    bool contains(const QString& name) const;
    void append(const FieldDef& field);
    void remove(const QString& name);

private:
    friend class TableDef;
    explicit FieldDefs(std::shared_ptr<detail::TableDefState> table) : table_(std::move(table)) {}
    std::shared_ptr<detail::TableDefState> table_;
};

// The indexes of a table, in creation order.
class IndexDefs {
public:
    int count() const;
    IndexDef operator[](int position) const;
    IndexDef item(const QString& name) const; // ItemNotFound when absent
    bool contains(const QString& name) const;
    void append(const IndexDef& index);
    void remove(const QString& name);

private:
    friend class TableDef;
    explicit IndexDefs(std::shared_ptr<detail::TableDefState> table) : table_(std::move(table)) {}
    std::shared_ptr<detail::TableDefState> table_;
};

class TableDef {
public:
    TableDef() = default;

    QString name() const;
    void setName(const QString& name); // renames a live table

    FieldDefs fields() const;
    IndexDefs indexes() const;

    // A detached field; `size` counts only for Text and is ignored for fixed-size types.
    FieldDef createField(const QString& name, DataType type, int size = 0) const;
    // A detached index, plain until its flags are set.
    IndexDef createIndex(const QString& name) const;

private:
    friend class Database;
    friend class TableDefs;
    friend class FieldDefs;
    friend class IndexDefs;
    explicit TableDef(std::shared_ptr<detail::TableDefState> state);
    std::shared_ptr<detail::TableDefState> state_;
};

// The user tables of a database, in creation order.
class TableDefs {
public:
    int count() const;
    TableDef operator[](int position) const;
    TableDef item(const QString& name) const; // TableNotFound when absent
    bool contains(const QString& name) const;
    QStringList names() const;
    // Creates the table with its fields and indexes, all or nothing.
    void append(const TableDef& table);
    // Drops the table and its records; fails while any recordset has it open.
    void remove(const QString& name);

private:
    friend class Database;
    explicit TableDefs(std::shared_ptr<detail::DatabaseState> db) : db_(std::move(db)) {}
    std::shared_ptr<detail::DatabaseState> db_;
};

} // namespace filedb
