/*
 * Returns the most recent box shown, and fails the test when there was none.
 */
#include "ScriptedBoxes.h"

namespace testsupport {

platform::BoxRequest ScriptedBoxes::last() const {
    if (shown().isEmpty()) {
        ADD_FAILURE() << "no message box was shown";
        return {};
    }
    return shown().back();
}

} // namespace testsupport
