// Names of the network database's tables of modules, access items, settings and tags, of their
// fields and of the indexes the windows set, and the entry widths of the fields that are typed.
//
// The tables belong to the database definition; windows never create or alter them.
#pragma once

#include <QString>

namespace netaccess::net {

inline const QString kDatabaseFile = QStringLiteral("VKTNET.MDB");
inline const QString kWorkspace = QStringLiteral("wksNET");

// MODULES: one row per suite module; index "MODULES" on MODULEID.
inline const QString kModules = QStringLiteral("MODULES");
inline const QString kModulesIndex = QStringLiteral("MODULES");
inline const QString kModuleId = QStringLiteral("MODULEID");
inline const QString kModuleName = QStringLiteral("MODULENAME");
constexpr int kModuleIdWidth = 3;
constexpr int kModuleNameWidth = 50;

// USERACCESSITEMS: one row per access item of a module.
inline const QString kAccessItems = QStringLiteral("USERACCESSITEMS");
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

// NETSETTINGS: one row, the module last chosen in the access items window.
inline const QString kNetSettings = QStringLiteral("NETSETTINGS");

// NETTAGS: one row, the next tag of each kind.
inline const QString kNetTags = QStringLiteral("NETTAGS");
inline const QString kUrtTag = QStringLiteral("URTTAG");
inline const QString kUserTag = QStringLiteral("USERTAG");
// The tables whose records carry each kind of tag, in a column of the counter column's name.
inline const QString kTemplatesTable = QStringLiteral("URTEMPLATES");
inline const QString kUsersTable = QStringLiteral("USERLIST");

} // namespace netaccess::net
