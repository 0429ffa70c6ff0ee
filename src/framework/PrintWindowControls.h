// The controls of a report window that the report procedures caption, show and place, found by
// their names. A window without one of them is a programming error: std::logic_error.
#pragma once

class QAbstractButton;
class QLabel;
class QWidget;

namespace framework {

QAbstractButton& printBeginButton(QWidget& frmReport); // "cmdBegin"
QAbstractButton& printExitButton(QWidget& frmReport);  // "cmdExit"
QLabel& printProcessLabel(QWidget& frmReport);         // "lblProcess"

} // namespace framework
