// The program's start: the main window, its load step, and the event loop.
#pragma once

namespace shell {

// Creates the main window and runs its load step. When the load step ends the program, answers
// its exit status at once; otherwise shows the main window and runs the event loop until the
// program ends, and answers the loop's exit status. Needs a QApplication.
int runProgram();

} // namespace shell
