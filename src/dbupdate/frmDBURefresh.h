// frmDBURefresh "Refresh Database Definitions": Begin runs the definition refresh inside the
// click and turns into Cancel; the labels show the database, table, field and index being
// recorded, and at the end whether the definitions were refreshed. One refresh per opening.
//
// Opening: set strPathText (the network folder), then show the window modally.
//
// Invariant: until the refresh has returned, only Cancel acts; Exit, Esc and the close box are
// refused, because the refresh works on the window's databases until then.
#pragma once

#include "updateengine/DefinitionRefresh.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace dbupdate {

class frmDBURefresh : public QDialog, private RefreshHost {
    Q_OBJECT
public:
    explicit frmDBURefresh(QWidget* owner = nullptr);

    QString strPathText; // input: the network folder

    bool refreshInProgress() const { return inProgress_; }

    QLabel* lblDBNAME = nullptr;
    QLabel* lblDBDESC = nullptr;
    QLabel* lblTNAME = nullptr;
    QLabel* lblFNAME = nullptr;
    QLabel* lblINAME = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdExit = nullptr;

public slots:
    void cmdCancel_Click();
    void cmdExit_Click();
    // Esc and the close box; refused while the refresh runs.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showLabel(RefreshLabel which, const QString& text) override;
    void yieldToEvents() override;

    DefinitionRefresh* refresh_ = nullptr; // while the refresh runs
    bool inProgress_ = false;
};

// Shows the refresh window modally over `owner` for the network folder `pathText`.
void showDefinitionRefresh(QWidget* owner, const QString& pathText);

} // namespace dbupdate
