// frmPLKURL05 "Add User Rights Items from a UR Template": the modal chooser of the template a
// user's rights are filled from. A code is typed, or chosen in the template search ("?", "/" or
// the search button); OK confirms it only when the code names a template.
//
// Invariants: bolGoForIt is True only after the check that runs when OK gets the focus has found
// the code; OK closes the chooser only then; Cancel, Esc and the close box answer False.
#pragma once

#include "filedb/Recordset.h"
#include "filedb/Workspace.h"

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;

namespace framework {
class TextBox;
}

namespace rights {

class CodeSearch;

class frmPLKURL05 : public QDialog {
    Q_OBJECT
public:
    explicit frmPLKURL05(QWidget* parent = nullptr);
    ~frmPLKURL05() override;

    QString strPathText;        // in: the network folder
    bool bolGoForIt = false;    // out: a template was confirmed
    std::int32_t lngURTTAG = 0; // out: its tag

    // The load step: opens the templates and readies the code box. A failure is reported as
    // "Error Displaying Form" and leaves only Cancel.
    void load();

    framework::TextBox* txtURTCODE = nullptr;
    QPushButton* cmdURTSearch = nullptr;
    QLabel* lblURTNAME = nullptr;
    QLabel* lblNotice = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    bool slashSearch() const;

    // The template search: given the network folder, answers the chosen template's bookmark
    // text, or a blank text.
    using SearchRequest = std::function<QString(const QString& pathText)>;
    void setSearchRequest(SearchRequest request) { searchRequest_ = std::move(request); }

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CheckTemplateCode();
    void takeTemplate(const QString& bookmark);
    void okClicked();
    void closeData();

    filedb::Workspace workspace_;
    filedb::Database database_;
    filedb::Recordset templates_;
    bool bolLoaded_ = false;
    bool checking_ = false;
    CodeSearch* search_ = nullptr;
    SearchRequest searchRequest_;
};

// The search over the templates that the chooser's code box opens.
QString searchTemplates(const QString& pathText);

} // namespace rights
