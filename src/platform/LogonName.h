// The logon name of the user who runs the program.
//
// It comes from the account database for the effective user id, never from environment
// variables, which anyone who starts the program can set.
#pragma once

#include <QString>
#include <optional>

namespace platform {

// The account name of the effective user, whole; empty when the account database has no entry.
QString logonName();

// While it lives, logonName() answers `name`: for tests that act as another account. Overrides
// nest; the program itself never makes one.
class LogonNameOverride {
public:
    explicit LogonNameOverride(const QString& name);
    ~LogonNameOverride();
    LogonNameOverride(const LogonNameOverride&) = delete;
    LogonNameOverride& operator=(const LogonNameOverride&) = delete;

private:
    std::optional<QString> previous_;
};

} // namespace platform
