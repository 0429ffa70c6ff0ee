// frmDBPSelect "Job Sites": the job sites of DBPATHS.MDB (current working folder) by name, in
// the order of index "DBPATHS", for choosing the one to work on.
//
// Opening: set lngOLDDBTAG (the job site being left), call ensureLoaded(), show the window
// modally, then read strPathText. Choosing a job site (Select, Enter or a double click) saves
// the user's settings under the old tag and loads those of the chosen one; strPathText takes the
// chosen folder only when both succeeded, so that the folder and the settings always belong to
// the same job site. Cancel, Esc and the close box change nothing. DBPATHS.MDB stays open from
// the load step until the window goes away; a load that cannot open it leaves only Cancel.
#pragma once

#include "filedb/Recordset.h"
#include "filedb/Workspace.h"

#include <QDialog>
#include <QString>
#include <cstdint>

class QListWidget;
class QPushButton;

namespace shell {

class frmDBPSelect : public QDialog {
    Q_OBJECT
public:
    explicit frmDBPSelect(QWidget* parent = nullptr);
    ~frmDBPSelect() override;

    std::int32_t lngOLDDBTAG = 0; // input: the job site being left
    QString strPathText;          // answer: the chosen job site's folder, as stored

    void ensureLoaded();

    QListWidget* lstPATHNAME = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;

public slots:
    void cmdSelect_Click();

private:
    void closeData();

    bool loaded_ = false;
    filedb::Workspace wksPATH_;
    filedb::Database database_;
    filedb::Recordset paths_;
};

} // namespace shell
