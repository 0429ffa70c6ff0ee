// The user and password that every database workspace is created with.
//
// The suite's programs create their workspaces as user "admin" with an empty password. Those
// values are settings here, not literals, kept in the "Database" group of
// $XDG_CONFIG_HOME/quorvane/quorvane.ini (keys User and Password) with those values as defaults.
#pragma once

#include <QString>

namespace platform {

struct DatabaseLogin {
    QString user;
    QString password;
};

DatabaseLogin databaseLogin();

} // namespace platform
