/*
 * Implements a record-maintenance window over a browse list. Add and Edit lay a row of text boxes
 * over a list row (edit mode) until Update stores them or Exit cancels back to browse mode.
 * strMode holds the mode: " " for browse, "A" for adding, "E" for editing. Each command first
 * checks ready(), busy() and the mode. BusyScope counts the commands in progress, so a close
 * requested meanwhile waits until the last one ends. Per-window behaviour enters through members
 * such as validateField, canAdd, beforeEditStarts, deleteQuestion and printList, and through write
 * checks that throw WriteRefused or OwnerGone.
 */
#include "framework/MaintenanceWindow.h"

#include "framework/BatchedWrites.h"
#include "framework/BrowseListView.h"
#include "framework/CancelButton.h"
#include "framework/ChildWindows.h"
#include "framework/FormActivation.h"
#include "framework/FormFonts.h"
#include "framework/FormLoadError.h"
#include "framework/FormStyle.h"
#include "framework/TextBox.h"

#include "browse/Bookmarks.h"
#include "desktop/KeyPreview.h"
#include "filedb/Transaction.h"
#include "platform/MessageBoxes.h"
#include "platform/Twips.h"
#include "toolkit/AdministratorRule.h"
#include "toolkit/ErrorReports.h"
#include "toolkit/FieldValues.h"
#include "toolkit/NetTables.h"
#include "toolkit/NetTags.h"
#include "toolkit/NetworkBusy.h"
#include "toolkit/NetworkPath.h"
#include "toolkit/TrappedError.h"
#include "toolkit/UserAction.h"
#include "toolkit/UserName.h"
#include "toolkit/Workspaces.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QScrollBar>

