// frmPLKURL01 "User List (Assign User Rights)": the users of the network database, each a
// number, a lower-case name, remarks and an administrator flag, listed in name order, added,
// edited, deleted with all their rights, and printed; the selected user's rights open in a window
// of their own.
//
// Invariants: a name is stored lower-cased and no two users share one; the administrator flag
// is typed "Y" or "N"; a new user takes its number from the NETTAGS counter and keeps it; a user
// is deleted only after every one of its rights. Every write, and the opening of a user's rights,
// is the administrator's (framework/MaintenanceWindow.h).
//
// Opening: set strPathText, lngMAINHeight and lngMAINWidth, call load(), then place and show the
// window. A network folder without VKTNET.MDB fails the load with number 0.
#pragma once

#include "filedb/Recordset.h"
#include "framework/MaintenanceWindow.h"

#include <functional>

class QMdiArea;

namespace rights {

class frmPLKURL01 : public framework::MaintenanceWindow {
    Q_OBJECT
public:
    explicit frmPLKURL01(QWidget* parent = nullptr);

    framework::TextBox* txtUSERNAME() const { return box(1); }
    framework::TextBox* txtREMARKS() const { return box(2); }
    framework::TextBox* txtADMIN() const { return box(3); }

    // What opens the selected user's rights, given this window and the user's bookmark.
    using RightsOpener = std::function<void(frmPLKURL01& from, const QString& userBookmark)>;
    void setRightsOpener(RightsOpener opener) { rightsOpener_ = std::move(opener); }

public slots:
    void OpenUserRights();

protected:
    filedb::Database openDatabase(filedb::Workspace& workspace) override;
    void openTables(filedb::Database& database) override;
    bool validateField(int field) override;
    void fillBoxes() override;
    void writeFields(filedb::Recordset& recordset) override;
    void storeRecord(bool adding) override;
    QString deleteQuestion() override;
    void beforeDeleteBatch() override;
    bool deleteDependentRow() override;
    void printList() override;
    void extraCommand(int keyCode) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool ValidateUserName();
    bool ValidateAdminOption();

    QPushButton* cmdDetail = nullptr;
    filedb::Recordset rights_;
    filedb::Recordset tags_;
    RightsOpener rightsOpener_;
};

// The main menu's "&1 - User List (Assign User Rights)": a new window on every command, loaded,
// centred and shown without blocking.
frmPLKURL01* openUserListWindow(QMdiArea* workArea, const QString& pathText, int mainHeight,
                                int mainWidth);

} // namespace rights
