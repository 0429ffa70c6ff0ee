// The network folder as the program reads it at start-up from the location file NETPATH.MDB.
//
// Rule: the Path of the first row of table NETPATH (a row with an empty Path is added when the
// table has none), spaces trimmed. A blank value (Null, empty, spaces) is replaced by the current
// working folder, which is written back into the row. Then one trailing separator is dropped from
// the answer, never from the stored value and never from the root "/"; a value with two keeps
// one. A value with surrounding spaces is used trimmed and not rewritten.
#pragma once

#include "toolkit/TrappedError.h"

#include <QString>
#include <optional>

namespace shell {

struct NetworkFolderReading {
    // The network folder; after a failure, as far as it was read (empty when the failure came
    // before the value was read).
    QString folder;
    std::optional<toolkit::TrappedError> failure;
};

NetworkFolderReading readNetworkFolder();

} // namespace shell