namespace framework {

using filedb::DbError;

MaintenanceWindow::BusyScope::BusyScope(MaintenanceWindow& window) : window_(window) {
    // Marks the window busy for as long as the scope lives; nested scopes just raise the count.
    ++window_.busy_;
}

MaintenanceWindow::BusyScope::~BusyScope() {
    --window_.busy_;
    // Runs on every way out of a command, including an exception, so a close requested during the
    // command is not lost.
    window_.closeWhenIdle();
}

MaintenanceWindow::MaintenanceWindow(MaintenanceLayout layout, browse::BrowseListConfig listConfig,
                                     QWidget* parent)
    : QWidget(parent), layout_(std::move(layout)), list_(std::move(listConfig)) {
    setObjectName(layout_.windowName);
    setWindowTitle(layout_.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(formFont());
    setBackground(this, layout_.background);
    // Fixed to the design's client area, converted from twips to pixels; this is the same size
    // sizeHint reports.
    setFixedSize(platform::twipsToPixels(QSize(layout_.clientWidth, layout_.clientHeight)));

    view_ = new BrowseListView(list_, this);
    // The view uses this test to know whether the window is in browse mode (strMode of one space).
    view_->setBrowsingTest([this] { return strMode == QLatin1String(" "); });
    connect(view_, &BrowseListView::cellClicked, this, &MaintenanceWindow::rowClicked);
    connect(view_, &BrowseListView::commandAsked, this, [this](browse::ListCommand c) { run(c); });
    connect(view_, &BrowseListView::idle, this, &MaintenanceWindow::closeWhenIdle);

    // Boxes are 1-based fields: box i is field i + 1, which matches box(field) and the gotFocus
    // handler.
    for (int i = 0; i < static_cast<int>(layout_.boxes.size()); ++i) {
        const EditBox& design = layout_.boxes[i];
        auto* box = new TextBox(this);
        box->setObjectName(design.name);
        box->setMaxLength(design.maxLength);
        box->setAlignment(design.centred ? Qt::AlignHCenter : Qt::AlignLeft);
        setBackground(box, layout_.boxColor);
        placeTwips(box, design.left, layout_.boxTop, design.width, design.height);
        // Boxes start hidden; they are shown only in edit mode, moved over the row being edited.
        box->hide();
        const int field = i + 1;
        connect(box, &TextBox::gotFocus, this, [this, field] { boxGotFocus(field); });
        boxes_.push_back(box);
    }

    const auto makeButton = [this](const char* name, const char* caption, int left, int width,
                                   void (MaintenanceWindow::*clicked)()) {
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        button->setObjectName(QString::fromLatin1(name));
        // With NoFocus, clicking a button does not pull the focus off the list or the boxes;
        // Update, and Exit in edit mode, get StrongFocus so they can be tabbed to.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(true); // Enter on the focused button clicks it
        placeTwips(button, left, layout_.buttonTop, width, layout_.buttonHeight);
        connect(button, &QPushButton::clicked, this, clicked);
        return button;
    };
    cmdAdd =
        makeButton("cmdAdd", "&Add", layout_.addLeft, layout_.buttonWidth, &MaintenanceWindow::Add);
    cmdEdit = makeButton("cmdEdit", "&Edit", layout_.editLeft, layout_.buttonWidth,
                         &MaintenanceWindow::Edit);
    cmdDelete = makeButton("cmdDelete", "&Delete", layout_.deleteLeft, layout_.buttonWidth,
                           &MaintenanceWindow::Delete);
    cmdPrint = makeButton("cmdPrint", "&Print", layout_.printLeft, layout_.buttonWidth,
                          &MaintenanceWindow::Print);
    cmdUpdate = makeButton("cmdUpdate", "&Update", layout_.updateLeft, layout_.updateWidth,
                           &MaintenanceWindow::Update);
    cmdExit = makeButton("cmdExit", "E&xit", layout_.exitLeft, layout_.exitWidth,
                         &MaintenanceWindow::Exit);
    if (layout_.exitColor)
        setBackground(cmdExit, *layout_.exitColor);
    cmdUpdate->setFocusPolicy(Qt::StrongFocus);
    cmdUpdate->hide();
    hiddenWhileEditing_ = {cmdAdd, cmdEdit, cmdDelete, cmdPrint};

    // The tab chain starts at the list's focus holder, runs through the boxes in field order, and
    // then through the buttons.
    QWidget* previous = view_->focusHolder();
    std::vector<QWidget*> order(boxes_.begin(), boxes_.end());
    order.insert(order.end(), {cmdAdd, cmdEdit, cmdDelete, cmdPrint, cmdUpdate, cmdExit});
    for (QWidget* next : order) {
        setTabOrder(previous, next);
        previous = next;
    }

    keyPreview_ = new platform::KeyPreview(
        this, [this](int& keyCode, int shift) { keyDown(keyCode, shift); });
    // Keys are previewed only once load succeeds; load turns the preview on and edit mode turns it
    // off.
    keyPreview_->setEnabled(false);
    new FormActivation(this, [this] { activateForm(); });

    // With this option, tabbing or clicking into Update checks the box being left, and Update then
    // refuses to store while bolValid is false.
    if (layout_.validateOnUpdateFocus)
        cmdUpdate->installEventFilter(this);
}

MaintenanceWindow::~MaintenanceWindow() {
    // The controls outlive this part of the window while they are deleted; nothing of theirs may
    // reach it any more.
    for (TextBox* b : boxes_)
        disconnect(b, nullptr, this, nullptr);
    disconnect(view_, nullptr, this, nullptr);
    list_.setHost(nullptr);
    closeData();
}

QSize MaintenanceWindow::sizeHint() const {
    return platform::twipsToPixels(QSize(layout_.clientWidth, layout_.clientHeight));
}

bool MaintenanceWindow::busy() const {
    return busy_ > 0 || list_.busy();
}

TextBox* MaintenanceWindow::box(int field) const {
    // field is 1-based; at() throws std::out_of_range for 0 or for a value beyond the box count.
    return boxes_.at(field - 1);
}

// ---- Load and unload ----

void MaintenanceWindow::load() {
    // Load runs once: after either a successful or a failed earlier load it does nothing, so a
    // failed window stays stripped down.
    if (bolLoaded || loadFailed_)
        return;
    toolkit::UserAction userAction;
    bolLoaded = false;
    list_.state().bolActivated = false;
    try {
        keyPreview_->setEnabled(true);
        workspace_ = toolkit::createWorkspace(toolkit::net::kWorkspace);
        database_ = openDatabase(workspace_);
        openTables(database_);
        intFocusField = 1;
        lngBoxTop = layout_.boxTop;
        strMode = QStringLiteral(" ");
        cancelKey_ = setCancelButton(this, cmdExit);
        cmdUpdate->hide();
        for (TextBox* b : boxes_)
            b->hide();
        bolValid = true;
        // bolLoaded becomes true only after the workspace, database and tables opened without a
        // throw.
        bolLoaded = true;
        list_.state().intSelectedRow = 0;
        intAddRow = 0;
        fillFirstPage();
    } catch (...) {
        const toolkit::TrappedError error = toolkit::currentError();
        loadFailed_ = true;
        keyPreview_->setEnabled(false);
        zqFormLoadError(this, cmdExit, layout_.windowName, QString::number(error.number),
                        error.description);
    }
}

filedb::Database MaintenanceWindow::openDatabase(filedb::Workspace& workspace) {
    return workspace.openDatabase(toolkit::zqNetPath(strPathText, false));
}

void MaintenanceWindow::openTables(filedb::Database& database) {
    list_.open(database);
}

void MaintenanceWindow::closeData() {
    // Errors while closing are swallowed and the handles reset regardless, so closeData can run
    // again from the destructor after closeEvent.
    try {
        list_.close();
        if (workspace_.isOpen())
            workspace_.close();
    } catch (const DbError&) {
        // The files are released with the handles in any case.
    }
    workspace_ = filedb::Workspace();
    database_ = filedb::Database();
}

void MaintenanceWindow::closeEvent(QCloseEvent* event) {
    // While runStoppable's loop runs, closing only clears the running flag; the window stays open.
    if (stopFlag_) {
        // A stoppable loop runs: the request stops it, and the window stays open.
        *stopFlag_ = false;
        event->ignore();
        return;
    }
    // A close requested during a command is remembered and carried out by closeWhenIdle once
    // BusyScope ends or the view reports it is idle.
    if (busy()) {
        // A command is waiting on a question, a report or a refresh; close once it is over.
        event->ignore();
        closePending_ = true;
        return;
    }
    closeData();
    QWidget::closeEvent(event);
}

void MaintenanceWindow::closeWhenIdle() {
    // Checked twice, now and again when the queued call runs, because another command may have
    // started in between.
    if (!closePending_ || busy())
        return;
    // Posted: the command that held the window busy is still unwinding.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!closePending_ || busy())
                return;
            closePending_ = false;
            closeChildWindow(this);
        },
        Qt::QueuedConnection);
}

void MaintenanceWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Focus goes to the list only on the first show, and only when load succeeded.
    if (!shownOnce_) {
        shownOnce_ = true;
        if (ready())
            view_->focusList();
    }
}

// ---- Events ----

void MaintenanceWindow::activateForm() {
    // Activation refreshes the list through Activate, except while busy or in edit mode, where the
    // focus holder is disabled.
    if (!ready() || busy() || !view_->focusHolder()->isEnabled())
        return;
    BusyScope scope(*this);
    list_.Activate();
}

void MaintenanceWindow::keyDown(int& keyCode, int shift) {
    // During a stoppable loop, only a key mapped to the list's Exit action is acted on, and
    // through Exit it just stops the loop.
    if (stopFlag_) {
        const auto key = list_.config().keys.find(keyCode);
        if (key != list_.config().keys.end() && key->second.action == browse::ListKeyAction::Exit)
            Exit();
        return;
    }
    if (!ready() || busy())
        return;
    toolkit::UserAction userAction; // the key and the command it runs
    const browse::ListCommand command = list_.DispatchListKey(keyCode, shift);
    // A key that runs one of the window's commands is the window's alone: the command may move
    // the focus (a dialog), and the key must not come back to the window on its way up.
    if (command.kind != browse::ListCommand::Kind::None)
        keyCode = 0;
    run(command);
}

void MaintenanceWindow::rowClicked(int row, int column) {
    // Clicks count only in browse mode and only on columns marked clickable; a column's focusField
    // picks the box that edit mode will focus.
    if (!ready() || busy() || strMode != QLatin1String(" "))
        return;
    const browse::ListColumn& clicked = list_.config().columns.at(column);
    if (!clicked.clickable)
        return;
    if (clicked.focusField > 0)
        intFocusField = static_cast<std::int16_t>(clicked.focusField);
    toolkit::UserAction userAction; // the click and the command it runs
    run(list_.SelectListRow(row));
}

