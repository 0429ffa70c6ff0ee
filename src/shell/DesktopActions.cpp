/*
 * Supplies the desktop actions: a built-in one backed by the Qt desktop service and the process
 * launcher, and one replaceable pointer that is used in its place while it is set.
 */
#include "DesktopActions.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace shell {

namespace {

class SystemDesktop : public DesktopActions {
public:
    bool openUrl(const QString& address) override {
        // In StrictMode an address with invalid characters gives an invalid URL rather than one
        // that Qt repairs.
        return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
    }
    bool startProgram(const QString& programPath) override {
        return QProcess::startDetached(programPath, {});
    }
};

SystemDesktop& systemDesktop() {
    static SystemDesktop desktop;
    return desktop;
}

DesktopActions* installed = nullptr;

} // namespace

DesktopActions& desktopActions() {
    return installed ? *installed : systemDesktop();
}

DesktopActions* setDesktopActions(DesktopActions* actions) {
    DesktopActions* previous = installed;
    installed = actions;
    return previous;
}

} // namespace shell
