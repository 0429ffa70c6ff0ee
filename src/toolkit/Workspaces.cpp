/*
 * Reads the configured database login on every call and creates a named Jet workspace under that
 * user and password.
 */
#include "Workspaces.h"

#include "platform/DatabaseLogin.h"

namespace toolkit {

filedb::Workspace createWorkspace(const QString& name) {
    const platform::DatabaseLogin login = platform::databaseLogin();
    return filedb::DbEngine::createWorkspace(name, login.user, login.password, filedb::dbUseJet);
}

} // namespace toolkit