void MaintenanceWindow::run(const browse::ListCommand& command) {
    switch (command.kind) {
    case browse::ListCommand::Kind::None:
        break;
    case browse::ListCommand::Kind::Add:
        Add();
        break;
    case browse::ListCommand::Kind::Edit:
        Edit();
        break;
    case browse::ListCommand::Kind::Delete:
        Delete();
        break;
    case browse::ListCommand::Kind::Exit:
        Exit();
        break;
    case browse::ListCommand::Kind::Extra:
        extraCommand(command.keyCode);
        break;
    case browse::ListCommand::Kind::Choose:
        break; // a maintenance list picks nothing
    }
}

// ---- Modes ----

void MaintenanceWindow::setBrowseButtonsShown(bool shown) {
    for (QPushButton* button : hiddenWhileEditing_)
        button->setVisible(shown);
}

void MaintenanceWindow::EnterEditMode() {
    // switchingMode_ makes boxGotFocus and the Update focus filter ignore the focus changes caused
    // by showing and moving the boxes.
    switchingMode_ = true;
    list_.UnhighlightListRow(list_.state().intSelectedRow);
    keyPreview_->setEnabled(false);
    // Disabling the list's focus holder keeps the focus in the edit row and makes activateForm do
    // nothing.
    view_->focusHolder()->setEnabled(false);
    setBrowseButtonsShown(false);
    cmdUpdate->show();
    cmdExit->setText(QStringLiteral("&Cancel"));
    cmdExit->setFocusPolicy(Qt::StrongFocus);
    intCurField = 0;
    for (TextBox* b : boxes_) {
        // Boxes move to lngEditTop, the top of the row being added or edited, converted from twips
        // to pixels.
        b->move(b->x(), platform::twipsToPixels(lngEditTop));
        b->show();
    }
    for (const Companion& c : companions_) {
        // Companions keep their offset from the edit row: an offset of 300 with lngEditTop 2000
        // puts one at 2300 twips.
        c.control->move(c.control->x(), platform::twipsToPixels(lngEditTop + c.offset));
        c.control->show();
    }
    switchingMode_ = false;
    // An intFocusField outside 1..boxCount falls back to the first box.
    const int field = intFocusField >= 1 && intFocusField <= boxCount() ? intFocusField : 1;
    // Set after switchingMode_ is cleared, so boxGotFocus records this box as the current field;
    // with intCurField at 0, no check runs.
    box(field)->setFocus();
}

void MaintenanceWindow::EnterBrowseMode() {
    switchingMode_ = true;
    // The focus leaves the boxes first, so that hiding them moves it nowhere and starts no check.
    view_->focusHolder()->setEnabled(true);
    view_->focusHolder()->setFocus();
    setBrowseButtonsShown(true);
    cmdUpdate->hide();
    cmdExit->setText(QStringLiteral("E&xit"));
    cmdExit->setFocusPolicy(Qt::NoFocus);
    for (TextBox* b : boxes_) {
        b->hide();
        // Boxes go back to lngBoxTop, the design top set at load.
        b->move(b->x(), platform::twipsToPixels(lngBoxTop));
    }
    for (const Companion& c : companions_) {
        c.control->hide();
        c.control->move(c.control->x(), platform::twipsToPixels(c.designTop));
    }
    strMode = QStringLiteral(" ");
    intFocusField = 1;
    intCurField = 0;
    keyPreview_->setEnabled(true);
    switchingMode_ = false;
    view_->focusList();
}

// ---- Checks ----

void MaintenanceWindow::boxGotFocus(int field) {
    // Moving into another box checks the one being left; the new box becomes current only if that
    // check passed, since validate otherwise puts the focus back.
    if (switchingMode_ || !ready() || strMode == QLatin1String(" "))
        return;
    if (intCurField != field)
        ValidateCurrentField();
    if (bolValid)
        intCurField = static_cast<std::int16_t>(field);
}

void MaintenanceWindow::ValidateCurrentField() {
    // There is nothing to check while the boxes are hidden (browse mode) or when no field is
    // current.
    if (boxes_.empty() || boxes_.front()->isHidden() || intCurField == 0)
        return;
    validate(intCurField);
    if (bolValid)
        intCurField = 0;
}

void MaintenanceWindow::validate(int field) {
    toolkit::UserAction userAction; // a box left is an action of its own
    // A DbError during the check is reported, and the field counts as invalid; other exceptions
    // pass out.
    bool valid = false;
    try {
        valid = validateField(field);
    } catch (const DbError&) {
        reportFailure(QStringLiteral("ValidateCurrentField"));
    }
    bolValid = valid;
    if (!valid)
        box(field)->setFocus();
}

