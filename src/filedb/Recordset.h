// Table recordsets and their fields.
//
// A Recordset walks one stored table, in stored order or in the order of an index. It never
// keeps an SQLite statement stepping between calls: a Move Next or Move Previous that its
// read-ahead cannot serve is one query from the current record's key that reads up to nine
// records (KeysetQuery::kReadAhead kept, and one more to learn whether the last kept record's
// key goes on), while a Move First or Last and a Seek read one. An open recordset therefore
// blocks no other connection. The records read ahead, with the record moved from, serve moves in
// either direction and bookmarks set on them until the file changes, so rows written elsewhere
// are seen at the first move after the change. That look at the file is made once per read
// scope (or transaction); outside both, a move is served from the records read ahead without
// it, as a direct read-ahead would serve it, so a walk outside any scope sees other programs'
// writes at its next query, at most eight moves later; a bookmark set there always reads the
// record afresh.
//
// Positions (the state machine):
//
//     BOF ──MoveNext──▶ OnRecord ◀──MovePrevious── EOF
//      ▲                 │   ▲                       ▲
//      └──MovePrevious───┘   └── Seek found, Bookmark set, Move First/Last, Update of the
//                        │        first new record when nothing was current
//                        ├──Delete──▶ Deleted (no current record; Next/Previous step from
//                        │            where the record stood)
//                        └──MoveNext past the last──▶ EOF;  Seek not found ──▶ NoMatch (EOF)
//
// An empty table opens at BOF and EOF together; a non-empty one on its first record in stored
// order. The edit buffer (AddNew/Edit) is discarded by any move, seek, bookmark set or close.
// After the Update of a new record the record current before stays current; when none was, the
// new record becomes current. LastModified names the record of the last Update.
//
// Bookmarks are texts: the decimal row key, accepted by any recordset on the same table of the
// same file. Row keys are never reused, so the bookmark of a deleted record fails.
#pragma once

#include "DataType.h"
#include "Value.h"

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace filedb {

namespace detail {
struct RecordsetState;
struct FieldInfo;
} // namespace detail

// Edit modes.
constexpr int dbEditNone = 0;
constexpr int dbEditInProgress = 1;
constexpr int dbEditAdd = 2;

// A live view of one field of a recordset's current record (or of its edit buffer).
class Field {
public:
    Field() = default;

    QString name() const;
    DataType type() const;
    int size() const;

    Value value() const;
    void setValue(const Value& value);

    // Convenience reads of value(); they throw on Null like the conversions of Value.
    QString toString() const { return value().toString(); }

private:
    friend class Recordset;
    Field(std::shared_ptr<detail::RecordsetState> state, int column);
    const detail::FieldInfo& info() const;
    std::shared_ptr<detail::RecordsetState> state_;
    mutable int column_ = -1;
    mutable std::uint64_t generation_ = 0;
    // The definition and place it was made at: its name, looked up again after a change.
    std::uint64_t madeGeneration_ = 0;
    int madeColumn_ = -1;
};

class Recordset {
public:
    Recordset() = default; // a closed recordset

    QString name() const; // the table's name
    bool isOpen() const;

    // Exact number of records, also after other connections' writes.
    long recordCount() const;
    // The largest value of a field over the whole table, whatever the index and position; Null
    // when no record holds a value in it.
    Value maximum(const QString& fieldName) const;

    QString index() const;
    void setIndex(const QString& indexName);

    // Positions on the first record in index order whose leading key fields compare to `keys`
    // by `op` ("=", ">=", ">"), or on the last for "<=" and "<". Texts compare without regard
    // to letter case; keys are converted to the fields' types.
    void seek(const QString& op, const std::vector<Value>& keys);
    void seek(const QString& op, std::initializer_list<Value> keys) {
        seek(op, std::vector<Value>(keys));
    }
    bool noMatch() const;

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    bool bof() const;
    bool eof() const;

    QString bookmark() const;
    void setBookmark(const QString& bookmark);
    QString lastModified() const;

    int fieldCount() const;
    Field fields(int position) const;
    Field fields(const QString& name) const;
    // As fields(name).value(), without making a Field: lists read every cell this way.
    Value collect(const QString& name) const;
    // As fields(name).setValue(value), without making a Field.
    void setCollect(const QString& name, const Value& value);

    void addNew();
    void edit();
    void update();
    void cancelUpdate();
    void deleteRecord();
    int editMode() const;

    void close();

private:
    friend class Database;
    explicit Recordset(std::shared_ptr<detail::RecordsetState> state);
    std::shared_ptr<detail::RecordsetState> state_;
};

} // namespace filedb
