// Names of the fields of the network database's user-rights tables, of the indexes the windows
// set, and the entry widths of the fields that are typed. The tables' own names are in
// toolkit/TableNames.h.
//
// The tables belong to the database definition; no window creates, alters or empties them. A
// template's tag is never below 1, because tag 0 (or no value) on a user's right marks a right
// entered by hand.
#pragma once

#include "toolkit/TableNames.h"

#include <QString>

namespace rights::tables {

// URTEMPLATES: one row per user-rights template.
inline const QString kTemplatesCodeIndex = QStringLiteral("URTCODE");
inline const QString kTemplatesNameIndex = QStringLiteral("URTNAME");
inline const QString kTemplatesTagIndex = QStringLiteral("URTTAG");
inline const QString kTemplatesIndex = QStringLiteral("URTEMPLATES"); // the refresh's fallback
inline const QString kUrtTag = QStringLiteral("URTTAG");
inline const QString kUrtCode = QStringLiteral("URTCODE");
inline const QString kUrtName = QStringLiteral("URTNAME");
constexpr int kUrtCodeWidth = 8;
constexpr int kUrtNameWidth = 50;

// URTITEMS: one row per access item of a template; index "URTITEMS" has URTTAG first.
inline const QString kTemplateItemsIndex = QStringLiteral("URTITEMS");
inline const QString kUaiTag = QStringLiteral("UAITAG");
inline const QString kAllowed = QStringLiteral("ALLOWED");
constexpr int kAllowedWidth = 1;

// USERLIST: one row per user.
inline const QString kUsersNameIndex = QStringLiteral("USERNAME");
inline const QString kUsersIndex = QStringLiteral("USERLIST"); // the refresh's fallback
inline const QString kUserTag = QStringLiteral("USERTAG");
inline const QString kUserName = QStringLiteral("UserName");
inline const QString kRemarks = QStringLiteral("REMARKS");
inline const QString kAdmin = QStringLiteral("ADMIN");
constexpr int kUserNameWidth = 20;
constexpr int kRemarksWidth = 40;
constexpr int kAdminWidth = 1;

// USERRIGHTS: one row per right of a user; index "USERRIGHTS" has USERTAG first, index
// "URTTAG" is USERTAG, URTTAG.
inline const QString kUserRightsIndex = QStringLiteral("USERRIGHTS");
inline const QString kUserRightsTemplateIndex = QStringLiteral("URTTAG");

} // namespace rights::tables
