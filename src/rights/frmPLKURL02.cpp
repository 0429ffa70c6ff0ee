#include "rights/frmPLKURL02.h"

#include "rights/FillInProgress.h"
#include "rights/HeadingLabel.h"
#include "rights/RightsTables.h"
#include "rights/UserRightsList.h"
#include "rights/frmPLKURL04.h"
#include "rights/frmPLKURL05.h"

#include "framework/BatchedWrites.h"
#include "framework/BrowseListView.h"
#include "framework/ChildWindows.h"
#include "framework/MaintenanceWindow.h"
#include "platform/MessageBoxes.h"
#include "toolkit/FieldValues.h"
#include "toolkit/KeyedRecords.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace rights {

namespace {

// The template of a fill was deleted before a row of it was written.
struct TemplateGone {};

TemplateChoice chooseWithDialog(const QString& pathText) {
    frmPLKURL05 chooser;
    chooser.strPathText = pathText;
    chooser.load();
    chooser.exec();
    return {chooser.bolGoForIt, chooser.lngURTTAG};
}

} // namespace

frmPLKURL02::frmPLKURL02(QWidget* parent)
    : frmPLKURL02(std::make_shared<AccessItemLookup>(), std::make_shared<TemplateCodeLookup>(),
                  parent) {}

frmPLKURL02::frmPLKURL02(std::shared_ptr<AccessItemLookup> items,
                         std::shared_ptr<TemplateCodeLookup> codes, QWidget* parent)
    : ItemRowsWindow(itemRowsLayout(QStringLiteral("frmPLKURL02"),
                                    QStringLiteral("Assign User Rights "), 6330),
                     userRightsListConfig(items, codes), items, tables::kUserTag,
                     ItemRowGeometry{210, 1245, 1440, 4905}, parent),
      templateCodes_(std::move(codes)) {
    headingCaption(this, QStringLiteral("lblHMODULE"), QStringLiteral("User Name:"), 120, 180,
                   1020);
    lblUSERNAME = headingValue(this, QStringLiteral("lblUSERNAME"), 1140, 180, 1950);
    headingCaption(this, QStringLiteral("lblHREMARKS"), QStringLiteral("Remarks:"), 3180, 180, 780);
    lblREMARKS = headingValue(this, QStringLiteral("lblREMARKS"), 3990, 180, 4485);

    cmdURTFill = addExtraButton(QStringLiteral("cmdURTFill"), QStringLiteral("&Fill from a URT"),
                                3525, layout().buttonTop, 1710, layout().buttonHeight, true);
    cmdURTFill->setToolTip(QStringLiteral("Add Items by Selecting a User Rights Template"));
    connect(cmdURTFill, &QPushButton::clicked, this, &frmPLKURL02::FillFromTemplate);
    chooser_ = chooseWithDialog;
}

void frmPLKURL02::openTables(filedb::Database& database) {
    users_ = database.openRecordset(toolkit::tables::kUserList);
    ItemRowsWindow::openTables(database);
    templateCodes_->open(database);
    templateItems_ = database.openRecordset(toolkit::tables::kTemplateItems);
    // The fill writes through a recordset of its own, so that the list's position and index
    // stay as the list left them.
    rightsWriter_ = database.openRecordset(toolkit::tables::kUserRights);
    users_.setBookmark(strUSERBOOKMARK);
    lblUSERNAME->setText(toolkit::zqNullCheck(users_.fields(tables::kUserName)).toString());
    lblREMARKS->setText(toolkit::zqNullCheck(users_.fields(tables::kRemarks)).toString());
    setOwner(users_, strUSERBOOKMARK, QStringLiteral("User No Longer Exists."));
}

void frmPLKURL02::closeEvent(QCloseEvent* event) {
    if (!busy()) {
        try {
            templateCodes_->close();
            for (filedb::Recordset* rs : {&users_, &rightsWriter_, &templateItems_}) {
                if (rs->isOpen())
                    rs->close();
            }
        } catch (const filedb::DbError&) {
            // Released with the database in any case.
        }
    }
    ItemRowsWindow::closeEvent(event);
}

QString frmPLKURL02::deleteQuestionLead() const {
    return QStringLiteral("OK to Delete User Rights Item: ");
}

