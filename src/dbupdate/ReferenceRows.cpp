/*
 * Caches the rows of one database from a reference recordset and answers group look-ups from
 * memory instead of from the table. read keeps the field names and, for each row of the DBNAME
 * group, both the stored values and their zqNullCheck forms. seekGroup then scans from the first
 * cached row past those ordered before the keys, and inGroup, moveNext, text and number walk the
 * group from there. Every look-up must begin with DBNAME set to the database that was read.
 * Reading a field the table lacks, or reading past the last row, throws a logic_error.
 */
#include "ReferenceRows.h"

#include "toolkit/FieldValues.h"

#include <stdexcept>

namespace dbupdate {

namespace {

// The first key of every group: read seeks by it, and seekGroup refuses keys that do not start
// with it.
const QString kDatabaseField = QStringLiteral("DBNAME");

// SQLite's NOCASE collation: the UTF-8 bytes compared with the ASCII capitals folded to small
// letters, then the shorter first.
int compareNoCase(const QString& a, const QString& b) {
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    const auto fold = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Only the bytes of ASCII capitals change; the bytes of multibyte UTF-8 characters are
        // 0x80 or above and pass unfolded.
        return u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u;
    };
    const qsizetype n = std::min(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int d = fold(x[i]) - fold(y[i]);
        if (d != 0)
            return d;
    }
    // The common part is equal, so length decides: "ab" against "ABC" gives 2 - 3 = -1, and the
    // shorter sorts first.
    return static_cast<int>(x.size() - y.size());
}

} // namespace

// The cursor goes back to the first row even when the group turns out empty. A failed seek leaves
// no rows but keeps the field names, so column still works.
void ReferenceRows::read(filedb::Recordset& rs, const QString& index, const QString& dbName) {
    dbName_ = dbName;
    fields_.clear();
    rows_.clear();
    at_ = 0;
    const int count = rs.fieldCount();
    for (int f = 0; f < count; ++f)
        fields_ << rs.fields(f).name();
    // The free functions dbupdate::seekGroup and dbupdate::inGroup act on the recordset, not on
    // the cached rows.
    const NameKeys database{{kDatabaseField, dbName}};
    if (!dbupdate::seekGroup(rs, index, database))
        return;
    while (dbupdate::inGroup(rs, database)) {
        Row row;
        for (int f = 0; f < count; ++f) {
            const filedb::Field field = rs.fields(f);
            // stored keeps Null as Null for the ordering test in before; checked holds the
            // defaults that text and number read.
            row.stored.push_back(field.value());
            row.checked.push_back(toolkit::zqNullCheck(field));
        }
        rows_.push_back(std::move(row));
        rs.moveNext();
    }
}

int ReferenceRows::column(const QString& field) const {
    for (int at = 0; at < fields_.size(); ++at) {
        // Matches case-insensitively and takes the first hit. Each call scans the names again.
        if (fields_[at].compare(field, Qt::CaseInsensitive) == 0)
            return at;
    }
    throw std::logic_error("a reference field the table does not have");
}

const ReferenceRows::Row& ReferenceRows::current() const {
    if (at_ >= rows_.size())
        throw std::logic_error("no current reference row");
    return rows_[at_];
}

bool ReferenceRows::before(const Row& row, const NameKeys& keys) const {
    for (const auto& [field, key] : keys) {
        const filedb::Value& stored = row.stored[column(field)];
        // A Null key sorts ahead of any text, so a row with Null in a key field counts as before
        // the group and is skipped.
        if (stored.isNull())
            return true;
        const int order = compareNoCase(stored.toString(), key);
        // The first key that differs decides. Equal on every key means the row is in the group,
        // not before it.
        if (order != 0)
            return order < 0;
    }
    return false;
}

bool ReferenceRows::seekGroup(const NameKeys& keys) {
    // The database name is compared exactly, case included, against the name given to read.
    if (keys.empty() || keys.front().first != kDatabaseField || keys.front().second != dbName_)
        throw std::logic_error("a reference look-up outside the database read");
    at_ = 0;
    // A linear scan from row 0 on every seek. It relies on rows_ keeping the order the index
    // delivered them in.
    while (at_ < rows_.size() && before(rows_[at_], keys))
        ++at_;
    return inGroup(keys);
}

bool ReferenceRows::inGroup(const NameKeys& keys) const {
    if (at_ >= rows_.size())
        return false;
    for (const auto& [field, key] : keys) {
        // Compares the trimmed, null-checked text, while before compares the untrimmed stored
        // value.
        if (!sameName(text(field), key))
            return false;
    }
    return true;
}

void ReferenceRows::moveNext() {
    // Called only for its check: it throws when the cursor is already past the last row.
    current();
    ++at_;
}

QString ReferenceRows::text(const QString& field) const {
    // zqNullCheck turns Null into a default before the spaces are trimmed.
    return toolkit::trimSpaces(current().checked[column(field)].toString());
}

int ReferenceRows::number(const QString& field) const {
    return current().checked[column(field)].toInt();
}

} // namespace dbupdate
