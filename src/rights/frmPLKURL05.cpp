/*
 * Lets the user pick a rights template by its code and hands the answer back in bolGoForIt and
 * lngURTTAG. load opens the network database and the template table. The code is checked in the
 * template code index whenever focus moves to OK, and okClicked accepts only after a check passed.
 * A search through CodeSearch returns a bookmark that takeTemplate uses to fill the code, name and
 * tag. Cancel, Esc and the close box clear bolGoForIt, and the destructor closes the table and
 * workspace.
 */
#include "rights/frmPLKURL05.h"

#include "rights/CodeSearch.h"
#include "rights/RightsTables.h"

#include "filedb/DbError.h"
#include "framework/FormFonts.h"
#include "framework/FormLoadError.h"
#include "framework/FormStyle.h"
#include "framework/TextBox.h"
#include "framework/zqSearch.h"
#include "platform/MessageBoxes.h"
#include "platform/Twips.h"
#include "toolkit/ErrorReports.h"
#include "toolkit/FieldValues.h"
#include "toolkit/NetTables.h"
#include "toolkit/NetworkPath.h"
#include "toolkit/TrappedError.h"
#include "toolkit/Workspaces.h"

#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>

namespace rights {

using framework::placeTwips;

namespace {

const QString kNotice = QStringLiteral(
    "By selecting a User Rights Template you will automatically add User Access Items to the "
    "User's list. This process will also 'refresh' the list of items related to a URT Code.  "
    "That is, if any changes have been made to the list of items under the URT Code, those "
    "changes will overwrite any items currently attached to this user for the URT Code you "
    "select.");

void invalid(const QString& text) {
    platform::messageBox(text, platform::BoxButtons::Ok, platform::BoxIcon::Critical,
                         QStringLiteral("Invalid Item"));
}

} // namespace

frmPLKURL05::frmPLKURL05(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPLKURL05"));
    setWindowTitle(QStringLiteral("Add User Rights Items from a UR Template"));
    setModal(true);
    setFont(framework::formFont());
    // The size is given in twips and converted to pixels, like every placement below.
    setFixedSize(platform::twipsToPixels(QSize(6000, 2760)));

    auto* caption = new QLabel(QStringLiteral("URT Code:"), this);
    caption->setObjectName(QStringLiteral("lblHMODULE"));
    placeTwips(caption, 240, 270, 900, 255);

    txtURTCODE = new framework::TextBox(this);
    txtURTCODE->setObjectName(QStringLiteral("txtURTCODE"));
    txtURTCODE->setMaxLength(tables::kUrtCodeWidth);
    placeTwips(txtURTCODE, 1140, 240, 1140, 314);

    cmdURTSearch = new QPushButton(QStringLiteral("="), this);
    cmdURTSearch->setObjectName(QStringLiteral("cmdURTSearch"));
    cmdURTSearch->setToolTip(QStringLiteral("Click to Display Search Window"));
    cmdURTSearch->setFocusPolicy(Qt::NoFocus);
    // The search button sits inside the right end of the code box: 1140 + 1140 - 270 = 2010, so
    // the 255-wide button ends at 2265, 15 twips short of the box's right edge at 2280.
    placeTwips(cmdURTSearch, 1140 + 1140 - 270, 270, 255, 255);

    lblURTNAME = new QLabel(this);
    lblURTNAME->setObjectName(QStringLiteral("lblURTNAME"));
    placeTwips(lblURTNAME, 2400, 270, 3360, 255);

    lblNotice = new QLabel(this);
    lblNotice->setObjectName(QStringLiteral("lblNotice"));
    lblNotice->setWordWrap(true);
    lblNotice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeTwips(lblNotice, 240, 720, 5520, 1320);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(true);
    placeTwips(cmdOK, 3720, 2190, 900, 375);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Cancel never takes focus, so a click on it leaves focus in the code box and does not set off
    // the check tied to focus on OK.
    cmdCancel->setFocusPolicy(Qt::NoFocus);
    cmdCancel->setAutoDefault(false);
    placeTwips(cmdCancel, 4800, 2190, 900, 375);
    setTabOrder(txtURTCODE, cmdOK);

    connect(cmdOK, &QPushButton::clicked, this, &frmPLKURL05::okClicked);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPLKURL05::reject);
    // The filter watches focus arriving on OK, so the code is checked when focus comes by Tab or
    // by a mouse press, before the click's own handler runs.
    cmdOK->installEventFilter(this);

    // CodeSearch calls searchRequest_ with strPathText as it stands at search time, so a path set
    // after construction is the one used.
    searchRequest_ = searchTemplates;
    search_ = new CodeSearch(
        txtURTCODE, cmdURTSearch, [this] { return searchRequest_(strPathText); },
        [this](const QString& bookmark) { takeTemplate(bookmark); }, this);
}

