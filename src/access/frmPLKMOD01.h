// frmPLKMOD01 "Modules": the suite modules of the network database, each a three-character code
// and a name, listed in code order, added, edited, deleted and printed.
//
// Opening: set strPathText, lngMAINHeight and lngMAINWidth, call load(), then place and show
// the window (a child of the main window). Several can be open at once; each has its own
// database objects and sees the others' changes when it is activated again.
#pragma once

#include "framework/MaintenanceWindow.h"

class QMdiArea;

namespace netaccess {

class frmPLKMOD01 : public framework::MaintenanceWindow {
    Q_OBJECT
public:
    explicit frmPLKMOD01(QWidget* parent = nullptr);

    framework::TextBox* txtMODULEID() const { return box(1); }
    framework::TextBox* txtMODULENAME() const { return box(2); }

protected:
    bool validateField(int field) override;
    void storeRecord(bool adding) override;
    QString deleteQuestion() override;
    void printList() override;

private:
    bool ValidateModuleCode();
    bool ValidateModuleName();
};

// The main menu's "&2 - Modules": a new window on every command, given the network folder and
// the main window's client size (twips), loaded, centred in the work area and shown without
// blocking. A null work area shows it as a window of its own.
frmPLKMOD01* openModulesWindow(QMdiArea* workArea, const QString& pathText, int mainHeight,
                               int mainWidth);

} // namespace netaccess
