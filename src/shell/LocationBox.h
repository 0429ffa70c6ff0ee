// A location box whose length limit holds for typing only.
//
// A line edit cuts any text set into it at its maximum length. A folder chosen with the folder
// picker or read from a file may be longer than the box lets the user type, and must arrive
// whole: the limit is raised to such a text's length, so that only typing stays bounded.
#pragma once

#include <QString>

class QLineEdit;

namespace shell {

void setLocationText(QLineEdit* box, const QString& text, int typingLimit);

} // namespace shell
