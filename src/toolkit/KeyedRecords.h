// Keyed record helpers: the records of a table recordset whose fields hold given key values (a
// key group), found, tested and left after a delete.
//
// A key pair is a key value and a field of the same recordset; the field follows the recordset,
// so its value is always the current record's. A key list ends at its first pair whose key is
// Empty (not given). Key comparisons are exact (ValueCompare.h), while the data layer's seek
// ignores letter case, so a seek may land on a record that the comparison then refuses.
// Positions travel as bookmark texts; " " or "" means no record.
#pragma once

#include "filedb/Recordset.h"
#include "filedb/Value.h"

#include <QString>
#include <vector>

namespace toolkit {

struct KeyPair {
    filedb::Value key;
    filedb::Field field;
};

using KeyList = std::vector<KeyPair>;

// Sets the recordset's index (it stays set), seeks ">=" on the keys (1 to 6, the index's
// leading fields in order) and answers the bookmark of the record found when each key's field
// equals its key; "" otherwise. The recordset stays where the seek put it. Failures reach the
// caller.
QString zqSeekBookmark(filedb::Recordset& recordset, const QString& indexName, const KeyList& keys);

// True when the recordset holds records, stands on one, and each given field (read through
// zqNullCheck) equals its key; up to 9 pairs. Any failure answers False.
bool zqRecordMatches(filedb::Recordset& recordset, const KeyList& keys = {});

// The bookmark of the record after `bookmark` when it belongs to the key group (up to 5 pairs),
// else of the record before it when that does, else " ". The recordset stays on the last record
// examined. Failures (a bookmark of a deleted record) reach the caller.
QString zqNeighborBookmark(filedb::Recordset& recordset, const QString& bookmark,
                           const KeyList& keys = {});

} // namespace toolkit
