// frmPLKURT01 "User Rights Templates": the user-rights templates of the network database, each a
// code and a description, listed in code order, added, edited, deleted with all their items, and
// printed; the selected template's items open in a window of their own.
//
// Invariants: a code is stored upper-cased and no two templates share one (letter case aside);
// a description is never blank; a new template takes its tag from the NETTAGS counter, never
// below 1, and keeps it for good; a template is deleted only after every one of its items.
//
// Opening: set strPathText, lngMAINHeight and lngMAINWidth, call load(), then place and show the
// window. Several can be open at once.
#pragma once

#include "filedb/Recordset.h"
#include "framework/MaintenanceWindow.h"

#include <functional>

class QMdiArea;

namespace rights {

class frmPLKURT01 : public framework::MaintenanceWindow {
    Q_OBJECT
public:
    explicit frmPLKURT01(QWidget* parent = nullptr);

    framework::TextBox* txtURTCODE() const { return box(1); }
    framework::TextBox* txtURTNAME() const { return box(2); }

    // What opens the selected template's items, given this window and the template's bookmark.
    using ItemsOpener = std::function<void(frmPLKURT01& from, const QString& templateBookmark)>;
    void setItemsOpener(ItemsOpener opener) { itemsOpener_ = std::move(opener); }

public slots:
    void OpenTemplateItems();

protected:
    void openTables(filedb::Database& database) override;
    bool validateField(int field) override;
    void storeRecord(bool adding) override;
    QString deleteQuestion() override;
    bool deleteDependentRow() override;
    void printList() override;
    void extraCommand(int keyCode) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool ValidateTemplateCode();
    bool ValidateTemplateName();

    QPushButton* cmdDetail = nullptr;
    filedb::Recordset items_;
    filedb::Recordset tags_;
    ItemsOpener itemsOpener_;
};

// The main menu's "&2 - User Rights Templates": a new window on every command, given the network
// folder and the main window's client size (twips), loaded, centred and shown without blocking.
frmPLKURT01* openTemplatesWindow(QMdiArea* workArea, const QString& pathText, int mainHeight,
                                 int mainWidth);

} // namespace rights
