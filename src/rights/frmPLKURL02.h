// frmPLKURL02 "Assign User Rights ": the rights of one user, each an access item, whether it is
// allowed and the template it was filled from (blank for a right entered by hand); added,
// edited, deleted, printed, and filled from a template chosen in frmPLKURL05.
//
// Invariants: Update never writes a right's template mark (a new right reads as entered by hand,
// an edited one keeps its mark); a fill first deletes the user's rights of the chosen template,
// then copies the template's items, marked with its tag, both in short batches that let other
// programs at the file between them (framework/BatchedWrites.h), and the last batch's
// transaction leaves the user holding the template's items as the template stands then, each
// once, whatever another program did to it in between; while the copy runs the window
// acts only on Exit (button, Esc, Space, X) and on a close request, each of which stops the copy
// after the batch being written and leaves the window open. No right is stored for a user or from a
// template that another program has deleted: the fill then stops with a box, and the window
// closes (the user is gone), or removes the rows it copied and shows the rights there are (the
// template is gone). One fill of a user runs at a time in the program (FillInProgress.h).
//
// Opening: set strPathText, lngMAINHeight, lngMAINWidth and strUSERBOOKMARK (the user's
// bookmark), call load(), then place and show the window.
#pragma once

#include "rights/ItemRowsWindow.h"
#include "rights/TemplateCodeLookup.h"

#include "filedb/Recordset.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QLabel;

namespace rights {

// The answer of the template chooser.
struct TemplateChoice {
    bool bolGoForIt = false;
    std::int32_t lngURTTAG = 0;
};

class frmPLKURL02 : public ItemRowsWindow {
    Q_OBJECT
public:
    explicit frmPLKURL02(QWidget* parent = nullptr);

    QString strUSERBOOKMARK; // input: the user's bookmark

    QLabel* lblUSERNAME = nullptr;
    QLabel* lblREMARKS = nullptr;
    QPushButton* cmdURTFill = nullptr;

    bool bolRunning = false; // the copy step of a fill runs

    std::int32_t userTag() const { return ownerTag(); }

    // What asks for the template: given the network folder, shows the chooser and answers.
    using Chooser = std::function<TemplateChoice(const QString& pathText)>;
    void setChooser(Chooser chooser) { chooser_ = std::move(chooser); }

public slots:
    // "&Fill from a URT".
    void FillFromTemplate();

protected:
    void openTables(filedb::Database& database) override;
    QString deleteQuestionLead() const override;
    void beforeDeleteBatch() override;
    void printList() override;
    void closeEvent(QCloseEvent* event) override;

private:
    frmPLKURL02(std::shared_ptr<AccessItemLookup> items, std::shared_ptr<TemplateCodeLookup> codes,
                QWidget* parent);
    // What a template item gives a right.
    struct TemplateItem {
        std::int32_t accessItem = 0;
        bool allowed = false;
        auto operator<=>(const TemplateItem&) const = default;
    };
    static TemplateItem itemOf(filedb::Recordset& rows);
    void addRight(std::int32_t templateTag, const TemplateItem& item);
    // Writes of the fill, in batches; each batch first checks in its transaction the
    // administrator rule, that the user still exists and (for a tag not 0) that template
    // `templateTag` does, and writes nothing when one of them fails.
    bool writeFilled(std::int32_t templateTag, std::function<bool()> writeRow,
                     std::function<void()> finish = {}, std::function<bool()> keepGoing = {});
    // Deletes the user's rights marked with `templateTag`, checking template `checkedTemplate`
    // (0: none) in each batch.
    void deleteRightsOf(std::int32_t templateTag, std::int32_t checkedTemplate);
    void deleteTemplateRights(std::int32_t templateTag);
    // The rights of a template found gone, which no check can stop.
    void removeTemplateRights(std::int32_t templateTag);
    // The copy step, until its end or Exit. Its last batch matches the user's rows of the
    // template to the template's items as they stand then (matchTemplateItems).
    void copyTemplateItems(std::int32_t templateTag);
    void matchTemplateItems(std::int32_t templateTag);
    void LoadUserRights();

    std::shared_ptr<TemplateCodeLookup> templateCodes_;
    int rowsWritten_ = 0; // rows the running fill has deleted or copied
    filedb::Recordset users_;
    filedb::Recordset rightsWriter_;
    filedb::Recordset templateItems_;
    Chooser chooser_;
};

// Opens the rights of the user at `userBookmark` beside `from`, centred in the main window's
// client area.
frmPLKURL02* openUserRightsWindow(framework::MaintenanceWindow& from, const QString& userBookmark);

} // namespace rights