bool MaintenanceWindow::validateField(int /*field*/) {
    // By default every field passes.
    return true;
}

bool MaintenanceWindow::checkBeforeUpdate() {
    // The field being left is checked first and skipped in the sweep. Every other field is then
    // checked in order, stopping at the first failure with intCurField on that field.
    const int leaving = intCurField;
    ValidateCurrentField();
    if (!bolValid)
        return false;
    for (int field = 1; field <= boxCount(); ++field) {
        if (field == leaving)
            continue;
        intCurField = static_cast<std::int16_t>(field);
        validate(field);
        if (!bolValid)
            return false;
    }
    intCurField = 0;
    return true;
}

bool MaintenanceWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmdUpdate && event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus gained through window activation or a closing popup is not a move out of a box, so
        // it starts no check.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            !switchingMode_)
            ValidateCurrentField();
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Commands ----

void MaintenanceWindow::Add() {
    // canAdd lets a window forbid adding before anything changes.
    if (!ready() || busy() || strMode != QLatin1String(" ") || !canAdd())
        return;
    BusyScope scope(*this);
    bolValid = true;
    beforeEditStarts(true);
    intFocusField = 1;
    for (int i = 0; i < boxCount(); ++i)
        boxes_[i]->setText(QString(layout_.boxes[i].maxLength, u' '));
    strMode = QStringLiteral("A");

    const int last = list_.state().intLastRow;
    int row = last;
    // The new record goes on the first row whose key cell is blank, such as the row after the last
    // record on a partly filled page.
    for (int r = 0; r <= last; ++r) {
        if (list_.isKeyCellBlank(r)) {
            row = r;
            break;
        }
    }
    if (row == last && !list_.isKeyCellBlank(last)) {
        // The page is full of records: it scrolls by one row and the new record is typed on the
        // last row, over the end-of-list row.
        const bool scrolled = list_.recovering([this, last] {
            // Both bookmarks move one record forward to match the scrolled rows; a selection that
            // moves out of scope becomes no bookmark.
            browse::BrowseListState& s = list_.state();
            filedb::Recordset& rs = list_.recordset();
            list_.ScrollListRowsUp();
            list_.ShowEndOfListRow(last);
            list_.positionOn(s.strTopBookmark);
            rs.moveNext();
            s.strTopBookmark = rs.bookmark();
            list_.positionOn(s.strSelectedBookmark);
            rs.moveNext();
            s.strSelectedBookmark = list_.IsRecordInScope() ? rs.bookmark() : browse::noBookmark();
        });
        // When the scroll could not be done, the mode goes back to browse and edit mode is never
        // entered.
        if (!scrolled) {
            strMode = QStringLiteral(" ");
            return;
        }
    }
    // intAddRow remembers the row, so Update can select it again after the store.
    intAddRow = static_cast<std::int16_t>(row);
    lngEditTop = list_.config().geometry.topOfRow(row);
    EnterEditMode();
}

void MaintenanceWindow::Edit() {
    if (!ready() || busy() || strMode != QLatin1String(" "))
        return;
    BusyScope scope(*this);
    bolValid = true;
    browse::BrowseListState& s = list_.state();
    // With nothing selected, Edit only returns the focus to the list.
    if (browse::isBlankBookmark(s.strSelectedBookmark)) {
        view_->focusList();
        return;
    }
    beforeEditStarts(false);
    try {
        list_.positionOn(s.strSelectedBookmark);
        fillBoxes();
    } catch (const DbError& error) {
        // A record deleted elsewhere is reported, and the list refreshed, by reportRecordGone;
        // other database failures just refresh the list.
        if (isRecordGone(error))
            reportRecordGone(QStringLiteral("Cannot Edit Record"));
        else
            list_.RefreshList();
        return;
    }
    lngEditTop = list_.config().geometry.topOfRow(s.intSelectedRow);
    strMode = QStringLiteral("E");
    EnterEditMode();
}

void MaintenanceWindow::fillBoxes() {
    filedb::Recordset& rs = list_.recordset();
    for (int i = 0; i < boxCount(); ++i)
        boxes_[i]->setText(toolkit::zqNullCheck(rs.fields(layout_.boxes[i].field)).toString());
}

void MaintenanceWindow::writeFields(filedb::Recordset& recordset) {
    for (int i = 0; i < boxCount(); ++i)
        recordset.setCollect(layout_.boxes[i].field, boxes_[i]->text());
}

