// Names of the fields of the network database's tables of modules, access items, settings and
// tags, of the indexes the windows set, and the entry widths of the fields that are typed. The
// tables' own names are in toolkit/TableNames.h.
//
// The tables belong to the database definition; windows never create or alter them.
#pragma once

#include "toolkit/TableNames.h"

#include <QString>

namespace toolkit::net {

inline const QString kDatabaseFile = QStringLiteral("VKTNET.MDB");
inline const QString kWorkspace = QStringLiteral("wksNET");

// MODULES: one row per suite module; index "MODULES" on MODULEID.
inline const QString kModulesIndex = QStringLiteral("MODULES");
inline const QString kModuleId = QStringLiteral("MODULEID");
inline const QString kModuleName = QStringLiteral("MODULENAME");
constexpr int kModuleIdWidth = 3;
constexpr int kModuleNameWidth = 50;

// USERACCESSITEMS: one row per access item of a module.
inline const QString kAccessItemsIndex = QStringLiteral("USERACCESSITEMS"); // MODULEID, UAICODE
inline const QString kUaiCodeIndex = QStringLiteral("UAICODE");
inline const QString kUaiTagIndex = QStringLiteral("UAITAG");
inline const QString kUaiDescIndex = QStringLiteral("UAIDESC");          // Desc
inline const QString kUaiModuleDescIndex = QStringLiteral("UAIMODDESC"); // MODULEID, Desc
inline const QString kUaiTag = QStringLiteral("UAITAG");
inline const QString kUaiCode = QStringLiteral("UAICODE");
inline const QString kDesc = QStringLiteral("Desc");
inline const QString kFormName = QStringLiteral("FORMNAME");
constexpr int kUaiCodeWidth = 8;
constexpr int kDescWidth = 50;
constexpr int kFormNameWidth = 16;

// NETTAGS: one row, the next tag of each kind, in a column named as the tag column of the
// table whose records carry it (URTEMPLATES, USERLIST).
inline const QString kUrtTag = QStringLiteral("URTTAG");
inline const QString kUserTag = QStringLiteral("USERTAG");

} // namespace toolkit::net
