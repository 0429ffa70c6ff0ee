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
#include "toolkit/UserAction.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <map>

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
    // One action: a lock that refuses the fill is reported once, and the list drawn after it
    // keeps its page instead of meeting the lock again.
    toolkit::UserAction userAction;
    rowsWritten_ = 0;
    try {
        deleteTemplateRights(choice.lngURTTAG);
        copyTemplateItems(choice.lngURTTAG);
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

void frmPLKURL02::addRight(std::int32_t templateTag, const TemplateItem& item) {
    rightsWriter_.addNew();
    rightsWriter_.setCollect(tables::kUserTag, filedb::Value::longValue(ownerTag()));
    rightsWriter_.setCollect(tables::kUaiTag, filedb::Value::longValue(item.accessItem));
    rightsWriter_.setCollect(tables::kAllowed, filedb::Value(item.allowed));
    rightsWriter_.setCollect(tables::kUrtTag, filedb::Value::longValue(templateTag));
    rightsWriter_.update();
    ++rowsWritten_;
}

frmPLKURL02::TemplateItem frmPLKURL02::itemOf(filedb::Recordset& rows) {
    return {toolkit::zqNullCheck(rows.fields(tables::kUaiTag)).toLong(),
            toolkit::zqNullCheck(rows.fields(tables::kAllowed)).toBool()};
}

void frmPLKURL02::copyTemplateItems(std::int32_t templateTag) {
    templateItems_.setIndex(tables::kTemplateItemsIndex);
    templateItems_.seek(QStringLiteral("="), {filedb::Value::longValue(templateTag)});
    const bool hasItems = !templateItems_.noMatch();
    const toolkit::KeyList scope{
        {filedb::Value::longValue(templateTag), templateItems_.fields(tables::kUrtTag)}};
    runStoppable(bolRunning, [&] {
        writeFilled(
            templateTag,
            [&] {
                if (!hasItems || !toolkit::zqRecordMatches(templateItems_, scope))
                    return false;
                addRight(templateTag, itemOf(templateItems_));
                templateItems_.moveNext();
                return true;
            },
            // In the last batch's transaction, where no other program can change the template
            // or the user's rights until the copy is stored.
            [&] {
                if (!templateCodes_->exists(templateTag))
                    throw TemplateGone{};
                matchTemplateItems(templateTag);
            },
            [&] { return bolRunning; });
    });
}

void frmPLKURL02::matchTemplateItems(std::int32_t templateTag) {
    // Another program may have changed the template while the batches ran: items deleted or
    // added, or deleted and added again and so copied twice. The user's rows of the template are
    // made its items as they stand now, each as many times as the template holds it: the rows
    // that match an item are kept, the others deleted, and the items left over added. Rows of
    // other templates and rows entered by hand are not read.
    std::map<TemplateItem, int> wanted;
    templateItems_.setIndex(tables::kTemplateItemsIndex);
    templateItems_.seek(QStringLiteral("="), {filedb::Value::longValue(templateTag)});
    if (!templateItems_.noMatch()) {
        const toolkit::KeyList scope{
            {filedb::Value::longValue(templateTag), templateItems_.fields(tables::kUrtTag)}};
        for (; toolkit::zqRecordMatches(templateItems_, scope); templateItems_.moveNext())
            ++wanted[itemOf(templateItems_)];
    }

    QStringList surplus;
    rightsWriter_.setIndex(tables::kUserRightsTemplateIndex);
    rightsWriter_.seek(QStringLiteral("="), {filedb::Value::longValue(ownerTag()),
                                             filedb::Value::longValue(templateTag)});
    if (!rightsWriter_.noMatch()) {
        const toolkit::KeyList scope{
            {filedb::Value::longValue(ownerTag()), rightsWriter_.fields(tables::kUserTag)},
            {filedb::Value::longValue(templateTag), rightsWriter_.fields(tables::kUrtTag)}};
        for (; toolkit::zqRecordMatches(rightsWriter_, scope); rightsWriter_.moveNext()) {
            const auto item = wanted.find(itemOf(rightsWriter_));
            if (item != wanted.end() && item->second > 0)
                --item->second;
            else
                surplus << rightsWriter_.bookmark();
        }
    }
    for (const QString& bookmark : surplus) {
        rightsWriter_.setBookmark(bookmark);
        rightsWriter_.deleteRecord();
        ++rowsWritten_;
    }
    for (const auto& [item, missing] : wanted) {
        for (int i = 0; i < missing; ++i)
            addRight(templateTag, item);
    }
}

void frmPLKURL02::LoadUserRights() {
    list().state().intSelectedRow = 0;
    // A failure (a lock held since the fill's box) leaves the page as it was, reported once for
    // the action; the list draws the user's rights again at its next key or activation.
    list().recovering([this] { list().FillFirstPage(); });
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
