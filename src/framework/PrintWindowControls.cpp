/*
 * Looks up a report window's Begin button, Exit button and process label by object name and type.
 * A control that is not found becomes std::logic_error.
 */
#include "framework/PrintWindowControls.h"

#include <QAbstractButton>
#include <QLabel>
#include <stdexcept>

namespace framework {
namespace {

template <typename Control> Control& required(QWidget& frmReport, const char* name) {
    // findChild searches all descendants and needs both the name and the type to match, so a
    // widget with the right name but another type counts as missing.
    auto* control = frmReport.findChild<Control*>(QLatin1String(name));
    if (!control)
        throw std::logic_error(std::string("The report window has no control ") + name);
    return *control;
}

} // namespace

QAbstractButton& printBeginButton(QWidget& frmReport) {
    return required<QAbstractButton>(frmReport, "cmdBegin");
}

QAbstractButton& printExitButton(QWidget& frmReport) {
    return required<QAbstractButton>(frmReport, "cmdExit");
}

QLabel& printProcessLabel(QWidget& frmReport) {
    return required<QLabel>(frmReport, "lblProcess");
}

} // namespace framework
