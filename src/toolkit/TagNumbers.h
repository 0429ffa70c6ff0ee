// Tag numbers drawn from a one-record counter table.
//
// The counter record holds, per kind of tag, the next number to give (an empty or 0 value counts
// as 1). zqGetNewTag reads and advances it inside one write transaction of a workspace of its own
// ("wksMAIN"), with pessimistic locking, so two programs drawing from the same counter never get
// the same number. A draw that meets the other program's lock is not retried: it shows its box,
// answers 0 and leaves the counter unchanged (the transaction is rolled back).
//
// Tags are never given back, so a counter at or below a tag already in use (a counter written by
// hand, restored from an old copy, or never advanced by another program) would hand out a tag
// that a record holds, and every add would then fail. Every draw, here and from NETTAGS, therefore
// passes the counter through counterPastTagsInUse inside its transaction: the counter only ever
// moves forward, past the highest tag in use.
#pragma once

#include <QString>
#include <cstdint>

namespace filedb {
class Recordset;
}

namespace toolkit {

// The counter value to hand out: `counterValue`, or one past the highest tag in use when the
// counter has fallen to or below it. The tags in use are the values of `column` in `tagged` (the
// table whose records carry the tags); a tag is prefix × 1000000 + counter value.
std::int64_t counterPastTagsInUse(const filedb::Recordset& tagged, const QString& column,
                                  std::int64_t counterValue, std::int32_t prefix = 0);

// prefix × 1000000 + the counter's value, advancing the counter by one; 0 after the failure box.
// A blank file name means "MAIN.MDB", a blank table name "SYSTAGS"; a blank folder means the
// current folder. `taggedTable`, when given, is the table of the same database whose records
// carry these tags in a column of the counter column's name: the draw never hands out a tag in
// use there.
std::int32_t zqGetNewTag(const QString& folder, const QString& column, const QString& fileName,
                         const QString& table, std::int32_t prefix,
                         const QString& taggedTable = QString());

} // namespace toolkit
