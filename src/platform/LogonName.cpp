/*
 * Answers the login name of the effective user, or the name set by the innermost live
 * LogonNameOverride. Each override saves the previous value and puts it back when destroyed, so
 * overrides nest when they are destroyed in reverse order.
 */
#include "LogonName.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace platform {

namespace {

// A function-local static shared by every override in the process.
std::optional<QString>& overridden() {
    static std::optional<QString> name;
    return name;
}

} // namespace

LogonNameOverride::LogonNameOverride(const QString& name) : previous_(overridden()) {
    overridden() = name;
}

LogonNameOverride::~LogonNameOverride() {
    overridden() = previous_;
}

QString logonName() {
    if (overridden())
        return *overridden();
    long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may report no limit (-1), so 1024 is then the starting size.
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
    passwd entry{};
    passwd* found = nullptr;
    for (;;) {
        const int rc = getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found);
        // A buffer that is too small doubles and retries up to 1 MiB; past that, ERANGE falls
        // through and the answer is an empty name.
        if (rc == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (rc != 0 || !found || !found->pw_name)
            return QString();
        return QString::fromLocal8Bit(found->pw_name);
    }
}

} // namespace platform
