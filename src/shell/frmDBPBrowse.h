// frmDBPBrowse "Job Sites": the job sites of DBPATHS.MDB in the current working folder, each a
// name, the folder of its databases and a tag number, listed in the order of index "DBPATHS",
// added, edited, deleted and printed.
//
// Opening: set lngMAINHeight and lngMAINWidth (and strModuleID when the caller has one), call
// ensureLoaded(), then place and show the window (a child of the main window). Several can be
// open at once, each with its own DBPATHS.MDB; a window sees the others' changes when it
// refreshes after its own Update or Delete, not on activation.
//
// Differences from the other maintenance windows: no check runs when the focus moves between
// the boxes; leaving the name box upper-cases it and leaving the folder box drops one trailing
// separator; Update refuses blank boxes in an OK/Cancel box whose Cancel abandons the edit; a new
// job site takes its tag from DBTAGS (zqGetNewTag) and is not stored when no tag can be drawn;
// Print needs no selection; Exit after an existing job site was changed shows a reminder.
#pragma once

#include "FolderPicking.h"

#include "framework/MaintenanceWindow.h"

#include <QString>
#include <cstdint>

class QPushButton;

namespace shell {

class frmDBPBrowse : public framework::MaintenanceWindow {
    Q_OBJECT
public:
    explicit frmDBPBrowse(QWidget* parent = nullptr);

    QString strModuleID;    // the calling suite program's module letter; empty here
    bool bolEdited = false; // an existing job site was updated while the window was open

    // The folder picker behind "="; replaceable for tests.
    FolderPicker folderPicker = pickFolder;

    void ensureLoaded() { load(); }

    framework::TextBox* txtPATHNAME() const { return box(1); }
    framework::TextBox* txtPATHTEXT() const { return box(2); }
    QPushButton* cmdSelectPath = nullptr;

public slots:
    void cmdSelectPath_Click();

protected:
    filedb::Database openDatabase(filedb::Workspace& workspace) override;
    bool canAdd() override;
    void fillBoxes() override;
    bool checkBeforeUpdate() override;
    void storeRecord(bool adding) override;
    QString deleteQuestion() override;
    void printList() override;
    void beforeExit() override;

private:
    void nameLostFocus();
    void folderLostFocus();

    std::int32_t newTag_ = 0;
};

} // namespace shell
