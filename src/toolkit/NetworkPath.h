// The full path of the network database VKTNET.MDB, found anew at every call.
//
// Roads, in order:
// 1. NETPATH.MDB in the current folder: its table NETPATH's first record's Path is the folder (a
//    missing record is added; a blank Path is filled with the current folder and stored); the
//    folder argument is not used.
// 2. Otherwise the folder argument joined with VKTNET.MDB, when that file exists.
// 3. Otherwise the bare name VKTNET.MDB, when it exists in the current folder.
// Then the path must name an existing file: if not, quiet mode answers " ", else the
// "Cannot Access" box is shown and the answer is "ERROR". A failure reading or writing
// NETPATH.MDB shows the "Error During Processing" box and answers "ERROR", in quiet mode too.
// Stored folders may use "\"; it is read as "/", and no separator is doubled.
#pragma once

#include <QString>

namespace toolkit {

QString zqNetPath(const QString& folder, bool quiet);

// The folder that NETPATH.MDB in the current folder names, without surrounding blanks: a missing
// record is added, and a blank Path is filled with the current folder and stored. Failures are
// not trapped: the caller reports them in its own way.
QString networkFolderFromLocationFile();

} // namespace toolkit
