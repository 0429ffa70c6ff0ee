// Tag numbers drawn from a one-record counter table.
//
// The counter record holds, per kind of tag, the next number to give (an empty or 0 value counts
// as 1). zqGetNewTag reads and advances it inside one write transaction of a workspace of its own
// ("wksMAIN"), with pessimistic locking, so two programs drawing from the same counter never get
// the same number. A draw that meets the other program's lock is not retried: it shows its box,
// answers 0 and leaves the counter unchanged (the transaction is rolled back).
//
// Tags are never given back, so a counter at or below a tag already in use (a counter written by
// hand, restored from an old copy, never advanced by another program, or a counter row that is
// gone) would hand out a tag that a record holds, and every add would then fail. Nor may it hand
// out the tag of a deleted record while rows of other tables still name it (a user's right or a
// template's item naming a deleted access item): the new record would silently take over those
// rows. Every draw, here and from NETTAGS, therefore passes the counter through
// counterPastTagsInUse inside its transaction: the counter only ever moves forward, past the
// highest tag that the tagged table carries or any other table names.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace filedb {
class Database;
}

namespace toolkit {

// A column whose values are tags of one kind: the tagged table's own tag column, or a column
// through which another table's rows name records of that kind.
struct TagColumn {
    QString table;
    QString column;
};

// The counter value to hand out: `counterValue`, or one past the highest tag in use when the
// counter has fallen to or below it. The tags in use are the values of `tagged` (the table whose
// records carry the tags; it must exist) and of every column in `naming` (a table or column that
// the database does not hold names nothing); a tag is prefix × 1000000 + counter value.
std::int64_t counterPastTagsInUse(filedb::Database& database, const TagColumn& tagged,
                                  const std::vector<TagColumn>& naming, std::int64_t counterValue,
                                  std::int32_t prefix = 0);

// prefix × 1000000 + the counter's value, advancing the counter by one; 0 after the failure box.
// A blank file name means "MAIN.MDB", a blank table name "SYSTAGS"; a blank folder means the
// current folder. `taggedTable`, when given, is the table of the same database whose records
// carry these tags in a column of the counter column's name: the draw never hands out a tag in
// use there.
std::int32_t zqGetNewTag(const QString& folder, const QString& column, const QString& fileName,
                         const QString& table, std::int32_t prefix,
                         const QString& taggedTable = QString());

} // namespace toolkit
