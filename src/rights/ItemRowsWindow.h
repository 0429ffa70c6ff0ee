// The maintenance window over one owner's access-item rows (a template's items, a user's
// rights): rows scoped to the owner's tag, each naming an access item by its tag and whether it
// is allowed. It owns the edit row (code box with its search button and description label,
// Allowed box), the two checks, the code search and what Update writes.
//
// Invariants: every row stored carries the owner's tag in the scope field; a row stores the tag
// of the access item its code named when the code box was last checked or a search choice was
// made; nothing is stored unless the code and the Allowed box ("Y"/"N") both passed. A row whose
// access item is gone shows "?" texts, and opening it for editing asks for a code anew. No row is
// stored for an owner that is gone: every write checks, in its own transaction, that the owner's
// record still stands at the bookmark the window was opened with and still carries the tag.
#pragma once

#include "rights/AccessItemLookup.h"

#include "framework/MaintenanceWindow.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace rights {

class CodeSearch;

// The edit row's controls, placed for a code column at `codeLeft`/`codeWidth` and a description
// column at `descLeft`/`descWidth`.
struct ItemRowGeometry {
    int codeLeft = 210;
    int codeWidth = 1245;
    int descLeft = 1440;
    int descWidth = 6000;
};

// The window's layout: both owners' windows are one form but for their name, caption and where
// the Allowed box stands.
framework::MaintenanceLayout itemRowsLayout(const QString& windowName, const QString& caption,
                                            int allowedLeft);

class ItemRowsWindow : public framework::MaintenanceWindow {
    Q_OBJECT
public:
    framework::TextBox* txtUAICODE() const { return box(1); }
    framework::TextBox* txtALLOWED() const { return box(2); }
    QLabel* lblTDESC = nullptr;
    QPushButton* cmdUAISearch = nullptr;

    std::int32_t editTag() const { return lngUAITAG_; }
    bool slashSearch() const;

    // The access-item search: given the network folder, answers the chosen access item's
    // bookmark text, or a blank text.
    using SearchRequest = std::function<QString(const QString& pathText)>;
    void setSearchRequest(SearchRequest request) { searchRequest_ = std::move(request); }

protected:
    // `scopeField` is the field of the owner's tag (URTTAG, USERTAG); the list's config must
    // show its rows through `lookup`.
    ItemRowsWindow(framework::MaintenanceLayout layout, browse::BrowseListConfig config,
                   std::shared_ptr<AccessItemLookup> lookup, QString scopeField,
                   ItemRowGeometry geometry, QWidget* parent);

    // Opens the list and the access items; the owner is set with setOwner.
    void openTables(filedb::Database& database) override;
    // The owner: its record (the recordset stands on it), its bookmark, and the text of the box
    // shown when it is gone. Sets the owner's tag from the record's scope field.
    void setOwner(filedb::Recordset owner, const QString& bookmark, const QString& goneReason);
    // Runs `write` in one write transaction after checking that the owner still exists; throws
    // framework::OwnerGone, with nothing written, when it does not.
    void writeForOwner(const std::function<void()>& write);
    // Inside a write transaction the caller holds: throws framework::OwnerGone when the owner no
    // longer exists.
    void checkOwnerStands();
    std::int32_t ownerTag() const { return ownerTag_; }
    AccessItemLookup& accessItems() { return *accessItems_; }

    bool validateField(int field) override;
    void beforeEditStarts(bool adding) override;
    void fillBoxes() override;
    void storeRecord(bool adding) override;
    QString deleteQuestion() override;
    // The delete question's leading words, before the code and description.
    virtual QString deleteQuestionLead() const = 0;
    void closeEvent(QCloseEvent* event) override;

    bool ValidateItemCode();
    bool ValidateAllowedOption();

private:
    void takeAccessItem(const QString& bookmark);
    bool ownerExists();

    std::shared_ptr<AccessItemLookup> accessItems_;
    QString scopeField_;
    std::int32_t ownerTag_ = 0;
    filedb::Recordset owner_;
    QString ownerBookmark_;
    QString ownerGoneReason_;
    std::int32_t lngUAITAG_ = 0;
    CodeSearch* search_ = nullptr;
    SearchRequest searchRequest_;
};

// The search over every access item that the code boxes open.
QString searchAccessItems(const QString& pathText);

} // namespace rights
