// The names of the tables the program opens, grouped by the file that holds them, spelt here
// once. The names of their fields and indexes stay with the code that reads them
// (toolkit/NetTables.h, rights/RightsTables.h); an index often bears its table's name, but it is
// an index name all the same.
//
// The tables belong to the database definitions: the program creates and alters none of them
// (the definition update and the table emptying re-create tables from their definitions).
#pragma once

#include <QString>

namespace toolkit::tables {

// The network database (VKTNET.MDB). The definition file keeps copies of MODULES and
// USERACCESSITEMS under the same names.
inline const QString kModules = QStringLiteral("MODULES");
inline const QString kUserAccessItems = QStringLiteral("USERACCESSITEMS");
inline const QString kNetSettings = QStringLiteral("NETSETTINGS"); // the module last chosen
inline const QString kNetTags = QStringLiteral("NETTAGS");         // the next tag of each kind
inline const QString kRecordLocks = QStringLiteral("RECORDLOCKS");
inline const QString kTemplates = QStringLiteral("URTEMPLATES");
inline const QString kTemplateItems = QStringLiteral("URTITEMS");
inline const QString kUserList = QStringLiteral("USERLIST");
inline const QString kUserRights = QStringLiteral("USERRIGHTS");

// The definition file (VKTDEF.MDB).
inline const QString kDatabases = QStringLiteral("DATABASES");
inline const QString kNewDef = QStringLiteral("NEWDEF");
inline const QString kNewIndexes = QStringLiteral("NEWINDEXES");
inline const QString kOldDef = QStringLiteral("OLDDEF");
inline const QString kOldIndexes = QStringLiteral("OLDINDEXES");
inline const QString kActivityLog = QStringLiteral("ACTIVITYLOG");

// The job-site list (DBPATHS.MDB) and the counter of its tags.
inline const QString kDbPaths = QStringLiteral("DBPATHS");
inline const QString kDbTags = QStringLiteral("DBTAGS");

// The location files (NETPATH.MDB, OBWPATH.MDB), each with one table of its own name.
inline const QString kNetPath = QStringLiteral("NETPATH");
inline const QString kObwPath = QStringLiteral("OBWPATH");

// The local user database.
inline const QString kSettings = QStringLiteral("SETTINGS");
inline const QString kDbSettings = QStringLiteral("DBSETTINGS");

// The counter table zqGetNewTag uses when its caller names none.
inline const QString kSysTags = QStringLiteral("SYSTAGS");

} // namespace toolkit::tables
