// main() for the tests of the core libraries: a QCoreApplication and nothing that draws, as a
// program built on those libraries alone would run them.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
