/*
 * Maps a module's three-letter id to its name and its path database file through a fixed table
 * searched in order.
 */
#include "SuiteModules.h"

#include <array>

namespace shell {

namespace {

struct Entry {
    const char* id;
    const char* name;
    const char* pathDatabase;
};

// Lomberin keeps no path database of its own and shares Pellmoor's.
constexpr std::array<Entry, 7> kModules{{
    {"QBN", "Pellmoor", "QBNPATH.MDB"},
    {"WVD", "Corvatch", "WVDPATH.MDB"},
    {"GVJ", "Thresk", "GVJPATH.MDB"},
    {"YGU", "Lomberin", "QBNPATH.MDB"},
    {"HVZ", "Sarnfield", "HVZPATH.MDB"},
    {"KQF", "Vintreau", ""},
    {"NET", "Quorvane", "NETPATH.MDB"},
}};

} // namespace

SuiteModule suiteModule(const QString& moduleId) {
    for (const Entry& entry : kModules) {
        // Ids compare exactly, letter case included.
        if (moduleId == QLatin1String(entry.id))
            return {QString::fromLatin1(entry.name), QString::fromLatin1(entry.pathDatabase)};
    }
    // An unknown id answers fixed placeholder texts rather than failing.
    return {QStringLiteral("????"), QStringLiteral("   ")};
}

} // namespace shell
