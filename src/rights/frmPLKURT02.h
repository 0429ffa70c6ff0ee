// frmPLKURT02 "User Rights Template Detail": the items of one user-rights template, each an
// access item (named by its tag, chosen by its code) and whether it is allowed; added, edited,
// deleted and printed. The template's tag and heading are read once at load.
//
// Opening: set strPathText, lngMAINHeight, lngMAINWidth and strURTBOOKMARK (the template's
// bookmark), call load(), then place and show the window.
#pragma once

#include "rights/ItemRowsWindow.h"

#include "filedb/Recordset.h"

#include <QString>
#include <cstdint>
#include <memory>

class QLabel;

namespace rights {

class frmPLKURT02 : public ItemRowsWindow {
    Q_OBJECT
public:
    explicit frmPLKURT02(QWidget* parent = nullptr);

    QString strURTBOOKMARK; // input: the template's bookmark

    QLabel* lblURTCODE = nullptr;
    QLabel* lblURTNAME = nullptr;

    std::int32_t templateTag() const { return ownerTag(); }

protected:
    void openTables(filedb::Database& database) override;
    QString deleteQuestionLead() const override;
    void printList() override;
    void closeEvent(QCloseEvent* event) override;

private:
    frmPLKURT02(std::shared_ptr<AccessItemLookup> lookup, QWidget* parent);

    filedb::Recordset templates_;
};

// Opens the items of the template at `templateBookmark` beside `from`, centred in the main
// window's client area.
frmPLKURT02* openTemplateItemsWindow(framework::MaintenanceWindow& from,
                                     const QString& templateBookmark);

} // namespace rights
