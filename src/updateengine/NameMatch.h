// Key-group look-ups on the definition file's tables that disregard letter case.
//
// Reference rows hold upper-cased names, captured rows the target's own case, so a seek followed
// by an exact comparison (the toolkit's zqSeekBookmark) would miss a table stored as "Orders"
// and the engine would re-create or drop it. These helpers compare names trimmed and without
// regard to letter case; numbers compare by value.
#pragma once

#include "filedb/Recordset.h"
#include "filedb/Value.h"

#include <QString>
#include <utility>
#include <vector>

namespace dbupdate {

using NameKeys = std::vector<std::pair<QString, QString>>; // field name, key text

// Two names equal without regard to letter case and surrounding blanks.
bool sameName(const QString& a, const QString& b);

// A field of the current record read through zqNullCheck, as text with blanks trimmed.
QString fieldText(const filedb::Recordset& rs, const QString& field);

// A field of the current record read through zqNullCheck as a 16-bit integer.
int fieldInt(const filedb::Recordset& rs, const QString& field);

// True when the recordset stands on a record whose key fields match `keys`.
bool inGroup(const filedb::Recordset& rs, const NameKeys& keys);

// Sets `index`, seeks ">=" on the keys (the index's leading fields in order) and answers whether
// the record found belongs to the key group; the recordset stays where the seek put it.
bool seekGroup(filedb::Recordset& rs, const QString& index, const NameKeys& keys);

} // namespace dbupdate
