// frmPLKMODSEL "Select a Module": the modal dialog with which the access items window switches
// its module. It lists every module of the network database, one line each (the code, three
// blanks, the name), in code order, with the module that NETSETTINGS names selected, and answers
// the chosen module's code in strSELMODULEID.
//
// Answers: Select (or Enter in the list) with a line selected: the line's module code as stored
// (neither cut nor padded); Cancel: " "; the close box: what the load put there, the module
// stored in NETSETTINGS, or " " when the module table is empty. Select with no line selected
// reports "Invalid Module Selected" and keeps the dialog open. Esc does nothing.
//
// Opening: set strPathText, call load(), show modally, read strSELMODULEID. The picker writes
// to the network database only to add the NETSETTINGS row when there is none; the caller stores
// the choice. A load failure ("Error Displaying Form") leaves only Cancel.
#pragma once

#include "filedb/Workspace.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace netaccess {

class frmPLKMODSEL : public QDialog {
    Q_OBJECT
public:
    explicit frmPLKMODSEL(QWidget* parent = nullptr);
    ~frmPLKMODSEL() override;

    QString strPathText;    // input: the network folder
    QString strSELMODULEID; // the answer

    // The load step: reads the modules and the stored choice.
    void load();
    bool bolLoaded = false;

    QListWidget* lstMODULEID = nullptr;
    QLabel* lblInstruct = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Select, and Enter in the list.
    void AcceptModuleChoice();

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillList(filedb::Recordset& modules);
    void closeData();

    filedb::Workspace workspace_;
    filedb::Database database_;
    QStringList codes_; // the stored code of each line
};

} // namespace netaccess