void MaintenanceWindow::storeRecord(bool adding) {
    storeWithChecks(adding, {});
}

void MaintenanceWindow::storeFields(bool adding) {
    filedb::Recordset& rs = list_.recordset();
    if (adding) {
        rs.addNew();
    } else {
        // An edit writes to the selected record, reached again by its bookmark.
        list_.positionOn(list_.state().strSelectedBookmark);
        rs.edit();
    }
    writeFields(rs);
    rs.update();
}

void MaintenanceWindow::storeWithChecks(bool adding, const std::function<void()>& checks,
                                        const QString& tagColumn) {
    // Edits, and adds without a tag column, run in one transaction: the write right, the window's
    // checks and the write all happen before commit, which a throw from any of them skips.
    if (!adding || tagColumn.isEmpty()) {
        filedb::Transaction transaction(workspace_);
        checkWriteRight();
        if (checks)
            checks();
        storeFields(adding);
        transaction.commit();
        return;
    }
    filedb::Recordset& rs = list_.recordset();
    // Adds with a tag column go through addWithNetTag, which supplies the tag number written into
    // tagColumn; the same checks run inside its callback before the row is added.
    toolkit::addWithNetTag(workspace_, database_, tagColumn, [&](std::int32_t tag) {
        checkWriteRight();
        if (checks)
            checks();
        rs.addNew();
        rs.setCollect(tagColumn, filedb::Value::longValue(tag));
        writeFields(rs);
        rs.update();
    });
}

void MaintenanceWindow::Update() {
    if (!ready() || busy() || strMode == QLatin1String(" "))
        return;
    BusyScope scope(*this);
    // With validation on Update's focus, a box that failed its check when the focus reached Update
    // blocks the store.
    if (layout_.validateOnUpdateFocus && !bolValid)
        return;
    if (!checkBeforeUpdate())
        return;
    const bool adding = strMode == QLatin1String("A");
    filedb::Recordset& rs = list_.recordset();
    // Drops a half-written add or edit buffer after a failure; errors from dropping it are
    // ignored.
    const auto cancelStore = [&rs] {
        try {
            if (rs.isOpen() && rs.editMode() != filedb::dbEditNone)
                rs.cancelUpdate();
        } catch (const DbError&) {
            // Called on the way to a failure's report, which is the one to show; any move of
            // the list discards the buffer in any case.
        }
    };
    try {
        storeRecord(adding);
    } catch (const OwnerGone& gone) {
        cancelStore();
        ownerGone(gone);
        return;
    } catch (const WriteRefused& refused) {
        cancelStore();
        refuse(refused.reason);
        // A refusal that names a field in 1..boxCount keeps edit mode and returns the user to that
        // box as the invalid current field.
        if (refused.field >= 1 && refused.field <= boxCount()) {
            bolValid = false;
            intCurField = static_cast<std::int16_t>(refused.field);
            box(refused.field)->setFocus();
        }
        return;
    } catch (const DbError& error) {
        cancelStore();
        if (!adding && isRecordGone(error)) {
            // The record being edited was deleted elsewhere: there is nothing left to edit.
            EnterBrowseMode();
            reportRecordGone(QStringLiteral("Cannot Update Record"));
            return;
        }
        if (toolkit::isLockRefusal(error)) {
            toolkit::reportNetworkBusy(QStringLiteral("Cannot Update Record"));
            return;
        }
        // Refused (a key in use, a record locked): nothing is stored, the edit stays.
        reportFailure(QStringLiteral("cmdUpdate_Click"));
        return;
    }
    browse::BrowseListState& s = list_.state();
    try {
        // The stored record becomes the selection, and the list's index is set again, since
        // keyTakenByAnother may have switched it.
        s.strSelectedBookmark = rs.lastModified();
        rs.setIndex(list_.config().index);
    } catch (const DbError&) {
        // The refresh below recovers from what the list cannot find.
    }
    // An added record is shown selected on the row it was typed on.
    if (adding)
        s.intSelectedRow = intAddRow;
    EnterBrowseMode();
    list_.RefreshList();
}

