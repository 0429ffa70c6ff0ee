// main() for widget tests: one QApplication for the whole test program, with the keyboard
// handling that the program's windows have in the running program.
#include "desktop/AccessKeys.h"
#include "desktop/OpenerActivation.h"
#include "desktop/QtMessageBoxes.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::installAccessKeys();
    platform::installOpenerActivation();
    platform::useQtMessageBoxes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
