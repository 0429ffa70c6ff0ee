// Tag numbers from the network database's counter table NETTAGS, and the shared setting row of
// NETSETTINGS: the rules every window that takes a tag or reads the current module follows.
//
// NETTAGS holds one row; each Long column (UAITAG, URTTAG, USERTAG) is the tag that the next new
// row of its kind receives. A new tag is read, the column advanced and the new row added inside
// one write transaction of the window's workspace, so that two programs adding at the same
// moment never receive the same tag, and a row that is not stored gives its tag back. When the
// table has no row, the row is added with the new tag 1 and every counter column seeded, so that
// no kind of tag starts at 0. A template tag is never below 1. A counter that has fallen to or
// below the highest tag of its kind in use moves past it in the same transaction
// (toolkit::counterPastTagsInUse), so no add fails on a taken tag and no new record takes over
// the rows that still name a deleted one. In use are the tags that the kind's own table carries
// (URTEMPLATES, USERLIST, USERACCESSITEMS) and those that other rows name: template tags in
// URTITEMS and USERRIGHTS, user numbers in USERRIGHTS and RECORDLOCKS, access-item tags in
// URTITEMS and USERRIGHTS.
#pragma once

#include "filedb/Recordset.h"
#include "filedb/Workspace.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace toolkit {

// Inside a write transaction already begun: takes the next tag of `column` and advances the
// counter. Engine failures (an overflowing counter included) reach the caller.
std::int32_t takeNetTag(filedb::Database& database, const QString& column);

// Begins a write transaction on `workspace`, takes the next tag of `column` from the NETTAGS
// table of `database`, calls `addRecord` with it, and commits; on any failure rolls back (the
// counter keeps its value) and rethrows. Answers the tag.
std::int32_t addWithNetTag(filedb::Workspace& workspace, filedb::Database& database,
                           const QString& column,
                           const std::function<void(std::int32_t tag)>& addRecord);

// The module last chosen in the access items window: MODULEID of the first NETSETTINGS row,
// after adding the row with three blanks when the table has none.
QString readCurrentModule(filedb::Recordset& netSettings);

// Stores `moduleId` as the module last chosen (the first NETSETTINGS row).
void writeCurrentModule(filedb::Recordset& netSettings, const QString& moduleId);

} // namespace toolkit
