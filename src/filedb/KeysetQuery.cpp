/*
 * Builds and caches the SQL that moves through a table by keyset, in an index's order or in
 * row-key order when there is no index. Each query selects rows strictly after or before a bound
 * key rather than by offset. The order is the index's key columns followed by the row key, which
 * makes it total. A move or a seek is a union of branches, one per key level, each holding the
 * earlier keys equal and bounding one level. The Null pattern of the bound changes the SQL text,
 * so texts are cached by shape, operator and pattern.
 */
#include "KeysetQuery.h"

#include "Sqlite.h"

namespace filedb::detail {

KeysetQuery::KeysetQuery(const TableInfo& table, const IndexInfo* index) {
    // The row key is always column 0, followed by every field in table order, so result column i+1
    // is field i.
    QStringList columns{rowKeySql()};
    for (const FieldInfo& f : table.fields)
        columns << quoteIdentifier(f.name);
    from_ =
        QStringLiteral("SELECT %1 FROM %2").arg(columns.join(u','), quoteIdentifier(table.name));
    if (index) {
        for (const QString& key : index->fields) {
            // Each index key must name a field of the table; its position is kept in keyColumns_.
            const int at = table.fieldIndex(key);
            keyColumns_.push_back(at);
            order_ << quoteIdentifier(table.fields[at].name);
        }
    }
    // The row key ends the order so that rows equal on every index key still have one fixed order,
    // which the strict bounds rely on.
    order_ << rowKeySql();
    // first_ and last_ are the unbounded reads from either end, using the full order ascending and
    // descending.
    first_ = branch({}, 0, false);
    last_ = branch({}, 0, true);
}

// ORDER BY lists only the levels from fromLevel on, because the conditions already hold the
// earlier levels equal.
QString KeysetQuery::branch(const QStringList& conditions, int fromLevel, bool descending,
                            int limit) const {
    QStringList order;
    for (int i = fromLevel; i < order_.size(); ++i)
        order << (descending ? order_[i] + QLatin1String(" DESC") : order_[i]);
    QString sql = from_;
    if (!conditions.isEmpty())
        sql += QLatin1String(" WHERE ") + conditions.join(QLatin1String(" AND "));
    return sql + QLatin1String(" ORDER BY ") + order.join(u',') +
           QStringLiteral(" LIMIT %1").arg(limit);
}

// Each branch is wrapped in a subselect because a member of a compound SELECT cannot carry its own
// ORDER BY and LIMIT; the outer LIMIT caps the total. An empty list gives an empty string.
QString KeysetQuery::compound(const QStringList& branches, int limit) {
    if (branches.isEmpty())
        return {};
    if (branches.size() == 1)
        return branches.front();
    QStringList parts;
    for (const QString& b : branches)
        parts << QStringLiteral("SELECT * FROM (%1)").arg(b);
    // The branches cover disjoint ranges in move order, so their concatenation is in move order.
    return parts.join(QLatin1String(" UNION ALL ")) + QStringLiteral(" LIMIT %1").arg(limit);
}

// IS is used rather than = so a Null bound matches a Null column; parameter ?j+1 carries key j,
// e.g. level 2 gives "A" IS ?1 AND "B" IS ?2.
QStringList KeysetQuery::equalUpTo(int level) const {
    QStringList conditions;
    for (int j = 0; j < level; ++j)
        conditions << QStringLiteral("%1 IS ?%2").arg(order_[j]).arg(j + 1);
    return conditions;
}

// Adds one branch of rows equal to the bound on the first level keys and greater at level. At the
// row-key level the bound is the row key's own parameter; for a Null bound, every non-Null value
// is greater, since SQLite sorts Null lowest.
void KeysetQuery::greaterBranches(QStringList& out, int level, const std::vector<bool>& keyNull,
                                  int limit) const {
    QStringList conditions = equalUpTo(level);
    if (level == static_cast<int>(keyColumns_.size()))
        conditions << QStringLiteral("%1 > ?%2").arg(rowKeySql()).arg(rowKeyParameter());
    else if (keyNull[level])
        conditions << order_[level] + QLatin1String(" IS NOT NULL");
    else
        conditions << QStringLiteral("%1 > ?%2").arg(order_[level]).arg(level + 1);
    out << branch(conditions, level, false, limit);
}

// This is the descending counterpart. Values below a non-Null bound come first, then the Nulls as
// a separate branch ordered from the next level, since all of them are equal at this one.
void KeysetQuery::lessBranches(QStringList& out, int level, const std::vector<bool>& keyNull,
                               int limit) const {
    const QStringList equal = equalUpTo(level);
    if (level == static_cast<int>(keyColumns_.size())) {
        out << branch(
            equal + QStringList{QStringLiteral("%1 < ?%2").arg(rowKeySql()).arg(rowKeyParameter())},
            level, true, limit);
        return;
    }
    if (keyNull[level])
        return; // nothing sorts below Null
    out << branch(equal + QStringList{QStringLiteral("%1 < ?%2").arg(order_[level]).arg(level + 1)},
                  level, true, limit);
    out << branch(equal + QStringList{order_[level] + QLatin1String(" IS NULL")}, level + 1, true,
                  limit);
}

const QString& KeysetQuery::next(const std::vector<bool>& keyNull) const {
    return cached(Shape::Next, 0, keyNull);
}

const QString& KeysetQuery::previous(const std::vector<bool>& keyNull) const {
    return cached(Shape::Previous, 0, keyNull);
}

const QString& KeysetQuery::nextKey(const std::vector<bool>& keyNull) const {
    return cached(Shape::NextKey, 0, keyNull);
}

const QString& KeysetQuery::previousKey(const std::vector<bool>& keyNull) const {
    return cached(Shape::PreviousKey, 0, keyNull);
}

const QString& KeysetQuery::seek(SeekOp op, const std::vector<bool>& keyNull) const {
    return cached(Shape::Seek, static_cast<int>(op), keyNull);
}

// Bits 0-2 hold the shape, 3-5 the operator, 6-12 the key count, and each Null key sets a bit from
// 13 up, e.g. keyNull {false, true} sets bit 14. texts_ is filled lazily from const methods.
const QString& KeysetQuery::cached(Shape shape, int op, const std::vector<bool>& keyNull) const {
    // An index has at most a few dozen keys, so shape, operator, key count and Null pattern fit
    // in one word.
    std::uint64_t id = static_cast<std::uint64_t>(shape) | static_cast<std::uint64_t>(op) << 3 |
                       static_cast<std::uint64_t>(keyNull.size()) << 6;
    for (size_t i = 0; i < keyNull.size() && i < 51; ++i) {
        if (keyNull[i])
            id |= std::uint64_t{1} << (13 + i);
    }
    auto it = texts_.find(id);
    if (it == texts_.end())
        it = texts_.emplace(id, build(shape, op, keyNull)).first;
    return it->second;
}

QString KeysetQuery::build(Shape shape, int op, const std::vector<bool>& keyNull) const {
    QStringList branches;
    const int keys = static_cast<int>(keyColumns_.size());
    constexpr int kWithPeek = kReadAhead + 1;
    // Next starts at the row-key level and works outward, so the branches come in ascending order:
    // the same keys with a later row key, then shallower levels. NextKey starts one level up,
    // which skips rows whose index keys all equal the bound.
    if (shape == Shape::Next || shape == Shape::NextKey) {
        for (int level = shape == Shape::Next ? keys : keys - 1; level >= 0; --level)
            greaterBranches(branches, level, keyNull, kWithPeek);
        return compound(branches, kWithPeek);
    }
    if (shape == Shape::Previous || shape == Shape::PreviousKey) {
        for (int level = shape == Shape::Previous ? keys : keys - 1; level >= 0; --level)
            lessBranches(branches, level, keyNull, kWithPeek);
        return compound(branches, kWithPeek);
    }
    // A seek compares only the m keys it was given, which can be fewer than the index has, so the
    // levels below m stay unbounded.
    const int m = static_cast<int>(keyNull.size());
    switch (static_cast<SeekOp>(op)) {
    // Equal holds all m keys equal and orders by the remaining levels; GreaterEqual reads that
    // block before the greater branches, and LessEqual reads it descending before the lesser ones.
    case SeekOp::Equal:
        branches << branch(equalUpTo(m), m, false);
        break;
    case SeekOp::GreaterEqual:
        branches << branch(equalUpTo(m), m, false);
        [[fallthrough]];
    case SeekOp::Greater:
        for (int level = m - 1; level >= 0; --level)
            greaterBranches(branches, level, keyNull);
        break;
    case SeekOp::LessEqual:
        branches << branch(equalUpTo(m), m, true);
        [[fallthrough]];
    case SeekOp::Less:
        for (int level = m - 1; level >= 0; --level)
            lessBranches(branches, level, keyNull);
        break;
    }
    return compound(branches);
}

} // namespace filedb::detail
