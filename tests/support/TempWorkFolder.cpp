/*
 * Gives one test a temporary current folder and points XDG_DATA_HOME at its "local" subfolder.
 * Both earlier settings are remembered first and restored by the destructor.
 */
#include "TempWorkFolder.h"

#include <QDir>
#include <stdexcept>

namespace testsupport {

TempWorkFolder::TempWorkFolder() {
    // Throws before anything changes, so there is nothing to restore.
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    previousFolder_ = QDir::currentPath();
    // Recorded apart from the value, so an unset variable is unset again rather than set to empty.
    hadDataHome_ = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    previousDataHome_ = qgetenv("XDG_DATA_HOME");
    // Created first, so XDG_DATA_HOME names a folder that exists.
    QDir().mkpath(dir_.filePath(QStringLiteral("local")));
    qputenv("XDG_DATA_HOME", dir_.filePath(QStringLiteral("local")).toLocal8Bit());
    QDir::setCurrent(dir_.path());
}

TempWorkFolder::~TempWorkFolder() {
    QDir::setCurrent(previousFolder_);
    if (hadDataHome_)
        qputenv("XDG_DATA_HOME", previousDataHome_);
    else
        qunsetenv("XDG_DATA_HOME");
}

QString TempWorkFolder::localUserFolder() const {
    return dir_.filePath(QStringLiteral("local/quorvane/VKTUSER"));
}

} // namespace testsupport
