/*
 * Maintenance window for rows that allow or refuse one access item for an owner whose tag is held
 * in the scope field. It adds a description label and a search button to the edit row, and a
 * CodeSearch fills the code box from the AccessItemLookup. setOwner must run before editing,
 * because ownerTag_ scopes the list and every stored row. storeRecord writes through
 * writeForOwner, which rechecks the write right and the owner inside one transaction.
 */
#include "rights/ItemRowsWindow.h"

#include "rights/CodeSearch.h"
#include "rights/RightsTables.h"

#include "filedb/Transaction.h"
#include "framework/FormStyle.h"
#include "framework/TextBox.h"
#include "framework/zqSearch.h"
#include "platform/MessageBoxes.h"
#include "toolkit/ErrorReports.h"
#include "toolkit/FieldValues.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace rights {

using framework::placeTwips;

framework::MaintenanceLayout itemRowsLayout(const QString& windowName, const QString& caption,
                                            int allowedLeft) {
    // All positions are twips; only the Allowed box's left edge differs between callers.
    framework::MaintenanceLayout layout;
    layout.windowName = windowName;
    layout.caption = caption;
    layout.clientWidth = 8970;
    layout.clientHeight = 3840;
    layout.boxes = {
        {.name = QStringLiteral("txtUAICODE"),
         .field = tables::kUaiTag,
         .maxLength = 8,
         .centred = false,
         .left = 210,
         .width = 1245},
        {.name = QStringLiteral("txtALLOWED"),
         .field = tables::kAllowed,
         .maxLength = tables::kAllowedWidth,
         .centred = true,
         .left = allowedLeft,
         .width = 1050},
    };
    layout.boxTop = 3045;
    layout.buttonTop = 3360;
    layout.addLeft = 210;
    layout.editLeft = 1035;
    layout.deleteLeft = 1845;
    layout.printLeft = 2685;
    layout.updateLeft = 7260;
    layout.exitLeft = 8085;
    layout.validateOnUpdateFocus = true;
    return layout;
}

ItemRowsWindow::ItemRowsWindow(framework::MaintenanceLayout layout, browse::BrowseListConfig config,
                               std::shared_ptr<AccessItemLookup> lookup, QString scopeField,
                               ItemRowGeometry geometry, QWidget* parent)
    : MaintenanceWindow(std::move(layout), std::move(config), parent),
      accessItems_(std::move(lookup)), scopeField_(std::move(scopeField)) {
    // Administrator access is required before any control is built.
    requireAdministrator();
    // The label and button are placed at the box row's resting top and registered as edit-row
    // companions at offsets 0 and 30 twips.
    const int restingTop = this->layout().boxTop;
    lblTDESC = new QLabel(this);
    lblTDESC->setObjectName(QStringLiteral("lblTDESC"));
    framework::setBackground(lblTDESC, browse::rgbColor(255, 255, 255));
    placeTwips(lblTDESC, geometry.descLeft, restingTop, geometry.descWidth, 314);
    addEditRowCompanion(lblTDESC, 0);

    cmdUAISearch = new QPushButton(QStringLiteral("="), this);
    cmdUAISearch->setObjectName(QStringLiteral("cmdUAISearch"));
    cmdUAISearch->setToolTip(QStringLiteral("Click to Display Search Window"));
    cmdUAISearch->setFocusPolicy(Qt::NoFocus);
    // Over the right end of the code box.
    placeTwips(cmdUAISearch, geometry.codeLeft + geometry.codeWidth - 270, restingTop + 30, 255,
               255);
    addEditRowCompanion(cmdUAISearch, 30);
    // raise keeps the button above the code box it overlaps.
    cmdUAISearch->raise();

    // The search lambda reads searchRequest_ at each search, so assigning it later changes which
    // search window opens.
    searchRequest_ = searchAccessItems;
    search_ = new CodeSearch(
        txtUAICODE(), cmdUAISearch, [this] { return searchRequest_(strPathText); },
        [this](const QString& bookmark) { takeAccessItem(bookmark); }, this);
}

// Slash searching stays off until the first beforeEditStarts.
bool ItemRowsWindow::slashSearch() const {
    return search_->bolSlashSearch;
}

void ItemRowsWindow::openTables(filedb::Database& database) {
    MaintenanceWindow::openTables(database);
    accessItems_->open(database);
}

void ItemRowsWindow::setOwner(filedb::Recordset owner, const QString& bookmark,
                              const QString& goneReason) {
    owner_ = std::move(owner);
    ownerBookmark_ = bookmark;
    ownerGoneReason_ = goneReason;
    // The owner's tag is read once here; it scopes the list and is written into every stored row.
    ownerTag_ = toolkit::zqNullCheck(owner_.fields(scopeField_)).toLong();
    list().setScopeValues({filedb::Value::longValue(ownerTag_)});
}

bool ItemRowsWindow::ownerExists() {
    try {
        owner_.setBookmark(ownerBookmark_);
    } catch (const filedb::DbError& error) {
        // A row that has been deleted answers false; any other engine error propagates.
        if (isRecordGone(error))
            return false;
        throw;
    }
    // The owner also counts as gone when the row at the bookmark now carries a different tag.
    return toolkit::zqNullCheck(owner_.fields(scopeField_)).toLong() == ownerTag_;
}

void ItemRowsWindow::writeForOwner(const std::function<void()>& write) {
    // commit is reached only when the right check, the owner check and the write all succeed.
    filedb::Transaction transaction(workspace());
    checkWriteRight();
    checkOwnerStands();
    write();
    transaction.commit();
}

