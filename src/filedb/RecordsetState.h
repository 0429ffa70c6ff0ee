// The state of one table recordset; see Recordset.h for its positions and rules.
#pragma once

#include "KeysetQuery.h"
#include "ReadAhead.h"
#include "Recordset.h"
#include "State.h"

#include <array>
#include <map>
#include <memory>
#include <optional>

namespace filedb::detail {

struct RecordsetState {
    enum class Position { Bof, Eof, OnRecord, Deleted };

    std::shared_ptr<DatabaseState> db;
    bool open = true;
    TableInfo table;
    // Set for a recordset over some fields only (Database::openRecordset with fields): `table`
    // then holds those fields alone and no index.
    std::optional<QStringList> onlyFields;
    std::uint64_t generation = 0;       // schema generation that `table` reflects
    std::int64_t definitionVersion = 0; // the file's change counter when `table` was read
    int indexAt = -1;                   // into table.indexes; -1 is stored order
    std::unique_ptr<KeysetQuery> query; // moves and seeks in the current order
    QString loadSql, insertSql, deleteSql, countSql, existsSql; // for `table`

    Position position = Position::Bof;
    bool bothEnds = false; // the table was found empty: BOF and EOF together
    bool noMatch = false;
    std::int64_t key = 0;   // row key of the current (or deleted) record
    std::vector<Value> row; // its field values, in table.fields order

    ReadAhead readAhead; // serves moves and bookmarks; lends the current record's values to `row`

    int editMode = dbEditNone;
    std::vector<Value> buffer; // AddNew/Edit buffer, in table.fields order
    std::vector<bool> dirty;   // which buffer values were set since AddNew/Edit
    std::optional<std::int64_t> lastModified;
    std::map<std::vector<bool>, QString> updateSql; // by the fields an Update writes

    long count = 0; // record count and what it was counted against
    bool countKnown = false;
    std::int64_t countDataVersion = 0;
    std::uint64_t countLocalWrites = 0;

    ~RecordsetState();

    // The fields last found by name, kept by the names' storage: windows and reports name the
    // same fields with the same texts at every record. Holding a name keeps its storage from
    // being reused for another text.
    struct NamedField {
        QString name;
        int column = -1;
    };
    std::array<NamedField, 8> namedFields;
    size_t namedFieldsNext = 0;
    size_t namedFieldsFound = 0;
    // The field names of the definitions this recordset had before, by generation, for the
    // Fields made under them.
    std::map<std::uint64_t, std::vector<QString>> earlierFieldNames;
    const QString& fieldNameAt(std::uint64_t definition, int column) const;

    Connection& connection(); // ObjectClosed once closed
    // Reloads the definition after a schema change; ObjectClosed once closed. Called at every
    // step of a walk, so the common case is a few comparisons here.
    void ensureCurrentSchema() {
        if (!(open && db->connection && generation == db->schemaGeneration))
            takeCurrentSchema();
    }
    void takeCurrentSchema();
    // The table's definition from the catalogue, as this recordset sees it (its fields only).
    TableInfo loadDefinition(Connection& c) const;
    // The field named `name` (spelt as made, or without regard to case); -1 when there is none.
    int fieldIndex(const QString& name);
    // Before a write, inside its transaction: when other programs wrote since the definition was
    // read, reads it again from the file; a definition that changed is taken on and the write
    // refused (DefinitionChanged), a damaged one refuses it too (Corrupt).
    void refuseStaleDefinition(Connection& c);
    void rebuildQuery();
    void close();

    // Runs a positioning query; on a row, makes it current. True when a row was found.
    bool fetchInto(const QString& sql, const std::vector<Value>* keys);
    bool loadByKey(std::int64_t rowKey);
    // Field `field` of the row `q` stands on, read from its `column`.
    Value storedField(const StatementUse& q, int column, size_t field) const;
    // Every field of the row `q` stands on (columns 1...); Corrupt for a foreign value.
    std::vector<Value> storedRow(const StatementUse& q) const;
    // The same into `values` (sized to the fields), whose values may be left partly read when a
    // foreign value throws.
    void readRow(const StatementUse& q, std::vector<Value>& values) const;
    // Makes the read-ahead's record at `place` current; false when it has to be read and is gone.
    bool serveFromReadAhead(int place);
    const QString& updateText(const std::vector<int>& written);
    // Moves to the next (or previous) record in the current order from the current or deleted
    // record, or off the end in that direction when there is none. The read-ahead serves it where
    // it can, a query otherwise.
    void step(bool forward);
    // What the read-ahead made of a move.
    enum class ReadAheadStep {
        Served,       // the record it holds next in the direction of the move is current
        End,          // nothing lies beyond its records in that direction
        Query,        // it cannot serve the move: a query must
        QueryPastKey, // the same, and no record with the current key is left in that direction
    };
    // The move, as far as the read-ahead can serve it.
    ReadAheadStep stepFromReadAhead(bool forward);
    // The keyset query from the current or deleted record that reads up to nine records and
    // fills the read-ahead with them; `pastKey` starts it past every record with the current key.
    bool stepByQuery(bool forward, bool pastKey);
    std::vector<bool> keyNulls() const;
    std::vector<Value> keyValues() const;
    // False only when two records' keys certainly differ in the current order.
    bool mayShareKey(const std::vector<Value>& a, const std::vector<Value>& b) const;
    void discardEdit() {
        editMode = dbEditNone;
        buffer.clear();
        dirty.clear();
    }
    // Moved off an end; notes an empty table, asking the file unless the move knows the table
    // `holdsRecords`.
    void markEnd(Position end, bool holdsRecords = false);
};

// The value a stored column holds as its field's type; Corrupt, naming the file, the table and
// the field, when another program stored there what no value of that type is.
Value columnValue(const StatementUse& q, int column, const FieldInfo& field, const QString& table,
                  const QString& file);
// The same into a value held already (a walk's record), without a Value in between.
void readColumn(const StatementUse& q, int column, const FieldInfo& field, const QString& table,
                const QString& file, Value& into);
// Binds a value (already of the field's type) for a column of that type.
void bindValue(StatementUse& q, int parameter, const Value& value, DataType type);
// The value as reading it back from the column would give it (a Single narrowed to float).
Value storedForm(const Value& value, DataType type);
// Refuses a value that the field cannot hold: a text over its size, a number out of range.
void checkFits(const FieldInfo& field, const Value& value);

} // namespace filedb::detail