frmPLKURL05::~frmPLKURL05() {
    closeData();
}

bool frmPLKURL05::slashSearch() const {
    return search_->bolSlashSearch;
}

void frmPLKURL05::load() {
    lblNotice->setText(kNotice);
    // A dialog closed before any check passed answers that there is nothing to fill.
    bolGoForIt = false;
    try {
        workspace_ = toolkit::createWorkspace(toolkit::net::kWorkspace);
        database_ = workspace_.openDatabase(toolkit::zqNetPath(strPathText, false));
        templates_ = database_.openRecordset(toolkit::tables::kTemplates);
        txtURTCODE->setText(QString(tables::kUrtCodeWidth, u' '));
        bolLoaded_ = true;
        search_->bolSlashSearch = true;
        txtURTCODE->setFocus(); // the chooser opens on the code box
    } catch (...) {
        const toolkit::TrappedError error = toolkit::currentError();
        framework::zqFormLoadError(this, cmdCancel, QStringLiteral("frmPLKURL05"),
                                   QString::number(error.number), error.description);
    }
}

void frmPLKURL05::closeData() {
    try {
        if (templates_.isOpen())
            templates_.close();
        if (workspace_.isOpen())
            workspace_.close();
    } catch (const filedb::DbError&) {
        // The files are released with the handles in any case.
    }
}

bool frmPLKURL05::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmdOK && event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus that returns through window activation or a closed popup is not a move to OK and
        // does not check again.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            CheckTemplateCode();
    }
    return QDialog::eventFilter(watched, event);
}

void frmPLKURL05::CheckTemplateCode() {
    // checking_ stops a nested check: a message box shown during a check can move focus, and that
    // would otherwise start the check over.
    if (checking_ || !bolLoaded_)
        return;
    checking_ = true;
    // bolGoForIt is set first and cleared by each failing branch, so it ends true only when the
    // code found a template.
    bolGoForIt = true;
    try {
        if (toolkit::zqIsBlank(txtURTCODE->text())) {
            invalid(QStringLiteral("User Rights Template Code is Empty."));
            bolGoForIt = false;
        } else {
            // The code is upper-cased in the box before the seek, so "abc" is looked up as "ABC".
            txtURTCODE->setText(txtURTCODE->text().toUpper());
            templates_.setIndex(tables::kTemplatesCodeIndex);
            templates_.seek(QStringLiteral("="), {filedb::Value(txtURTCODE->text())});
            if (templates_.noMatch()) {
                invalid(QStringLiteral("Cannot Find User Rights Template Code: ") +
                        toolkit::trimSpaces(txtURTCODE->text()));
                bolGoForIt = false;
            } else {
                // The tag is taken only on a match. After a failed check the tag of an earlier
                // pick remains, but bolGoForIt is false, so it is not used.
                lngURTTAG = toolkit::zqNullCheck(templates_.fields(tables::kUrtTag)).toLong();
            }
        }
    } catch (const filedb::DbError&) {
        const toolkit::TrappedError error = toolkit::currentError();
        toolkit::zqProcessError(QStringLiteral("frmPLKURL05 CheckTemplateCode"),
                                QString::number(error.number), error.description);
        bolGoForIt = false;
    }
    // On failure focus goes back to the code box, away from OK, so the next move to OK checks
    // again.
    if (!bolGoForIt)
        txtURTCODE->setFocus();
    checking_ = false;
}

void frmPLKURL05::takeTemplate(const QString& bookmark) {
    try {
        // A search pick fills the code, name and tag but leaves bolGoForIt alone; the pick must
        // still pass CheckTemplateCode when focus reaches OK.
        templates_.setBookmark(bookmark);
        lblURTNAME->setText(toolkit::zqNullCheck(templates_.fields(tables::kUrtName)).toString());
        lngURTTAG = toolkit::zqNullCheck(templates_.fields(tables::kUrtTag)).toLong();
        txtURTCODE->setText(toolkit::zqNullCheck(templates_.fields(tables::kUrtCode)).toString());
    } catch (const filedb::DbError&) {
        const toolkit::TrappedError error = toolkit::currentError();
        toolkit::zqProcessError(QStringLiteral("frmPLKURL05 SearchTemplateCode"),
                                QString::number(error.number), error.description);
    }
}

void frmPLKURL05::okClicked() {
    // A click whose focus check refused leaves the chooser open.
    if (bolGoForIt)
        accept();
}

void frmPLKURL05::reject() {
    // Cancel, Esc and the close box: nothing is filled.
    bolGoForIt = false;
    QDialog::reject();
}

QString searchTemplates(const QString& pathText) {
    return framework::zqSearchURT(pathText);
}

} // namespace rights
