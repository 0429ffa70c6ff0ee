// The record-locked notice: tells a user that the record they want is locked by another user,
// and lets them ask for the lock to be removed.
//
// The opener puts the user name, the table name and the lock's time stamp into lblUSERNAME,
// lblTABLENAME and lblRLTIMESTAMP, then shows the notice modally; as a dialog it opens centred
// on its owner. OK answers bolRemoveLock False, "Remove Lock" True; either closes the notice.
// The close box leaves bolRemoveLock as it was. The notice itself removes nothing.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace framework {

class frmzqNETRLocked : public QDialog {
    Q_OBJECT
public:
    explicit frmzqNETRLocked(QWidget* owner = nullptr);

    bool bolRemoveLock = false;

    QLabel* const lblRecordLocked;
    QLabel* const lblHUserName;
    QLabel* const lblUSERNAME;
    QLabel* const lblHTableName;
    QLabel* const lblTABLENAME;
    QLabel* const lblHTIMESTAMP;
    QLabel* const lblRLTIMESTAMP;
    QLabel* const lblExplain;
    QPushButton* const cmdOK;
    QPushButton* const cmdREMOVE;
};

} // namespace framework
