// Tag numbers drawn from a one-record counter table.
//
// The counter record holds, per kind of tag, the next number to give (an empty or 0 value counts
// as 1). zqGetNewTag reads and advances it inside one write transaction of a workspace of its own
// ("wksMAIN"), with pessimistic locking, so two programs drawing from the same counter never get
// the same number. A draw that meets the other program's lock is not retried: it shows its box,
// answers 0 and leaves the counter unchanged (the transaction is rolled back).
#pragma once

#include <QString>
#include <cstdint>

namespace toolkit {

// prefix × 1000000 + the counter's value, advancing the counter by one; 0 after the failure box.
// A blank file name means "MAIN.MDB", a blank table name "SYSTAGS"; a blank folder means the
// current folder.
std::int32_t zqGetNewTag(const QString& folder, const QString& column, const QString& fileName,
                         const QString& table, std::int32_t prefix);

} // namespace toolkit