void frmPLKURL02::beforeDeleteBatch() {
    // This window is busy while its own fill runs; another window's fill of the user is not.
    if (FillInProgress::running(database().name(), ownerTag()))
        throw framework::WriteRefused{FillInProgress::refusalText()};
}

void frmPLKURL02::FillFromTemplate() {
    if (!bolLoaded || loadFailed() || busy() || strMode != QLatin1String(" "))
        return;
    TemplateChoice choice;
    {
        BusyScope scope(*this);
        choice = chooser_(strPathText);
    }
    if (!choice.bolGoForIt)
        return;
    if (choice.lngURTTAG < 1) {
        // Tag 0 marks the rights entered by hand: a fill from it would delete them.
        platform::messageBox(QStringLiteral("Invalid User Rights Template Tag Detected."),
                             platform::BoxButtons::Ok, platform::BoxIcon::Critical,
                             QStringLiteral("Invalid Item"));
        return;
    }
    // Another window's fill of this user may be pausing between two of its batches.
    if (FillInProgress::running(database().name(), ownerTag())) {
        refuse(FillInProgress::refusalText());
        return;
    }
    const FillInProgress fill(database().name(), ownerTag());
    rowsWritten_ = 0;
    try {
        fillFromTemplate(choice.lngURTTAG);
    } catch (const framework::OwnerGone& gone) {
        ownerGone(gone); // nothing more is stored for a user who is gone
        return;
    } catch (const framework::WriteRefused& refused) {
        refuse(refused.reason);
    } catch (const TemplateGone&) {
        // A fill that had begun to write (its delete step, or its copy) takes the template's rows
        // away, so the user holds none of a template that is gone, as a fill from a template
        // without items leaves him, never a part of its items. One that found it gone before
        // writing leaves the rights of an earlier fill as they were.
        try {
            if (rowsWritten_ > 0)
                removeTemplateRights(choice.lngURTTAG);
            refuse(QStringLiteral("User Rights Template No Longer Exists."));
        } catch (const framework::OwnerGone& gone) {
            ownerGone(gone);
            return;
        } catch (const framework::WriteRefused& refused) {
            refuse(refused.reason);
        } catch (const filedb::DbError&) {
            reportFailure(QStringLiteral("cmdURTFill_Click"));
        }
    } catch (const filedb::DbError&) {
        // The rows stored so far stay; the list shows them.
        try {
            if (rightsWriter_.editMode() != filedb::dbEditNone)
                rightsWriter_.cancelUpdate();
        } catch (const filedb::DbError&) {
            // The failure below is the one to report; the next write discards the buffer.
        }
        reportFailure(QStringLiteral("cmdURTFill_Click"));
    }
    LoadUserRights();
}

void frmPLKURL02::fillFromTemplate(std::int32_t templateTag) {
    // A copy that ends with other items than the template holds when it ends met another
    // program changing the template, most often deleting it, which removes the items before the
    // template: the fill starts again, and so ends with the template's items once, or finds the
    // template gone. A template changed without end keeps the last copy.
    constexpr int kMostAttempts = 3;
    for (int attempt = 1;; ++attempt) {
        deleteTemplateRights(templateTag);
        if (copyTemplateItems(templateTag) != CopyEnd::TemplateChanged || attempt == kMostAttempts)
            return;
    }
}

bool frmPLKURL02::writeFilled(std::int32_t templateTag, std::function<bool()> writeRow,
                              std::function<void()> finish, std::function<bool()> keepGoing) {
    return framework::writeInBatches(workspace(), {.beforeEachBatch =
                                                       [&] {
                                                           checkWriteRight();
                                                           checkOwnerStands();
                                                           if (templateTag != 0 &&
                                                               !templateCodes_->exists(templateTag))
                                                               throw TemplateGone{};
                                                       },
                                                   .writeRow = std::move(writeRow),
                                                   .finish = std::move(finish),
                                                   .keepGoing = std::move(keepGoing)});
}

void frmPLKURL02::deleteRightsOf(std::int32_t templateTag, std::int32_t checkedTemplate) {
    // Runs to its end: no input acts meanwhile, Exit included.
    BusyScope scope(*this);
    rightsWriter_.setIndex(tables::kUserRightsTemplateIndex);
    writeFilled(checkedTemplate, [&] {
        rightsWriter_.seek(QStringLiteral("="), {filedb::Value::longValue(ownerTag()),
                                                 filedb::Value::longValue(templateTag)});
        if (rightsWriter_.noMatch())
            return false;
        rightsWriter_.deleteRecord();
        ++rowsWritten_;
        return true;
    });
}

