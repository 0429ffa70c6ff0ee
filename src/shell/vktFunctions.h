// vktFunctions: the suite module names, and the user's settings swapped between job sites.
//
// The settings live in the local user database VKTUSER.MDB (platform::localUserFolder()):
// SETTINGS holds the user's current settings in its first row, DBSETTINGS one row per job site
// keyed by DBTAG (index "DBSETTINGS"). A copy between the two goes by field name, letter case
// included, over every field the tables share except DBTAG, and carries each value unchanged
// (Null too). Fields of either table without a namesake in the other are left alone. Each call
// opens and closes the database within itself.
#pragma once

#include <QString>
#include <cstdint>

namespace shell {

// The display name of a suite module from its one-letter code (exact, upper case); every other
// code, the empty one too, gives "Pellmoor".
QString vktModuleName(const QString& strModuleID);

// Stores the current settings under job site `tag`, adding its DBSETTINGS row when missing.
// `folder` is not used: the database's place is fixed. Answers false after the box "Could not
// Save User Settings for Job Site"; nothing is then stored.
bool vktSaveUserSettings(const QString& folder, std::int32_t tag);

// Makes the settings stored under job site `tag` the current settings; a job site without a
// row first gets one holding only its tag (the other fields take the table's defaults). `folder`
// is not used. Answers false after the box "Could not Load User Settings for Job Site Selected.
// Field Name: " and the last field read; SETTINGS is then unchanged, while a DBSETTINGS row added
// on the way stays.
bool vktLoadUserSettings(const QString& folder, std::int32_t tag);

} // namespace shell
