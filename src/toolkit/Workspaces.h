// Creating a database workspace under the configured login (platform::databaseLogin).
#pragma once

#include "filedb/Workspace.h"

#include <QString>

namespace toolkit {

filedb::Workspace createWorkspace(const QString& name);

} // namespace toolkit
