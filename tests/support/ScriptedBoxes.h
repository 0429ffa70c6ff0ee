// A message-box script that fails the running test on an unexpected box, a box that does not
// match the answer queued for it, or an answer left over.
#pragma once

#include "platform/MessageBoxScript.h"

#include <gtest/gtest.h>

namespace testsupport {

class ScriptedBoxes : public platform::MessageBoxScript {
public:
    ScriptedBoxes()
        : MessageBoxScript([](const QString& problem) { ADD_FAILURE() << problem.toStdString(); }) {}
    // The last box shown; fails the test when there was none.
    platform::BoxRequest last() const;
};

} // namespace testsupport