void frmPLKURL02::deleteTemplateRights(std::int32_t templateTag) {
    deleteRightsOf(templateTag, templateTag);
}

void frmPLKURL02::removeTemplateRights(std::int32_t templateTag) {
    deleteRightsOf(templateTag, 0);
}

int frmPLKURL02::templateItemCount(std::int32_t templateTag) {
    templateItems_.seek(QStringLiteral("="), {filedb::Value::longValue(templateTag)});
    if (templateItems_.noMatch())
        return 0;
    const toolkit::KeyList scope{
        {filedb::Value::longValue(templateTag), templateItems_.fields(tables::kUrtTag)}};
    int count = 0;
    for (; toolkit::zqRecordMatches(templateItems_, scope); templateItems_.moveNext())
        ++count;
    return count;
}

frmPLKURL02::CopyEnd frmPLKURL02::copyTemplateItems(std::int32_t templateTag) {
    templateItems_.setIndex(tables::kTemplateItemsIndex);
    templateItems_.seek(QStringLiteral("="), {filedb::Value::longValue(templateTag)});
    if (templateItems_.noMatch())
        return CopyEnd::Copied;
    const toolkit::KeyList scope{
        {filedb::Value::longValue(templateTag), templateItems_.fields(tables::kUrtTag)}};
    int copied = 0;
    CopyEnd end = CopyEnd::Stopped;
    runStoppable(bolRunning, [&] {
        writeFilled(
            templateTag,
            [&] {
                if (!toolkit::zqRecordMatches(templateItems_, scope))
                    return false;
                rightsWriter_.addNew();
                rightsWriter_.setCollect(tables::kUserTag, filedb::Value::longValue(ownerTag()));
                rightsWriter_.setCollect(
                    tables::kUaiTag,
                    filedb::Value::longValue(
                        toolkit::zqNullCheck(templateItems_.fields(tables::kUaiTag)).toLong()));
                rightsWriter_.setCollect(
                    tables::kAllowed,
                    filedb::Value(
                        toolkit::zqNullCheck(templateItems_.fields(tables::kAllowed)).toBool()));
                rightsWriter_.setCollect(tables::kUrtTag, filedb::Value::longValue(templateTag));
                rightsWriter_.update();
                ++copied;
                ++rowsWritten_;
                templateItems_.moveNext();
                return true;
            },
            // In the last batch's transaction, where no other program can change the template
            // until the copy is stored.
            [&] {
                if (!templateCodes_->exists(templateTag))
                    throw TemplateGone{};
                end = templateItemCount(templateTag) == copied ? CopyEnd::Copied
                                                               : CopyEnd::TemplateChanged;
            },
            [&] { return bolRunning; });
    });
    return end;
}

void frmPLKURL02::LoadUserRights() {
    list().state().intSelectedRow = 0;
    list().FillFirstPage();
    listView().focusList();
}

void frmPLKURL02::printList() {
    auto* report = new frmPLKURL04;
    report->strPathText = strPathText;
    report->lngUSERTAG = ownerTag();
    report->strUSERNAME = lblUSERNAME->text();
    report->strREMARKS = lblREMARKS->text();
    report->strBoundTop = list().state().strFirstBookmark;
    report->strBoundBot = list().state().strLastBookmark;
    report->load(); // lays the report out before the window is shown
    framework::openCentred(framework::workAreaOf(this), report, framework::ChildFrame::Maximisable,
                           lngMAINHeight, lngMAINWidth);
}

frmPLKURL02* openUserRightsWindow(framework::MaintenanceWindow& from, const QString& userBookmark) {
    return framework::openLoaded<frmPLKURL02>(framework::workAreaOf(&from),
                                              framework::ChildFrame::Fixed, from.lngMAINHeight,
                                              from.lngMAINWidth, [&](frmPLKURL02& window) {
                                                  window.strPathText = from.strPathText;
                                                  window.lngMAINHeight = from.lngMAINHeight;
                                                  window.lngMAINWidth = from.lngMAINWidth;
                                                  window.strUSERBOOKMARK = userBookmark;
                                                  window.setLogonNameSource(from.logonNameSource());
                                              });
}

} // namespace rights
