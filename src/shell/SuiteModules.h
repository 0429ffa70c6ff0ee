// The suite modules that open the network settings window: the name each shows in the window's
// caption and the path database whose copy stands in for a missing NETPATH.MDB.
//
// Codes are matched exactly, letter case counting. An unknown or blank code has the name "????"
// and no path database, as has a known module that keeps none.
#pragma once

#include <QString>

namespace shell {

struct SuiteModule {
    QString name;         // shown after "Network Settings - "
    QString pathDatabase; // bare file name in the current folder; blank when there is none
};

SuiteModule suiteModule(const QString& moduleId);

} // namespace shell
