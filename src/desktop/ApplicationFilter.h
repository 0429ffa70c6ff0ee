// An event filter that watches every object of the application, installed once.
#pragma once

#include <QApplication>
#include <QPointer>

namespace platform {

// Installs a filter of type Filter (constructed with the application as its parent) on the
// application; later calls do nothing while it lives. Needs a QApplication.
template <class Filter> void installApplicationFilterOnce() {
    static QPointer<Filter> installed;
    if (installed || !qApp)
        return;
    installed = new Filter(qApp);
    qApp->installEventFilter(installed);
}

} // namespace platform
