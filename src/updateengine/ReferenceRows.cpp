/*
 * Holds one database's reference rows in memory and answers the NameMatch look-ups from them as
 * the recordset would. read first fills the column names. It then walks the rows from a ">=" seek
 * on DBNAME while they stay in that database, keeping a NOCASE-folded byte key for ordering and a
 * zqNullCheck value for reading. seekGroup binary-searches the folded keys, and at_ is the cursor
 * that inGroup, moveNext, text and number share; rows_.size() means past the rows. read must come
 * before any look-up.
 */
#include "ReferenceRows.h"

#include "filedb/TextKeys.h"
#include "toolkit/FieldValues.h"

#include <algorithm>
#include <stdexcept>

namespace dbupdate {

namespace {

const QString kDatabaseField = QStringLiteral("DBNAME");

// SQLite's NOCASE collation compares the UTF-8 bytes with the ASCII capitals folded to small
// letters, the shorter first: folded once, the texts compare as plain bytes.
QByteArray foldedForOrder(const QString& text) {
    return filedb::nocaseFolded(text).toUtf8();
}

} // namespace

void ReferenceRows::read(filedb::Recordset& rs, const QString& index, const QString& dbName) {
    // Every call starts from empty state, so reading another database discards the previous one's
    // rows.
    dbName_ = dbName;
    fields_.clear();
    rows_.clear();
    at_ = 0;
    const int count = rs.fieldCount();
    for (int f = 0; f < count; ++f)
        fields_ << rs.fields(f).name();
    const NameKeys database{{kDatabaseField, dbName}};
    // With no group the rows stay empty and at_ is 0, so every later inGroup answers false.
    if (!dbupdate::seekGroup(rs, index, database))
        return;
    while (dbupdate::inGroup(rs, database)) {
        Row row;
        for (int f = 0; f < count; ++f) {
            const filedb::Field field = rs.fields(f);
            const filedb::Value stored = field.value();
            // A Null becomes nullopt, which the search treats as below any text.
            row.order.push_back(stored.isNull() ? std::nullopt
                                                : std::optional(foldedForOrder(stored.toString())));
            row.checked.push_back(toolkit::zqNullCheck(field));
        }
        rows_.push_back(std::move(row));
        rs.moveNext();
    }
}

int ReferenceRows::column(const QString& field) const {
    for (int at = 0; at < fields_.size(); ++at) {
        if (fields_[at].compare(field, Qt::CaseInsensitive) == 0)
            return at;
    }
    // A field name that is not among the table's columns is a programming error, not a miss.
    throw std::logic_error("a reference field the table does not have");
}

const ReferenceRows::Row& ReferenceRows::current() const {
    if (at_ >= rows_.size())
        throw std::logic_error("no current reference row");
    return rows_[at_];
}

bool ReferenceRows::seekGroup(const NameKeys& keys) {
    // The comparison with the name read is exact, not case-insensitive. The rows cover only that
    // database, so any other look-up would be answered wrongly.
    if (keys.empty() || keys.front().first != kDatabaseField || keys.front().second != dbName_)
        throw std::logic_error("a reference look-up outside the database read");
    std::vector<std::pair<int, QByteArray>> wanted;
    for (const auto& [field, key] : keys)
        wanted.emplace_back(column(field), foldedForOrder(key));
    // The first row whose leading keys are not below the wanted ones, as a ">=" seek finds it.
    const auto below = [&](const Row& row, const std::vector<std::pair<int, QByteArray>>& keys) {
        // Keys compare in order and the first differing one decides; a stored Null counts as
        // below. When all keys are equal the row is not below, so lower_bound stops on the first
        // equal row.
        for (const auto& [at, key] : keys) {
            const std::optional<QByteArray>& stored = row.order[at];
            if (!stored)
                return true;
            if (*stored != key)
                return *stored < key;
        }
        return false;
    };
    // lower_bound relies on rows_ already being in this order, which read takes from the index.
    at_ = static_cast<size_t>(std::lower_bound(rows_.begin(), rows_.end(), wanted, below) -
                              rows_.begin());
    return inGroup(keys);
}

bool ReferenceRows::inGroup(const NameKeys& keys) const {
    if (at_ >= rows_.size())
        return false;
    for (const auto& [field, key] : keys) {
        if (!sameName(text(field), key))
            return false;
    }
    return true;
}

void ReferenceRows::moveNext() {
    // current() throws past the last row, so moveNext there raises logic_error instead of
    // advancing.
    current();
    ++at_;
}

QString ReferenceRows::text(const QString& field) const {
    return toolkit::trimSpaces(current().checked[column(field)].toString());
}

int ReferenceRows::number(const QString& field) const {
    return current().checked[column(field)].toInt();
}

} // namespace dbupdate
