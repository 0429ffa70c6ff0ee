// The access-denied notice: tells a user that a process is closed to them.
//
// The opener puts the user name into lblUSERNAME and the process into lblProcess, then shows the
// notice modally; as a dialog it opens centred on its owner. OK closes it. The notice keeps no
// answer.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace framework {

class frmzqNETNoAccess : public QDialog {
    Q_OBJECT
public:
    explicit frmzqNETNoAccess(QWidget* owner = nullptr);

    QLabel* const lblAccessDenied;
    QLabel* const lblHUserName;
    QLabel* const lblUSERNAME;
    QLabel* const lblHProcess;
    QLabel* const lblProcess;
    QLabel* const lblExplain;
    QPushButton* const cmdOK;
};

} // namespace framework
