// Quorvane, the network administration program of the Tessaline suite. It takes no command line
// and reads no environment variable of its own; it works in the current working folder.
#include "shell/Program.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    return shell::runProgram();
}
