// The warning with a do-not-warn-again option: a warning text, a check box to be spared the same
// warning for the rest of a report run, and OK.
//
// The opener puts the warning into lblWarning and shows the window modally; as a dialog it opens
// centred on its owner. OK answers bolWarnOption True when the check box was left clear (warn
// again), False when it was ticked, and closes the window. Until OK, bolWarnOption holds nothing
// (an empty variant), also after the close box.
#pragma once

#include <QDialog>
#include <QVariant>

class QCheckBox;
class QLabel;
class QPushButton;

namespace framework {

class frmzqWarning : public QDialog {
    Q_OBJECT
public:
    explicit frmzqWarning(QWidget* owner = nullptr);

    QVariant bolWarnOption;

    QLabel* const picRedX;
    QLabel* const lblWarning;
    QCheckBox* const ckbWarnOption;
    QPushButton* const cmdOK;

    // The stored picture: a red circular sign with a white cross, 500 × 513 pixels.
    static QPixmap redCrossPicture();
};

} // namespace framework
