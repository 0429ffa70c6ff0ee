// The shared failure and notice boxes of the windows (a window that fails to load:
// framework/FormLoadError.h).
#pragma once

#include <QString>

namespace toolkit {

// The notice of a menu command that does nothing yet.
void zqOptionNotReady();

// Reports a failed processing step ("Error During Processing"); `place` names where it failed.
void zqProcessError(const QString& place, const QString& errorNumber, const QString& description);

} // namespace toolkit
