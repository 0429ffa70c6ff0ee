// The SQL of a recordset's moves and seeks, for one table in one order.
//
// The order is the index's key fields followed by the row key "__bm", so that ties go by stored
// order and every record has a distinct position. A move never keeps a statement open: it asks,
// in one query, for the records that follow (or precede) the current record's key tuple, up to
// kReadAhead of them plus one; first, last and seeks ask for one record.
//
// "Follows the tuple (v1..vn, b)" is written as a UNION ALL of branches, deepest level first,
// each of which an index answers with one seek:
//     k1 IS v1 AND .. AND kn IS vn AND __bm > b
//     k1 IS v1 AND .. AND kn > vn
//     ...
//     k1 > v1
// SQLite stops reading branches once the outer LIMIT is reached, and each branch carries the
// same LIMIT, so no branch reads more than the whole can use. Nulls sort first, as SQLite sorts
// them, so "k > Null" is "k IS NOT NULL", and "precedes" looks at the Null keys after the
// smaller ones. Parameters are numbered: ?i is key i (1-based), ?(n+1) is the row key.
#pragma once

#include "Catalogue.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace filedb::detail {

enum class SeekOp { Equal, GreaterEqual, Greater, LessEqual, Less };

class KeysetQuery {
public:
    // `index` null means stored order.
    KeysetQuery(const TableInfo& table, const IndexInfo* index);

    // Positions in TableInfo::fields of the key fields, in key order.
    const std::vector<int>& keyColumns() const { return keyColumns_; }
    int rowKeyParameter() const { return static_cast<int>(keyColumns_.size()) + 1; }

    // Every query answers "__bm" first, then the fields in TableInfo order. The texts are made
    // once per shape (direction, operator, which keys are Null) and kept.
    const QString& first() const { return first_; }
    const QString& last() const { return last_; }
    // After or before the current tuple; keyNull[i] tells whether key i of the tuple is Null.
    // These answer up to kReadAhead records in move order, so that a walk needs one query for
    // several moves, and one record more: whether it shares the last kept record's key tells
    // whether the next query may start past that key.
    static constexpr int kReadAhead = 8;
    const QString& next(const std::vector<bool>& keyNull) const;
    const QString& previous(const std::vector<bool>& keyNull) const;
    // The same past every record whose key equals the tuple's keys, for when no record with that
    // key is left on that side of the current one: one seek less than next() and previous().
    // Empty in stored order, where every record has the same (empty) key.
    const QString& nextKey(const std::vector<bool>& keyNull) const;
    const QString& previousKey(const std::vector<bool>& keyNull) const;
    // A seek on the first keyNull.size() key fields.
    const QString& seek(SeekOp op, const std::vector<bool>& keyNull) const;

private:
    enum class Shape : std::uint64_t { Next, Previous, Seek, NextKey, PreviousKey };
    const QString& cached(Shape shape, int op, const std::vector<bool>& keyNull) const;
    QString build(Shape shape, int op, const std::vector<bool>& keyNull) const;

    QString branch(const QStringList& conditions, int fromLevel, bool descending,
                   int limit = 1) const;
    static QString compound(const QStringList& branches, int limit = 1);
    QStringList equalUpTo(int level) const;
    void greaterBranches(QStringList& out, int level, const std::vector<bool>& keyNull,
                         int limit = 1) const;
    void lessBranches(QStringList& out, int level, const std::vector<bool>& keyNull,
                      int limit = 1) const;

    QString from_; // SELECT <columns> FROM <table>
    QString first_, last_;
    mutable std::unordered_map<std::uint64_t, QString> texts_; // by shape, operator, Null keys
    QStringList order_;                                        // quoted key columns, then "__bm"
    std::vector<int> keyColumns_;
};

} // namespace filedb::detail
