// frmPLKUAI01 "User Access Items": the access items of one suite module, the window's current
// module, listed in code order, added (with a new tag from NETTAGS and the module's code),
// edited, deleted and printed. A heading shows the module's code and name ("???" and "Module
// Not Found" for a module missing from MODULES, whose items are still listed).
//
// The current module comes from NETSETTINGS when the window loads; Select Module switches it
// through the module picker and stores the choice in NETSETTINGS for every administrator. A
// window without a module ("Select A Module First.") adds nothing. Search opens the search
// window over the module's items and selects the one chosen on row 0.
//
// Opening: set strPathText, lngMAINHeight and lngMAINWidth, call load(), then place and show the
// window (a child of the main window). Several can be open at once, each with its own module.
#pragma once

#include "filedb/Recordset.h"
#include "framework/MaintenanceWindow.h"

class QLabel;
class QMdiArea;

namespace netaccess {

class frmPLKUAI01 : public framework::MaintenanceWindow {
    Q_OBJECT
public:
    explicit frmPLKUAI01(QWidget* parent = nullptr);

    QString strCurrentModuleID; // the module whose items are listed

    framework::TextBox* txtUAICODE() const { return box(1); }
    framework::TextBox* txtDESC() const { return box(2); }
    framework::TextBox* txtFORMNAME() const { return box(3); }

    QLabel* lblHMODULE = nullptr;
    QLabel* lblMODULEID = nullptr;
    QLabel* lblMODULENAME = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdSelect = nullptr;

public slots:
    void SelectModule();
    void Search();

protected:
    void openTables(filedb::Database& database) override;
    void fillFirstPage() override;
    bool validateField(int field) override;
    void storeRecord(bool adding) override;
    QString deleteQuestion() override;
    void printList() override;
    bool canAdd() override;
    void extraCommand(int keyCode) override;

private:
    bool browsingReady() const;
    void returnFromDialog();
    void LoadModuleItems();
    void showHeading();
    bool ValidateAccessItemCode();
    bool ValidateAccessItemDesc();
    bool ValidateFormName();

    filedb::Recordset modules_;
    filedb::Recordset netSettings_;
    filedb::Recordset netTags_;
};

// The main menu's "&1 - User Access Items": a new window on every command, given the network
// folder and the main window's client size (twips), loaded, centred in the work area and shown
// without blocking. A null work area shows it as a window of its own.
frmPLKUAI01* openAccessItemsWindow(QMdiArea* workArea, const QString& pathText, int mainHeight,
                                   int mainWidth);

} // namespace netaccess
