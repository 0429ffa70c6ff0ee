// The location file NETPATH.MDB of the current folder, as the network settings window keeps it.
//
// - A missing location file is replaced by a copy of a suite module's path database from the
//   same folder. The copy never overwrites: a file that is there already, under any letter case,
//   makes the copy fail, so a look-up that could not tell whether the file exists cannot destroy
//   it. Both names are fixed file names in the current folder; nothing stored chooses them.
// - A copied path database keeps its location in the first table whose name contains "PATH"
//   (upper case); that table is given the standard name NETPATH.
// - Writing a location stores the text unchanged in the first row, adding the row when there is
//   none.
// Failures reach the caller as data-layer errors.
#pragma once

#include <QString>

namespace shell {

inline const QString kLocationFile = QStringLiteral("NETPATH.MDB");

// Copies `pathDatabase` (a bare file name) of the current folder to NETPATH.MDB beside it.
void copyPathDatabase(const QString& pathDatabase);

// Renames the first table of NETPATH.MDB whose name contains "PATH" to NETPATH, when it has
// another name. A file without such a table is an error.
void adoptLocationTable();

// Stores `location` as Path of the first row of table NETPATH.
void writeLocation(const QString& location);

} // namespace shell
