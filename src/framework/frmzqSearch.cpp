/*
 * Builds a fixed-size picker dialog from labels and two buttons placed in twips, then fills it in
 * load(). The loadSteps function runs once and opens the database in its own workspace. It reads
 * the column table, sizes the window from the column widths and opens a BrowseList on the first
 * search column's index, scoped by the fixed key values. It then connects a BrowseListView whose
 * clicks, double clicks, header clicks and Choose commands call back into the window. Every key
 * then passes through keyDown to HandleSearchKey, which edits the typed text, seeks it and
 * repositions the list. Select and Cancel set strSelBookmark before closing, and both done and the
 * destructor release the data through closeData.
 */
#include "framework/frmzqSearch.h"

#include "framework/BrowseListView.h"
#include "framework/FormFonts.h"
#include "framework/FormLoadError.h"
#include "framework/FormStyle.h"
#include "framework/SearchList.h"

#include "browse/Bookmarks.h"
#include "desktop/KeyPreview.h"
#include "filedb/DbError.h"
#include "platform/KeyCodes.h"
#include "platform/MessageBoxes.h"
#include "platform/Twips.h"
#include "toolkit/DatabasePath.h"
#include "toolkit/DateTexts.h"
#include "toolkit/ErrorReports.h"
#include "toolkit/FieldValues.h"
#include "toolkit/SearchText.h"
#include "toolkit/TrappedError.h"
#include "toolkit/Workspaces.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

