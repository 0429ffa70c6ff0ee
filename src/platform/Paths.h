// Paths and fixed folders.
//
// Folders keep their letter case, the separator is "/", and a file name is found without regard
// to letter case inside its folder: stored configuration names files as "VKTNET.MDB" or
// "vktnet.mdb" interchangeably, while Linux file systems are case-sensitive.
#pragma once

#include <QString>

namespace platform {

// Joins a folder and a name with exactly one "/" between them. A blank folder gives the name.
QString joinPath(const QString& folder, const QString& name);

// Removes one trailing "/" (or "\"), but never the root "/" itself.
QString stripTrailingSeparator(const QString& path);

// Finds an existing file or folder whose path matches `path` component by component without
// regard to letter case. An exact match wins over a case-folded one. Answers the path as it
// exists on disk, or an empty string when nothing matches. A relative path is resolved against
// the current folder and answered relative again.
QString findIgnoringCase(const QString& path);

// The local user folder that holds VKTUSER.MDB: $XDG_DATA_HOME/quorvane/VKTUSER.
QString localUserFolder();

// A path as stored data writes it ("\" between components) with "/" instead.
QString fromStoredPath(const QString& path);

// True when the path begins with a drive letter ("C:"): it names no place on this system, so a
// look-up of it fails instead of being read as a relative name.
bool namesDrive(const QString& path);

// The current working folder, where the location databases live.
QString currentFolder();

} // namespace platform
