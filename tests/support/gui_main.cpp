// main() for widget tests: one QApplication for the whole test program, with the keyboard
// handling that the program's windows have in the running program. The windows' logon name is
// "admin", the sample network database's administrator, whatever account runs the tests; a test
// that acts as another account says so with a platform::LogonNameOverride of its own.
#include "desktop/AccessKeys.h"
#include "desktop/OpenerActivation.h"
#include "desktop/QtMessageBoxes.h"
#include "platform/LogonName.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::installAccessKeys();
    platform::installOpenerActivation();
    platform::useQtMessageBoxes();
    const platform::LogonNameOverride logon(QStringLiteral("admin"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
