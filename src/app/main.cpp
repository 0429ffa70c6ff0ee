// Quorvane, the network administration program of the Tessaline suite. It takes no command line
// and reads no environment variable of its own; it works in the current working folder.
#include "framework/GuardedApplication.h"
#include "shell/Program.h"

int main(int argc, char** argv) {
    framework::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    return shell::runProgram();
}