void MaintenanceWindow::Delete() {
    if (!ready() || busy() || strMode != QLatin1String(" "))
        return;
    BusyScope scope(*this);
    browse::BrowseListState& s = list_.state();
    if (!browse::isBlankBookmark(s.strSelectedBookmark)) {
        const QString selected = s.strSelectedBookmark;
        filedb::Recordset& rs = list_.recordset();
        try {
            // The neighbour is found before the delete, so the selection can move to it
            // afterwards.
            const QString neighbour = toolkit::zqNeighborBookmark(rs, selected, list_.scopeKeys());
            list_.positionOn(selected);
            const QString question = deleteQuestion();
            const auto answer =
                platform::messageBox(question, platform::BoxButtons::OkCancel,
                                     platform::BoxIcon::Question, QStringLiteral("Confirm Delete"));
            if (answer == platform::BoxAnswer::Ok) {
                // The record asked about, wherever the recordset went while the box was open.
                // Its dependents go first, in batches that let other programs in; the record
                // goes in the batch that finds none left, so no dependent outlives it, also one
                // that another program added meanwhile.
                writeInBatches(workspace_, {.beforeEachBatch =
                                                [&] {
                                                    // Each batch checks the write right again and
                                                    // returns to the record before beforeDeleteBatch
                                                    // runs.
                                                    checkWriteRight();
                                                    list_.positionOn(selected);
                                                    beforeDeleteBatch();
                                                },
                                            .writeRow = [&] { return deleteDependentRow(); },
                                            .finish =
                                                [&] {
                                                    list_.positionOn(selected);
                                                    rs.deleteRecord();
                                                },
                                            .keepGoing = {}});
                s.strSelectedBookmark = neighbour;
                list_.RefreshList();
            }
        } catch (const WriteRefused& refused) {
            platform::messageBox(refused.reason, platform::BoxButtons::Ok,
                                 platform::BoxIcon::Critical,
                                 QStringLiteral("Cannot Delete Record"));
        } catch (const DbError& error) {
            if (isRecordGone(error)) {
                reportRecordGone(QStringLiteral("Cannot Delete Record"));
            } else if (toolkit::isLockRefusal(error)) {
                toolkit::reportNetworkBusy(QStringLiteral("Cannot Delete Record"));
            } else {
                reportFailure(QStringLiteral("cmdDelete_Click"));
                list_.RefreshList();
            }
        }
    }
    // Focus returns to the list whatever the outcome, also when nothing was selected.
    view_->focusList();
}

void MaintenanceWindow::Print() {
    if (!ready() || busy() || strMode != QLatin1String(" "))
        return;
    // When the layout asks for it, Print does nothing without a selected record.
    if (layout_.printNeedsSelection && browse::isBlankBookmark(list_.state().strSelectedBookmark))
        return;
    BusyScope scope(*this);
    try {
        printList();
    } catch (const DbError&) {
        reportFailure(QStringLiteral("cmdPrint_Click"));
    }
}

void MaintenanceWindow::Exit() {
    if (stopFlag_) {
        *stopFlag_ = false;
        return;
    }
    if (busy())
        return;
    // In edit mode Exit acts as Cancel: it drops the boxes and redraws the page without storing
    // anything.
    if (ready() && strMode != QLatin1String(" ")) {
        EnterBrowseMode();
        list_.DisplayListPage();
        return;
    }
    // beforeExit runs only for a loaded window; a failed window closes straight away.
    if (ready())
        beforeExit();
    closeChildWindow(this);
}

// ---- For the windows ----

QString MaintenanceWindow::logonName() const {
    // When logonName_ is set, it replaces the user name lookup.
    return logonName_ ? logonName_() : toolkit::zqUserName();
}

void MaintenanceWindow::checkWriteRight() {
    // Only windows restricted to administrators check the right; a denial becomes WriteRefused, so
    // Update and Delete show it as a refusal.
    if (!administratorOnly_)
        return;
    const QString user = logonName();
    try {
        toolkit::checkAdministrator(database_, user);
    } catch (const toolkit::AccessDenied& denied) {
        throw WriteRefused{toolkit::accessDeniedText(denied.logonName)};
    }
}

bool MaintenanceWindow::mayOpenDetail(const QString& procedure) {
    if (!administratorOnly_)
        return true;
    const QString user = logonName();
    try {
        // A failure to read the rule is reported (network busy for a lock refusal) and denies
        // access; a rule that allows no changes shows Access Denied.
        if (toolkit::mayChangeNetwork(toolkit::administratorRule(database_, user)))
            return true;
    } catch (const DbError& error) {
        if (toolkit::isLockRefusal(error))
            toolkit::reportNetworkBusy(QStringLiteral("Cannot Access"));
        else
            reportFailure(procedure);
        return false;
    }
    toolkit::reportAccessDenied(user, QStringLiteral("Access Denied"));
    return false;
}

