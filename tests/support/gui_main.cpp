// main() for widget tests: one application object for the whole test program, the program's own
// with its guard of the event dispatch, and the keyboard handling that the program's windows have
// in the running program. A failure that reaches the guard fails the running test: no window may
// rely on it. The windows' logon name is "admin", the sample network database's administrator,
// whatever account runs the tests; a test that acts as another account says so with a
// platform::LogonNameOverride of its own.
#include "desktop/AccessKeys.h"
#include "desktop/OpenerActivation.h"
#include "desktop/QtMessageBoxes.h"
#include "framework/GuardedApplication.h"
#include "platform/LogonName.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    framework::GuardedApplication app(argc, argv);
    framework::GuardedApplication::setEscapeWatcher(
        [](const QString& place, const toolkit::TrappedError& error) {
            ADD_FAILURE() << "a failure escaped to the event dispatch at " << place.toStdString()
                          << ": " << error.number << " " << error.description.toStdString();
        });
    platform::installAccessKeys();
    platform::installOpenerActivation();
    platform::useQtMessageBoxes();
    const platform::LogonNameOverride logon(QStringLiteral("admin"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