namespace framework {

namespace {

// Client height in twips, used by the constructor and again after layout, so only the width
// changes once the columns are known.
constexpr int kClientHeight = 5385;
// The window's outer width includes its frame: a fixed single border, 3 pixels a side.
constexpr int kFrameWidth = 90;

// Plain text format makes captions and record texts show literally rather than being read as rich
// text.
QLabel* makeLabel(QWidget* form, const char* name, const QString& text, int left, int top,
                  int width, int height) {
    auto* label = new QLabel(text, form);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    placeTwips(label, left, top, width, height);
    return label;
}

// Buttons never take focus, so keyboard focus stays with the list; all buttons share the row at
// top 4830 with height 345.
QPushButton* makeButton(QWidget* form, const char* name, const char* caption, int left) {
    auto* button = new QPushButton(QString::fromLatin1(caption), form);
    button->setObjectName(QString::fromLatin1(name));
    button->setFocusPolicy(Qt::NoFocus);
    placeTwips(button, left, 4830, 765, 345);
    return button;
}

} // namespace

frmzqSearch::frmzqSearch(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmzqSearch"));
    setWindowTitle(QStringLiteral("Search for an item"));
    setFont(formFont());
    setBackground(this, browse::rgbColor(192, 255, 255));
    // Design size only; loadSteps replaces the width once the column layout is computed.
    setFixedSize(platform::twipsToPixels(QSize(4365, kClientHeight)));

    lblSearchTitle = makeLabel(this, "lblSearchTitle", QStringLiteral("Name of Search Item "), 240,
                               120, 3810, 255);
    QFont bold = formFont();
    bold.setBold(true);
    lblSearchTitle->setFont(bold);
    lblInstructA = makeLabel(this, "lblInstructA", QString(), 240, 480, 5100, 225);
    lblSearch = makeLabel(this, "lblSearch", QString(), 255, 750, 3915, 285);
    lblSearch->setFrameStyle(QFrame::Box | QFrame::Plain);
    setBackground(lblSearch, browse::rgbColor(255, 255, 255));
    lblInstructB = makeLabel(this, "lblInstructB",
                             QStringLiteral("2. Click on the desired item and then click Select ."),
                             240, 1110, 3855, 225);
    // The panel behind the list: made before the list so that the list stands on it.
    lblDisplay = makeLabel(this, "lblDisplay_0", QString(), 240, 1410, 3930, 3255);
    lblDisplay->setFrameStyle(QFrame::Box | QFrame::Plain);
    setBackground(lblDisplay, browse::rgbColor(255, 255, 255));
    lblInstructC = makeLabel(
        this, "lblInstructC",
        QStringLiteral("To search by the other column click on title bar of that column."), 240,
        4815, 2235, 360);
    // Its design height of 360 is taller than the single-line labels, so the long caption wraps
    // instead of being cut.
    lblInstructC->setWordWrap(true);

    cmdSelect = makeButton(this, "cmdSelect", "&Select", 2730);
    cmdSelect->setDefault(true);
    cmdCancel = makeButton(this, "cmdCancel", "&Cancel", 3495);
    connect(cmdSelect, &QPushButton::clicked, this, &frmzqSearch::Select);
    connect(cmdCancel, &QPushButton::clicked, this, &frmzqSearch::Cancel);

    // Every key reaches keyDown before the focused widget; it stays disabled until load so no key
    // is handled before the list exists.
    keyPreview_ = new platform::KeyPreview(
        this, [this](int& keyCode, int shift) { keyDown(keyCode, shift); });
    keyPreview_->setEnabled(false);
}

// View signals are disconnected first so the lambdas that capture this cannot run while the window
// is being torn down, and the list is detached from its host before the data closes.
frmzqSearch::~frmzqSearch() {
    if (view_)
        disconnect(view_, nullptr, this, nullptr);
    if (list_)
        list_->setHost(nullptr);
    closeData();
}

// ---- Load ----

void frmzqSearch::load() {
    // A second call does nothing, even after a failed load.
    if (loaded_)
        return;
    loaded_ = true;
    keyPreview_->setEnabled(true);
    // Any exception, of any type, sets loadFailed_, which makes ready() false, so from then on
    // only Escape, Return and Cancel do anything.
    try {
        loadSteps();
    } catch (...) {
        const toolkit::TrappedError error = toolkit::currentError();
        loadFailed_ = true;
        zqFormLoadError(this, cmdCancel, QStringLiteral("frmzqSearch"),
                        QString::number(error.number), error.description);
    }
}

void frmzqSearch::loadSteps() {
    strDBNAME = toolkit::databasePath(strPathText, strDBNAME);
    workspace_ = toolkit::createWorkspace(QStringLiteral("wksSEARCH"));
    database_ = workspace_.openDatabase(strDBNAME);

    strSelBookmark = browse::noBookmark();
    strSearchText.clear();
    lblSearch->clear();
    lngSelectedColor = browse::rgbColor(255, 255, 0);
    lngRowColor = browse::rgbColor(255, 255, 255);
    lngSearchHColor = browse::rgbColor(210, 210, 210);
    lngHColor = browse::rgbColor(160, 160, 160);
    // Only the first intKeyCount key fields and key values are used below, in keyValues and in the
    // list source.
    intKeyCount =
        toolkit::searchKeyCount(strIndexField1, strIndexField2, strIndexField3, strIndexField4);

    columns = toolkit::readSearchColumns({strColIName, strColFName, strColFType, strColFSize,
                                          strColHText, strColWidth, strColAlign});
    // Column widths are copied into a plain array because searchWindowLayout works from widths
    // alone.
    std::array<std::int32_t, toolkit::kSearchColumnCount> widths{};
    for (int c = 0; c < toolkit::kSearchColumnCount; ++c)
        widths[c] = columns[c].lngWidth;
    layout = toolkit::searchWindowLayout(widths);

    // Zero-based index of the starting search column; its index name and field size become the
    // current index and the limit on typed text.
    const int first = toolkit::firstSearchColumn(columns, intSearchCol);
    intCurSearchCol = static_cast<std::int16_t>(first);
    strCurIndex = columns[first].strIName;
    intSearchSize = columns[first].intFSize;

    const QString keyFieldNames[] = {strIndexField1, strIndexField2, strIndexField3,
                                     strIndexField4};
    // The key fields go first, in order, followed by the search column's field: the same order in
    // which keyValues and the seeks build their key vectors.
    SearchListSource source{strTable, strCurIndex, {}, first};
    for (int k = 0; k < intKeyCount; ++k)
        source.keyFields.append(keyFieldNames[k]);
    list_ = std::make_unique<browse::BrowseList>(searchListConfig(columns, layout, source));
    list_->open(database_);
    list_->setScopeValues(keyValues());
    bindFields();

    view_ = new BrowseListView(*list_, this);
    connect(view_, &BrowseListView::cellClicked, this,
            [this](int row, int) { SelectListRow(row); });
    connect(view_, &BrowseListView::cellDoubleClicked, this, [this](int, int) { Select(); });
    connect(view_, &BrowseListView::headerClicked, this, [this](int column) {
        SetSearchColumn(column);
        view_->focusList();
    });
    connect(view_, &BrowseListView::commandAsked, this, [this](browse::ListCommand command) {
        if (command.kind == browse::ListCommand::Kind::Choose)
            Select();
    });

    shadeHeaders();
    ShowSearchInstruction(first);
    // The hint about clicking another column's title shows only when the second column has an
    // index.
    lblInstructC->setVisible(columns[1].hasIndex());

    const int listWidth = layout.listWidth;
    placeTwips(lblDisplay, 240, 1410, listWidth, 3255);
    placeTwips(lblSearch, 255, 750, listWidth, 285);
    placeTwips(lblSearchTitle, 240, 120, listWidth, 255);
    // The layout width includes the window frame, while setFixedSize sets the client area, so the
    // frame is taken off first.
    setFixedSize(platform::twipsToPixels(QSize(layout.windowWidth - kFrameWidth, kClientHeight)));
    placeTwips(cmdCancel, layout.cancelLeft, 4830, toolkit::searchdesign::kCancelWidth, 345);
    placeTwips(cmdSelect, layout.selectLeft, 4830, toolkit::searchdesign::kSelectWidth, 345);
    // The system's sans font runs wider than the one the instruction lines were measured in:
    // they take the room the window has beside them, never less than their design width.
    placeTwips(lblInstructB, 240, 1110, std::max(3855, listWidth), 225);
    // Instruction C stops 60 twips short of the Select button, so the two never overlap.
    placeTwips(lblInstructC, 240, 4815, std::max(2235, layout.selectLeft - 240 - 60), 360);

    showFirstPage();
    view_->focusList();
}

// The fields of the visible columns and of the fixed keys must exist in the table.
void frmzqSearch::bindFields() {
    filedb::Recordset& rs = list_->recordset();
    // Column 0 is looked up even when it is hidden, along with every visible column.
    for (int c = 0; c < toolkit::kSearchColumnCount; ++c) {
        if (c == 0 || layout.columns[c].visible)
            rs.fields(columns[c].strFName);
    }
    list_->scopeKeys();
}

std::vector<filedb::Value> frmzqSearch::keyValues() const {
    // Example: with intKeyCount 2, varIndexKey1 empty and varIndexKey2 = 5, the keys are {0, 5}.
    // An empty fourth key is passed on as it is, because only the first three are replaced.
    const filedb::Value given[] = {varIndexKey1, varIndexKey2, varIndexKey3, varIndexKey4};
    std::vector<filedb::Value> keys;
    for (int k = 0; k < intKeyCount; ++k) {
        // The first three keys stand as 0 when the request does not give them.
        const bool missing = k < 3 && given[k].isEmpty();
        keys.push_back(missing ? filedb::Value::integer(0) : given[k]);
    }
    return keys;
}

// Indexed headers are shaded first, then the current search column is painted over with its own
// colour; the reverse order would hide which column is searched.
void frmzqSearch::shadeHeaders() {
    for (int c = 0; c < toolkit::kSearchColumnCount; ++c) {
        if (columns[c].hasIndex())
            setBackground(view_->header(c), lngHColor);
    }
    setBackground(view_->header(intCurSearchCol), lngSearchHColor);
}

void frmzqSearch::showFirstPage() {
    list_->FillFirstPage();
    // No first record means the key range is empty: Select is hidden, so keyDown no longer treats
    // Return as Select.
    if (browse::isBlankBookmark(list_->state().strFirstBookmark)) {
        cmdSelect->hide();
        return;
    }
    if (strTable == QLatin1String("PELIST"))
        openNextToToday();
}

// A list of dated records opens on the record before the first of today's, or of the first of
// the next six days that has records.
void frmzqSearch::openNextToToday() {
    filedb::Recordset& rs = list_->recordset();
    browse::BrowseListState& s = list_->state();
    QDate day = QDate::currentDate();
    // Tries today and up to six following days, seven dates in all. Example: if nothing is dated
    // today but tomorrow has records, the top row is the record before tomorrow's first, when that
    // record is still in the key range.
    for (int tries = 0; tries < 7; ++tries, day = day.addDays(1)) {
        std::vector<filedb::Value> keys = keyValues();
        keys.push_back(toolkit::zqDateSortKey(toolkit::zqDateFormat(toolkit::systemDateText(day))));
        // The key vector is the fixed keys followed by the date's sort key, so the seek looks for
        // an exact match of the date inside the key range.
        rs.seek(QStringLiteral("="), keys);
        if (rs.noMatch() || !list_->IsRecordInScope())
            continue;
        const QString found = rs.bookmark();
        // If the previous record falls outside the key range, the found record itself becomes the
        // top.
        rs.movePrevious();
        const QString top = list_->IsRecordInScope() ? rs.bookmark() : found;
        s.strTopBookmark = top;
        s.strSelectedBookmark = top;
        // The top record is also the selection, on the first visible row.
        s.intSelectedRow = 0;
        list_->DisplayListPage();
        return;
    }
}

// Keys stop being previewed and the files are closed before QDialog::done ends the modal loop, so
// the caller reads strSelBookmark with the data already released.
void frmzqSearch::done(int result) {
    // Unloading: the answer is set, the files are let go.
    keyPreview_->setEnabled(false);
    closeData();
    QDialog::done(result);
}

void frmzqSearch::closeData() {
    // A DbError from closing is swallowed; the handles are reset in every case, so a later call
    // finds the workspace closed.
    try {
        if (list_)
            list_->close();
        if (workspace_.isOpen())
            workspace_.close();
    } catch (const filedb::DbError&) {
        // The files are released with the handles in any case.
    }
    workspace_ = filedb::Workspace();
    database_ = filedb::Database();
}

// ---- Procedures ----

void frmzqSearch::ShowSearchInstruction(int column) {
    // The type is kept for HandleSearchKey and seekTypedText, which treat anything other than "C"
    // as numeric, while the instruction mentions a number only for "N".
    strCurType = columns[column].strFType;
    lblInstructA->setText(
        strCurType == QLatin1String("N")
            ? QStringLiteral("1. Enter the number of the item you are searching for.")
            : QStringLiteral("1. Type the first few characters you are looking for."));
}

void frmzqSearch::SetSearchColumn(int column) {
    // Header clicks that come before a successful load, or that name no column, are ignored.
    if (!ready() || column < 0 || column >= toolkit::kSearchColumnCount)
        return;
    const toolkit::SearchColumn& chosen = columns[column];
    if (!chosen.hasIndex()) {
        platform::messageBox(QStringLiteral("There is no Search Available by Column: ") +
                                 chosen.strHText,
                             platform::BoxButtons::Ok, platform::BoxIcon::Information,
                             QStringLiteral("Search Not Available"));
        return;
    }
    // Clicking the current search column changes nothing and keeps the typed text.
    if (chosen.strIName == strCurIndex)
        return;
    strCurIndex = chosen.strIName;
    // Switching columns clears the typed text and sets bolResetSelection, so the next
    // RepositionList resets the selection.
    list_->state().intSelectedRow = 0;
    strSearchText.clear();
    lblSearch->clear();
    bolResetSelection = true;
    intSearchSize = chosen.intFSize;
    intCurSearchCol = static_cast<std::int16_t>(column);
    list_->setMarkerColumn(column);
    shadeHeaders();
    ShowSearchInstruction(column);
    // If setting the index fails, the error is swallowed and the list is still repositioned.
    try {
        list_->setIndex(strCurIndex);
    } catch (const filedb::DbError&) {
        // RepositionList falls back to what the table can still show.
    }
    RepositionList();
}

void frmzqSearch::HandleSearchKey(int keyCode, int shift) {
    // Escape cancels even when the window is not ready.
    if (keyCode == platform::vk::Escape) {
        Cancel();
        return;
    }
    if (!ready())
        return;
    const bool numeric = strCurType != QLatin1String("C");
    // A value comes back only when the key edited the text, within intSearchSize characters; any
    // other key falls through to navigation.
    if (const auto edited =
            toolkit::editSearchText(strSearchText, keyCode, shift, intSearchSize, numeric)) {
        strSearchText = *edited;
        lblSearch->setText(strSearchText.isEmpty() ? QStringLiteral(" ") : strSearchText);
        // Repainting at once makes the label show the new text before the seek, which may be slow.
        lblSearch->repaint(); // the new text shows before the seek
        seekTypedText();
        RepositionList();
        return;
    }
    switch (keyCode) {
    // Right and Left act as Down and Up, since the list moves only by rows.
    case platform::vk::Down:
    case platform::vk::Right:
        list_->NavigateList(platform::vk::Down);
        break;
    case platform::vk::Up:
    case platform::vk::Left:
        list_->NavigateList(platform::vk::Up);
        break;
    case platform::vk::Next:
    case platform::vk::Prior:
    case platform::vk::Home:
    case platform::vk::End:
        list_->NavigateList(keyCode);
        break;
    // Called from keyDown, Return reaches this point only when cmdSelect is hidden.
    case platform::vk::Return:
        if (browse::isBlankBookmark(list_->state().strSelectedBookmark))
            Select();
        break;
    default:
        break;
    }
}

// The first record at or after the typed text in the key range becomes the selection, on row 0.
void frmzqSearch::seekTypedText() {
    browse::BrowseListState& s = list_->state();
    filedb::Recordset& rs = list_->recordset();
    const auto value = toolkit::searchValue(strSearchText, strCurType != QLatin1String("C"));
    // When the typed text gives no search value, the selection stays where it was.
    if (!value)
        return;
    std::vector<filedb::Value> keys = keyValues();
    keys.push_back(*value);
    try {
        rs.setIndex(strCurIndex);
        // The key vector is the fixed keys plus the typed value; ">=" finds the first record at or
        // after the typed text.
        rs.seek(QStringLiteral(">="), keys);
        if (rs.noMatch()) {
            // A failed seek moves the selection back to the first record only when the text has
            // been emptied; otherwise the selection stays.
            if (strSearchText.isEmpty()) {
                s.strSelectedBookmark = s.strFirstBookmark;
                s.intSelectedRow = 0;
            }
        } else if (list_->IsRecordInScope()) {
            s.strSelectedBookmark = rs.bookmark();
            s.intSelectedRow = 0;
        }
    } catch (const filedb::DbError&) {
        // Nothing found: the selection stays.
    }
}

void frmzqSearch::RepositionList() {
    if (!ready())
        return;
    // The flag is cleared only when the list reports a successful reposition, so a failed reset is
    // tried again next time.
    if (list_->RepositionList(bolResetSelection))
        bolResetSelection = false;
}

void frmzqSearch::SelectListRow(int row) {
    if (!ready())
        return;
    list_->SelectListRow(row);
    view_->focusList();
}

void frmzqSearch::Select() {
    // If the load failed before the list was made, the answer is no bookmark.
    strSelBookmark = list_ ? list_->state().strSelectedBookmark : browse::noBookmark();
    accept();
}

void frmzqSearch::Cancel() {
    strSelBookmark = browse::noBookmark();
    reject();
}

void frmzqSearch::keyDown(int& keyCode, int shift) {
    const int key = keyCode;
    // Zeroing the code keeps the key from reaching the focused widget.
    keyCode = 0; // every key is the window's
    // Before a successful load, Escape and Return both cancel and every other key is dropped.
    if (!ready()) {
        if (key == platform::vk::Escape || key == platform::vk::Return)
            Cancel();
        return;
    }
    // While Select is visible, Return acts as the default button before any search-text editing.
    if (key == platform::vk::Return && cmdSelect->isVisible()) {
        Select(); // the default button
        return;
    }
    HandleSearchKey(key, shift);
}

} // namespace framework