void MaintenanceWindow::runStoppable(bool& running, const std::function<void()>& loop) {
    BusyScope scope(*this);
    running = true;
    // stopFlag_ points at the caller's flag, so Exit, closeEvent and keyDown can set it to false.
    stopFlag_ = &running;
    try {
        loop();
    } catch (...) {
        // Cleared on both paths, so a failing loop leaves no pointer to the caller's flag behind.
        stopFlag_ = nullptr;
        running = false;
        throw;
    }
    stopFlag_ = nullptr;
    running = false;
}

void MaintenanceWindow::addEditRowCompanion(QWidget* control, int offset) {
    // The design top is taken now, in twips, so browse mode can put the control back there.
    companions_.push_back({control, offset, platform::pixelsToTwips(control->y())});
    control->hide();
}

QPushButton* MaintenanceWindow::addExtraButton(const QString& name, const QString& caption,
                                               int left, int top, int width, int height,
                                               bool hiddenWhileEditing) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(true);
    placeTwips(button, left, top, width, height);
    // Buttons marked this way are hidden in edit mode along with Add, Edit, Delete and Print.
    if (hiddenWhileEditing)
        hiddenWhileEditing_.push_back(button);
    return button;
}

void MaintenanceWindow::reportFailure(const QString& procedure) {
    const toolkit::TrappedError error = toolkit::currentError();
    // Reported at the window's name followed by the procedure, such as "<window> cmdUpdate_Click".
    toolkit::reportProcessError(layout_.windowName + u' ' + procedure, error.number,
                                error.description);
}

void MaintenanceWindow::refuse(const QString& reason) {
    platform::messageBox(reason, platform::BoxButtons::Ok, platform::BoxIcon::Critical,
                         QStringLiteral("Cannot Update Record"));
}

void MaintenanceWindow::ownerGone(const OwnerGone& gone) {
    refuse(gone.reason);
    if (strMode != QLatin1String(" "))
        EnterBrowseMode();
    closeChildWindow(this);
}

bool MaintenanceWindow::isRecordGone(const DbError& error) {
    // Either code means the record was deleted elsewhere.
    return error.code() == filedb::ErrorCode::NotAValidBookmark ||
           error.code() == filedb::ErrorCode::RecordDeleted;
}

void MaintenanceWindow::reportRecordGone(const QString& title) {
    platform::messageBox(QStringLiteral("Record No Longer Exists."), platform::BoxButtons::Ok,
                         platform::BoxIcon::Critical, title);
    list_.RefreshList();
}

bool MaintenanceWindow::keyTakenByAnother(const QString& index, const filedb::Value& key) {
    filedb::Recordset& rs = list().recordset();
    rs.setIndex(index);
    rs.seek(QStringLiteral("="), {key});
    if (rs.noMatch())
        return false;
    // A match conflicts when adding, or when editing and the match is not the record being edited;
    // in browse mode nothing conflicts.
    return strMode == QLatin1String("A") ||
           (strMode == QLatin1String("E") && rs.bookmark() != list().state().strSelectedBookmark);
}

void MaintenanceWindow::refuseTakenKey(const QString& index, const filedb::Value& key, int field,
                                       const QString& reason) {
    if (keyTakenByAnother(index, key))
        throw WriteRefused{reason, field};
}

void MaintenanceWindow::openSelectedDetail(const QString& procedure,
                                           const std::function<void(const QString&)>& opener) {
    if (!ready() || busy())
        return;
    const QString selected = list().state().strSelectedBookmark;
    if (browse::isBlankBookmark(selected))
        return;
    // Opening stops when positioning on the selection fails.
    if (!list().recovering([this, &selected] { list().positionOn(selected); }))
        return;
    // The window counts as busy only from here, so a blank selection or a failed position is not a
    // command.
    BusyScope scope(*this);
    if (!mayOpenDetail(procedure))
        return;
    try {
        opener(selected);
    } catch (const filedb::DbError&) {
        reportFailure(procedure);
    }
}

} // namespace framework
