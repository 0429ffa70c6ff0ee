// File existence by look-up.
//
// zqDir finds a normal file (a regular file whose name does not begin with "."; not a folder,
// device or socket) by its path, full or bare (a bare name is looked for in the current folder).
// Stored paths may use "\" between components; the folders and the name are matched without
// regard to letter case. Callers test the answer with zqHasText or zqIsBlank only.
#pragma once

#include <QString>

namespace toolkit {

// The file's name as it is on disk (without its folder); "" when no normal file matches; " " when
// the look-up itself fails (a drive letter, an empty or malformed path, an unreadable folder).
QString zqDir(const QString& path);

} // namespace toolkit