void ItemRowsWindow::checkOwnerStands() {
    // Inside the write transaction no other program can delete the owner until the rows are
    // stored.
    if (!ownerExists())
        throw framework::OwnerGone{ownerGoneReason_};
}

void ItemRowsWindow::closeEvent(QCloseEvent* event) {
    // The lookup is closed only when the window is not busy, and a failure on closing is ignored.
    if (!busy()) {
        try {
            accessItems_->close();
        } catch (const filedb::DbError&) {
            // Released with the database in any case.
        }
    }
    MaintenanceWindow::closeEvent(event);
}

void ItemRowsWindow::beforeEditStarts(bool adding) {
    // Once editing has begun, "/" also opens the search, and it stays enabled.
    search_->bolSlashSearch = true;
    if (adding)
        lblTDESC->setText(QStringLiteral(" "));
}

void ItemRowsWindow::fillBoxes() {
    filedb::Recordset& rs = list().recordset();
    // The stored boolean is shown as "Y" or "N".
    txtALLOWED()->setText(toolkit::zqNullCheck(rs.fields(tables::kAllowed)).toBool()
                              ? QStringLiteral("Y")
                              : QStringLiteral("N"));
    lngUAITAG_ = toolkit::zqNullCheck(rs.fields(tables::kUaiTag)).toLong();
    // When the access item has been deleted, byTag answers found false.
    const AccessItem item = accessItems_->byTag(lngUAITAG_);
    if (item.found) {
        lblTDESC->setText(item.description);
        txtUAICODE()->setText(item.code); // a code holding "?" or "/" opens the search at once
    } else {
        // The access item is gone: the box asks for a code rather than keeping another row's.
        lblTDESC->setText(QStringLiteral(" "));
        txtUAICODE()->setText(QString(8, u' '));
    }
}

bool ItemRowsWindow::validateField(int field) {
    switch (field) {
    case 1:
        return ValidateItemCode();
    case 2:
        return ValidateAllowedOption();
    default:
        // Field numbers other than 1 (code) and 2 (Allowed) always pass.
        return true;
    }
}

bool ItemRowsWindow::ValidateItemCode() {
    framework::TextBox* box = txtUAICODE();
    if (toolkit::zqIsBlank(box->text())) {
        refuse(QStringLiteral("Blank Code Detected."));
        return false;
    }
    // The code is upper-cased before the seek, so "abc" is looked up as "ABC".
    box->setText(box->text().toUpper());
    const AccessItem item = accessItems_->byCode(box->text());
    if (!item.found) {
        refuse(QStringLiteral("Cannot Find Code: ") + toolkit::trimSpaces(box->text()));
        return false;
    }
    // The tag and description change only after a successful lookup; a refused code keeps the
    // earlier tag.
    lngUAITAG_ = item.tag;
    lblTDESC->setText(item.description);
    return true;
}

bool ItemRowsWindow::ValidateAllowedOption() {
    framework::TextBox* box = txtALLOWED();
    if (toolkit::zqIsBlank(box->text())) {
        refuse(QStringLiteral("Blank 'Allowed?' Option Detected."));
        return false;
    }
    box->setText(box->text().toUpper());
    // Upper-casing first lets "y" and "n" pass.
    if (box->text() != QLatin1String("Y") && box->text() != QLatin1String("N")) {
        refuse(QStringLiteral("'Allowed' Option Must Be 'Y/N'."));
        return false;
    }
    return true;
}

void ItemRowsWindow::takeAccessItem(const QString& bookmark) {
    try {
        // atBookmark can throw; the failure is reported under the name SearchItemCode and the
        // boxes keep their text.
        const AccessItem item = accessItems_->atBookmark(bookmark);
        lngUAITAG_ = item.tag;
        lblTDESC->setText(item.description);
        // The code is set last: changing the box's text can trigger CodeSearch again, and by then
        // the tag and description already match the choice.
        txtUAICODE()->setText(item.code);
    } catch (const filedb::DbError&) {
        reportFailure(QStringLiteral("SearchItemCode"));
    }
}

void ItemRowsWindow::storeRecord(bool adding) {
    filedb::Recordset& rs = list().recordset();
    writeForOwner([&] {
        if (adding) {
            rs.addNew();
        } else {
            // When editing, the list is first positioned on the selected row's bookmark, so the
            // edit changes that row.
            list().positionOn(list().state().strSelectedBookmark);
            rs.edit();
        }
        // The scope field always takes ownerTag_, so a row can never move to another owner.
        rs.setCollect(scopeField_, filedb::Value::longValue(ownerTag_));
        rs.setCollect(tables::kUaiTag, filedb::Value::longValue(lngUAITAG_));
        // Only an exact "Y" stores true; validation has already upper-cased the box.
        rs.setCollect(tables::kAllowed, filedb::Value(txtALLOWED()->text() == QLatin1String("Y")));
        rs.update();
    });
}

QString ItemRowsWindow::deleteQuestion() {
    filedb::Recordset& rs = list().recordset();
    // The current row's tag overwrites lngUAITAG_; a deleted access item shows as question marks
    // in the question.
    lngUAITAG_ = toolkit::zqNullCheck(rs.fields(tables::kUaiTag)).toLong();
    const AccessItem item = accessItems_->byTag(lngUAITAG_);
    return deleteQuestionLead() + toolkit::trimSpaces(item.code) + QStringLiteral(" - ") +
           toolkit::trimSpaces(item.description) + u'?';
}

// The default search request, used unless searchRequest_ is replaced.
QString searchAccessItems(const QString& pathText) {
    return framework::zqSearchUAI(pathText);
}

} // namespace rights
