// One write transaction around a window's related writes: all of them are stored, or none.
#pragma once

#include "filedb/Workspace.h"

#include <functional>

namespace toolkit {

// Begins a write transaction on `workspace`, runs `write` and commits; when `write` (or the
// commit) throws, rolls back and rethrows, so nothing of it is stored.
void inWriteTransaction(filedb::Workspace& workspace, const std::function<void()>& write);

} // namespace toolkit
