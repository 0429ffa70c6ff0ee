// The database definition update window.
#include "frmDBUDDU.h"

#include "PaintedListView.h"
#include "frmDBUPrint.h"
#include "frmDBURefresh.h"

#include "desktop/FormColours.h"
#include "desktop/KeyPreview.h"
#include "framework/CancelButton.h"
#include "framework/FormFonts.h"
#include "framework/FormLoadError.h"
#include "framework/FormStyle.h"
#include "framework/ListCell.h"
#include "platform/KeyCodes.h"
#include "platform/MessageBoxes.h"
#include "platform/Twips.h"
#include "toolkit/ErrorReports.h"
#include "toolkit/FieldValues.h"
#include "toolkit/FileLookup.h"
#include "toolkit/KeyedRecords.h"
#include "toolkit/TableNames.h"
#include "toolkit/TrappedError.h"
#include "toolkit/Workspaces.h"
#include "updateengine/TagSlots.h"

#include <algorithm>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace dbupdate {

using browse::BrowseListConfig;
using browse::ListColumn;
using browse::ListCommand;
using browse::ListKey;
using browse::ListKeyAction;
using browse::rgbColor;
using framework::placeTwips;

namespace {

const QString kWindowName = QStringLiteral("frmDBUDDU");
constexpr int kKeyT = platform::vk::letter('T');
constexpr int kKeyX = platform::vk::letter('X');
constexpr int kDbTagColumn = 2; // the job-site list's hidden column: DBTAG

// Row colours for the job-site list. Untagged rows are black on white, or black on yellow when
// selected. Tagged rows are black on green, or white on blue when selected.
constexpr qint32 kBlack = rgbColor(0, 0, 0);
constexpr qint32 kYellow = rgbColor(255, 255, 0);
constexpr qint32 kWhite = rgbColor(255, 255, 255);
constexpr qint32 kGreen = rgbColor(0, 255, 0);
constexpr qint32 kBlue = rgbColor(0, 100, 255);
constexpr qint32 kGrey = rgbColor(192, 192, 192);

// The navigation keys of the standard list, and X; the job-site list adds T.
browse::ListKeyMap navigationAndExitKeys(bool withTag) {
    // Keeps only the Navigate and Exit entries of the standard keys, so no other standard list
    // command reaches this window. T is added as an Extra key, which runListCommand turns into
    // Tag.
    browse::ListKeyMap keys;
    for (const auto& [code, key] : browse::standardListKeys())
        if (key.action == ListKeyAction::Navigate || key.action == ListKeyAction::Exit)
            keys[code] = key;
    if (withTag)
        keys[kKeyT] = ListKey{ListKeyAction::Extra, 0};
    return keys;
}

ListColumn column(const QString& name, const QString& header, browse::CellText text, int left,
                  int width) {
    ListColumn c;
    c.labelName = name;
    // The header label takes the name after its first three characters: lblPATHNAME gives
    // lblHPATHNAME.
    c.headerName = QStringLiteral("lblH") + name.mid(3);
    c.header = header;
    c.text = std::move(text);
    c.left = left;
    c.width = width;
    return c;
}

BrowseListConfig jobSiteListConfig() {
    BrowseListConfig config;
    config.windowName = kWindowName;
    config.lastRow = 7;
    config.columns.push_back(column(QStringLiteral("lblPATHNAME"), QStringLiteral("Job Site"),
                                    browse::fieldText(QStringLiteral("PATHNAME")), 225, 1500));
    config.columns.push_back(column(QStringLiteral("lblPATHTEXT"),
                                    QStringLiteral(" Location of Database Files"),
                                    browse::fieldText(QStringLiteral("PathText")), 1710, 6360));
    // The tag number of the row's job site, never shown: the row colours are looked up by it.
    ListColumn tag = column(QStringLiteral("lblDBTAG"), QString(),
                            browse::fieldText(QStringLiteral("DBTAG")), 0, 0);
    // The hidden tag cell takes no clicks; only the two visible columns select a row.
    tag.clickable = false;
    config.columns.push_back(tag);
    config.keyColumn = 0;
    config.markerColumn = 1;
    config.endText = QStringLiteral("End of List");
    config.emptyText = QStringLiteral("List is Empty");
    config.table = toolkit::tables::kDbPaths;
    config.index = QStringLiteral("DBPATHS");
    config.lastRecordSearch = browse::LastRecordSearch::ScanYieldingOnFill;
    // The job-site list can be navigated at once. The activity log waits for logNavigable_ through
    // its browsing test.
    config.navigationNeedsBrowse = false;
    config.actionButton = browse::ListChoice::None;
    config.secondClick = browse::ListChoice::None;
    config.activation = browse::ListActivation::None;
    config.keys = navigationAndExitKeys(true);
    browse::ListGeometry& g = config.geometry;
    g.headerTop = 360;
    g.headerHeight = 240;
    g.rowTop = 600;
    g.rowPitch = 270;
    g.rowHeight = 285;
    g.focusHolderName = QStringLiteral("hsbMAIN");
    g.focusHolderLeft = 8175;
    g.focusHolderTop = 1545;
    g.buttonPrefix = QStringLiteral("cmdZQB");
    g.buttonLeft = 8070;
    g.buttonHeight = 285;
    g.homeTop = 360;
    g.pageUpTop = 645;
    g.upTop = 930;
    g.actionTop = 1215;
    g.actionHeight = 705;
    g.downTop = 1920;
    g.pageDownTop = 2205;
    g.endTop = 2490;
    return config;
}

BrowseListConfig activityLogListConfig() {
    BrowseListConfig config;
    config.windowName = kWindowName;
    config.lastRow = 7;
    config.columns.push_back(column(QStringLiteral("lblALPATHNAME"), QStringLiteral("Job Site"),
                                    browse::fieldText(QStringLiteral("PATHNAME")), 225, 1395));
    config.columns.push_back(column(QStringLiteral("lblDBNAME"), QStringLiteral("Database"),
                                    browse::fieldText(QStringLiteral("DBNAME")), 1605, 1170));
    config.columns.push_back(column(QStringLiteral("lblTABLENAME"), QStringLiteral("Table"),
                                    browse::fieldText(QStringLiteral("TABLENAME")), 2760, 1605));
    config.columns.push_back(column(QStringLiteral("lblINDEXNAME"), QStringLiteral("Index"),
                                    browse::fieldText(QStringLiteral("INDEXNAME")), 4350, 1605));
    config.columns.push_back(column(
        QStringLiteral("lblFIELDNAME"), QStringLiteral("Field"),
        [](filedb::Recordset& rs) {
            // The field name is cut to 20 characters, and a Null shows as the type's default text.
            return toolkit::zqNullCheck(rs.fields(QStringLiteral("FIELDNAME"))).toString().left(20);
        },
        5940, 1605));
    config.columns.push_back(column(QStringLiteral("lblACTION"), QStringLiteral("Action"),
                                    browse::fieldText(QStringLiteral("Action")), 7530, 3480));
    // No activity-log cell reacts to a click; that list is moved by keys and its buttons only.
    for (ListColumn& c : config.columns)
        c.clickable = false;
    config.keyColumn = 0;
    config.markerColumn = 1;
    config.endText = QStringLiteral("End of List");
    config.emptyText = QStringLiteral("List is Empty");
    config.table = toolkit::tables::kActivityLog; // no index: stored order
    config.lastRecordSearch = browse::LastRecordSearch::MoveLast;
    config.navigationNeedsBrowse = true; // "browsing" means: filled by the run's end
    config.actionButton = browse::ListChoice::None;
    config.secondClick = browse::ListChoice::None;
    config.activation = browse::ListActivation::None;
    config.keys = navigationAndExitKeys(false);
    browse::ListGeometry& g = config.geometry;
    g.headerTop = 4260;
    g.headerHeight = 240;
    g.rowTop = 4500;
    g.rowPitch = 270;
    g.rowHeight = 285;
    g.focusHolderName = QStringLiteral("hsbALMAIN");
    g.focusHolderLeft = 11100;
    g.focusHolderTop = 5445;
    g.buttonPrefix = QStringLiteral("cmdALB");
    g.buttonLeft = 11010;
    g.buttonHeight = 285;
    g.homeTop = 4260;
    g.pageUpTop = 4545;
    g.upTop = 4830;
    g.actionTop = 5115;
    g.actionHeight = 705;
    g.downTop = 5820;
    g.pageDownTop = 6105;
    g.endTop = 6390;
    return config;
}

// Sets both colours together, so a label never keeps one colour of its previous paint.
void paintLabel(QWidget* label, qint32 text, qint32 background) {
    framework::setBackground(label, background);
    platform::setForeColour(label, framework::toColor(text));
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int left, int top,
                  int width, int height) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    placeTwips(label, left, top, width, height);
    return label;
}

QLabel* makeHeading(QWidget* parent, const QString& name, const QString& text, int top) {
    QLabel* label = makeLabel(parent, name, text, 240, top, 2385, 255);
    label->setFont(framework::formFont(QStringLiteral("Arial"), 9.75, {.bold = true}));
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, int left,
                        int width, const QString& toolTip = QString()) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    // With TabFocus only, clicking a button does not move the keyboard focus onto it.
    button->setFocusPolicy(Qt::TabFocus);
    framework::setBackground(button, kGrey);
    // Every button sits on one row, 6825 twips down and 360 high; only the left edge and width
    // differ.
    placeTwips(button, left, 6825, width, 360);
    return button;
}

} // namespace

// The two lists are built from their configurations here. Their databases are opened only on the
// first show, in ensureLoaded.
frmDBUDDU::frmDBUDDU(QWidget* owner)
    : QDialog(owner), jobSites_(jobSiteListConfig()), activityLog_(activityLogListConfig()) {
    setObjectName(kWindowName);
    buildControls();
}

frmDBUDDU::~frmDBUDDU() {
    // The engine was built on dbDEF_, so it is released before that database closes.
    engine_.reset();
    closeDatabases();
}

void frmDBUDDU::buildControls() {
    setWindowTitle(QStringLiteral("Database Definition Update Utility"));
    setFont(framework::formFont());
    framework::setBackground(this, kGrey);
    // The window has a fixed size given in twips (11490 by 7350) and converted to pixels.
    setFixedSize(platform::twipsToPixels(QSize(11490, 7350)));

    makeHeading(this, QStringLiteral("lblHJOBSITES"), QStringLiteral("Job Sites"), 60);
    makeHeading(this, QStringLiteral("lblHHActivityLog"), QStringLiteral("Activity Log"), 3945);

    jobSiteView_ = new PaintedListView(jobSites_, this);
    activityLogView_ = new PaintedListView(activityLog_, this);
    // The DBTAG cells stay in the list, hidden in every row and header. jobSiteRowPaint still
    // reads their captions to find each row's tag.
    for (int row = 0; row < jobSites_.rowCount(); ++row)
        jobSiteView_->cell(row, kDbTagColumn)->hide();
    jobSiteView_->header(kDbTagColumn)->hide();
    // Recolours the job-site rows after every redraw, so tag changes show once the page is drawn
    // again.
    jobSiteView_->setAfterChange([this] { paintJobSiteRows(); });
    // Keys and buttons move the activity log only after runEnded has filled it and set
    // logNavigable_.
    activityLogView_->setBrowsingTest([this] { return logNavigable_; });
    // The live log writes into the cells past the list; a redraw from the list puts every
    // cell back to what the list holds.
    activityLogView_->setAfterChange([this] {
        for (int r = 0; r < activityLog_.rowCount(); ++r)
            for (int c = 0; c < activityLog_.columnCount(); ++c)
                activityLogView_->cell(r, c)->setText(activityLog_.caption(r, c));
    });
    connect(jobSiteView_, &framework::BrowseListView::cellClicked, this, [this](int row, int) {
        // Clicks are ignored during a run, in activity-log mode and before a successful load.
        // Otherwise the row becomes the selection.
        if (running_ || strListMode != QStringLiteral("J") || !bolLoaded)
            return;
        runListCommand(jobSites_.SelectListRow(row));
    });

    fraInstructions = new QGroupBox(QStringLiteral("Instructions"), this);
    fraInstructions->setObjectName(QStringLiteral("fraInstructions"));
    placeTwips(fraInstructions, 8550, 120, 2670, 2655);
    const QStringList instructions = {
        QStringLiteral("Tag the Job Sites you wish to update. Click on Begin to update the "
                       "databases located in the selected Job Sites. "),
        QStringLiteral("To tag a Job Site, Click on the Tag Button or press \"T\". To untag an "
                       "item move to the item and re-tag."),
        QStringLiteral("If you have only one site then just click on the Begin button.")};
    const QStringList instructionNames = {QStringLiteral("lblInstructions1"),
                                          QStringLiteral("lblInstructions2"),
                                          QStringLiteral("Label2")};
    // Each text gets the lines its wrapping needs and starts below the one above it.
    int nextTop = 0;
    for (int i = 0; i < 3; ++i) {
        QLabel* text = makeLabel(fraInstructions, instructionNames[i], instructions[i], 120,
                                 300 + 780 * i, 2490, 735);
        text->setWordWrap(true);
        // A text wrapped over more than its fixed box pushes the next one down. If the first
        // text's bottom lies below the second's fixed top of 1080 twips, the second starts one
        // pixel under the first instead.
        const int top = std::max(text->y(), nextTop);
        text->setGeometry(text->x(), top, text->width(), text->heightForWidth(text->width()));
        nextTop = text->geometry().bottom() + 1;
    }

    fraNOWPROCESSING = new QGroupBox(QStringLiteral("Now Processing"), this);
    fraNOWPROCESSING->setObjectName(QStringLiteral("fraNOWPROCESSING"));
    placeTwips(fraNOWPROCESSING, 210, 2850, 11025, 1020);
    const QFont valueFont = framework::formFont(QStringLiteral("MS Sans Serif"), 9.75);
    // Value boxes are white with black text and start empty; the run fills them through
    // showNowProcessing and the counter calls.
    auto value = [&](const QString& name, int left, int top, int width) {
        QLabel* label = makeLabel(fraNOWPROCESSING, name, QString(), left, top, width, 285);
        label->setFont(valueFont);
        paintLabel(label, kBlack, kWhite);
        return label;
    };
    makeLabel(fraNOWPROCESSING, QStringLiteral("lblNP0"), QStringLiteral("Job Site:"), 120, 270,
              900, 285);
    lblNPPATHNAME = value(QStringLiteral("lblNPPATHNAME"), 1080, 240, 2400);
    makeLabel(fraNOWPROCESSING, QStringLiteral("lblNP1"), QStringLiteral("Location:"), 3600, 270,
              900, 285);
    lblNPPATHTEXT = value(QStringLiteral("lblNPPATHTEXT"), 4560, 240, 6300);
    makeLabel(fraNOWPROCESSING, QStringLiteral("lblNPDB"), QStringLiteral("Database:"), 120, 630,
              900, 285);
    lblNPDBNAME = value(QStringLiteral("lblNPDBNAME"), 1080, 600, 2400);
    makeLabel(fraNOWPROCESSING, QStringLiteral("lblNPTABLE"), QStringLiteral("Table:"), 3600, 630,
              900, 285);
    lblNP2 = value(QStringLiteral("lblNP2"), 4560, 600, 2700);
    // Four labels in fixed order: [0] "Record:", [1] the record number, [2] "of", [3] the record
    // count. showRecordNumber and showRecordCount depend on the indexes 1 and 3.
    recordCounter_ = {makeLabel(fraNOWPROCESSING, QStringLiteral("lblNP3"),
                                QStringLiteral("Record:"), 7380, 630, 720, 285),
                      value(QStringLiteral("lblNP4"), 8100, 600, 1080),
                      makeLabel(fraNOWPROCESSING, QStringLiteral("lblNP5"), QStringLiteral("of"),
                                9240, 630, 300, 285),
                      value(QStringLiteral("lblNP6"), 9600, 600, 1260)};

    cmdRefresh = makeButton(this, QStringLiteral("cmdRefresh"),
                            QStringLiteral("Refresh &Database Definition Table"), 1980, 2640);
    cmdPrint = makeButton(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print Activity Log"),
                          5220, 1500, QStringLiteral("Print DB Definition Update Activity"));
    cmdTAGEM = makeButton(this, QStringLiteral("cmdTAGEM"), QStringLiteral("&Tag"), 6810, 585,
                          QStringLiteral("Tag/Untag a Job Site"));
    cmdTAGALL = makeButton(this, QStringLiteral("cmdTAGALL"), QStringLiteral("Tag &All"), 7500, 930,
                           QStringLiteral("Tag All Items"));
    cmdClearTags = makeButton(this, QStringLiteral("cmdClearTags"), QStringLiteral("&Clear Tags"),
                              8535, 975, QStringLiteral("Untag All Items"));
    // One button serves both Begin and Cancel. runStarting changes its caption, and BeginOrCancel
    // chooses by running_.
    cmdCancel = makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Begin"), 9615, 795);
    cmdExit = makeButton(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit"), 10515, 735);
    framework::setCancelButton(this, cmdExit);

    connect(cmdTAGEM, &QPushButton::clicked, this, &frmDBUDDU::Tag);
    connect(cmdTAGALL, &QPushButton::clicked, this, &frmDBUDDU::TagAll);
    connect(cmdClearTags, &QPushButton::clicked, this, &frmDBUDDU::ClearTags);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDBUDDU::BeginOrCancel);
    connect(cmdExit, &QPushButton::clicked, this, &frmDBUDDU::Exit);
    connect(cmdPrint, &QPushButton::clicked, this, &frmDBUDDU::PrintActivityLog);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmDBUDDU::RefreshDefinitions);
}

// Runs once. Both bolLoaded and loadFailed_ stop a repeat, so a failed load is not retried on
// every show.
void frmDBUDDU::ensureLoaded() {
    if (bolLoaded || loadFailed_)
        return;
    // Created before the try so that the error path can disable it.
    keyPreview_ = new platform::KeyPreview(
        this, [this](int& keyCode, int shift) { keyDown(keyCode, shift); });
    try {
        if (!settingsGiven_ && !settings.now)
            settings = RunSettings::defaults();
        settings.moduleId = strModuleID;
        settings.right = RunRight::forNetworkFolder(strPathText);
        cmdRefresh->setVisible(toolkit::zqHasText(toolkit::zqDir(settings.developmentMarkerFile)));
        cmdCancel->setText(QStringLiteral("&Begin"));
        fraNOWPROCESSING->hide();
        running_ = false;
        strListMode = QStringLiteral("J");

        // Both databases open before the lists open on them and before the engine, which takes
        // dbDEF_.
        wksPATH_ = toolkit::createWorkspace(QStringLiteral("wksPATH"));
        dbPATH_ = wksPATH_.openDatabase(QStringLiteral("DBPATHS.MDB"));
        wksDEF_ = toolkit::createWorkspace(QStringLiteral("wksDEF"));
        dbDEF_ = wksDEF_.openDatabase(QStringLiteral("VKTDEF.MDB"));
        jobSites_.open(dbPATH_);
        activityLog_.open(dbDEF_);
        engine_ =
            std::make_unique<DefinitionUpdate>(dbDEF_, settings, static_cast<RunHost&>(*this));

        // The first page of job sites starts with its top row selected.
        jobSites_.state().intSelectedRow = 0;
        jobSites_.FillFirstPage();
        bolLoaded = true;
    } catch (...) {
        // Any failure here disables the keys and drops the engine, and bolLoaded stays false.
        // Every handler that tests bolLoaded then does nothing, and only Exit remains useful.
        const toolkit::TrappedError error = toolkit::currentError();
        loadFailed_ = true;
        keyPreview_->setEnabled(false);
        engine_.reset();
        framework::zqFormLoadError(this, cmdExit, kWindowName, QString::number(error.number),
                                   error.description);
    }
}

// The lists close first because their recordsets read these databases.
void frmDBUDDU::closeDatabases() {
    jobSites_.close();
    activityLog_.close();
    if (dbPATH_.isOpen())
        dbPATH_.close();
    if (dbDEF_.isOpen())
        dbDEF_.close();
    // Empty handles replace the old ones. A later call, such as the destructor's after reject,
    // then finds nothing open and closes nothing.
    dbPATH_ = filedb::Database();
    dbDEF_ = filedb::Database();
    wksPATH_ = filedb::Workspace();
    wksDEF_ = filedb::Workspace();
}

void frmDBUDDU::showEvent(QShowEvent* event) {
    // The load comes before the base show so that the lists are filled before anything paints.
    // activated then places the focus.
    ensureLoaded();
    QDialog::showEvent(event);
    activated();
}

void frmDBUDDU::changeEvent(QEvent* event) {
    // Acts only when the window becomes the active one, not when it loses activation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        activated();
    QDialog::changeEvent(event);
}

void frmDBUDDU::activated() {
    if (!bolLoaded)
        return;
    // The focus follows the list mode: "J" for job sites. runStarting switches the mode to "A",
    // and every mode other than "J" focuses the activity log.
    if (strListMode == QStringLiteral("J"))
        focusJobSites();
    else
        focusActivityLog();
}

void frmDBUDDU::focusJobSites() {
    jobSiteView_->focusList();
}

void frmDBUDDU::focusActivityLog() {
    activityLogView_->focusList();
}

void frmDBUDDU::closeEvent(QCloseEvent* event) {
    // While a run is in progress the close is refused and the window stays open.
    if (running_) {
        event->ignore();
        return;
    }
    engine_.reset();
    closeDatabases();
    QDialog::closeEvent(event);
}

void frmDBUDDU::reject() {
    // Escape and Exit end here, and both do nothing during a run.
    if (running_)
        return;
    engine_.reset();
    closeDatabases();
    QDialog::reject();
}

void frmDBUDDU::Exit() {
    reject();
}

void frmDBUDDU::keyDown(int& keyCode, int shift) {
    if (!bolLoaded || running_)
        return;
    if (strListMode == QStringLiteral("J"))
        runListCommand(jobSites_.DispatchListKey(keyCode, shift));
    else if (logNavigable_ || keyCode == kKeyX)
        runListCommand(activityLog_.DispatchListKey(keyCode, shift));
}

void frmDBUDDU::runListCommand(const ListCommand& command) {
    // Only Exit and the T key need an answer from the window; any other command kind ends here.
    if (command.kind == ListCommand::Kind::Exit)
        Exit();
    else if (command.kind == ListCommand::Kind::Extra && command.keyCode == kKeyT)
        Tag();
}

frmDBUDDU::RowPaint frmDBUDDU::jobSiteRowPaint(int row) const {
    const bool selected = jobSites_.isRowHighlighted(row);
    int tag = 0;
    // Rows past the list's end have a blank key cell and count as untagged, as do all rows before
    // the engine exists.
    if (engine_ && !jobSites_.isKeyCellBlank(row))
        tag = rowTagOf(engine_->tagSlots(), jobSites_.caption(row, kDbTagColumn).toInt());
    if (tag == 0)
        return selected ? RowPaint{kBlack, kYellow} : RowPaint{kBlack, kWhite};
    return selected ? RowPaint{kWhite, kBlue} : RowPaint{kBlack, kGreen};
}

void frmDBUDDU::paintJobSiteRows() {
    for (int r = 0; r < jobSites_.rowCount(); ++r) {
        const RowPaint paint = jobSiteRowPaint(r);
        // Only the two visible columns are painted; the DBTAG column at index 2 stays hidden.
        for (int c = 0; c < kDbTagColumn; ++c)
            paintLabel(jobSiteView_->cell(r, c), paint.text, paint.background);
    }
}

void frmDBUDDU::Tag() {
    if (!bolLoaded || running_ || strListMode != QStringLiteral("J"))
        return;
    // With no row selected there is nothing to tag, so only the focus returns to the list.
    const QString selected = jobSites_.state().strSelectedBookmark;
    if (toolkit::zqIsBlank(selected)) {
        focusJobSites();
        return;
    }
    filedb::Recordset& rs = jobSites_.recordset();
    const bool positioned = jobSites_.recovering([&] {
        jobSites_.positionOn(selected);
        // The path text is trimmed and upper-cased before it goes into the tag slot.
        const int tag = toolkit::zqNullCheck(rs.fields(QStringLiteral("DBTAG"))).toLong();
        const QString pathName =
            toolkit::zqNullCheck(rs.fields(QStringLiteral("PATHNAME"))).toString();
        const QString pathText = toolkit::zqNullCheck(rs.fields(QStringLiteral("PathText")))
                                     .toString()
                                     .trimmed()
                                     .toUpper();
        // When every slot is taken, the tag is refused and the message names the limit kTagSlots.
        if (toggleTag(engine_->tagSlots(), tag, pathName, pathText) == TagOutcome::Full)
            platform::messageBox(
                QStringLiteral("The Maximum Number of Tagged Items has Been Reached. ") +
                    QStringLiteral("\n") + QStringLiteral("Maximum Number of Tagged Items is ") +
                    QString::number(kTagSlots),
                platform::BoxButtons::Ok, platform::BoxIcon::Exclamation,
                QStringLiteral("To Many Tagged Items"));
    });
    // The selection moves down one row only when recovering reports success, so pressing T again
    // tags the next row.
    if (positioned)
        jobSites_.NavigateList(platform::vk::Down);
    focusJobSites();
}

void frmDBUDDU::TagAll() {
    if (!bolLoaded || running_ || strListMode != QStringLiteral("J"))
        return;
    filedb::Recordset& rs = jobSites_.recordset();
    jobSites_.recovering([&] {
        // With an empty table the existing tags are left as they are.
        if (rs.recordCount() == 0)
            return;
        TagSlotArray& tags = engine_->tagSlots();
        clearTags(tags);
        rs.moveFirst();
        // Fills the slots in recordset order from the first record. It stops after kTagSlots
        // records or when zqRecordMatches fails, and later records stay untagged without a
        // message.
        for (int slot = 0; slot < kTagSlots && toolkit::zqRecordMatches(rs); ++slot) {
            tags[slot] =
                TagSlot{toolkit::zqNullCheck(rs.fields(QStringLiteral("DBTAG"))).toLong(),
                        toolkit::zqNullCheck(rs.fields(QStringLiteral("PATHNAME"))).toString(),
                        toolkit::zqNullCheck(rs.fields(QStringLiteral("PathText")))
                            .toString()
                            .trimmed()
                            .toUpper()};
            rs.moveNext();
        }
        jobSites_.DisplayListPage();
    });
    focusJobSites();
}

void frmDBUDDU::ClearTags() {
    if (!bolLoaded || running_ || strListMode != QStringLiteral("J"))
        return;
    jobSites_.recovering([&] {
        // As in TagAll, an empty table leaves the tags untouched.
        if (jobSites_.recordset().recordCount() == 0)
            return;
        clearTags(engine_->tagSlots());
        jobSites_.DisplayListPage();
    });
    focusJobSites();
}

void frmDBUDDU::BeginOrCancel() {
    if (!bolLoaded)
        return;
    if (running_) {
        // A second click reaches here from inside ProcessTaggedItems, through the processEvents
        // call in yieldToEvents; the engine is only asked to stop.
        engine_->requestStop();
    } else {
        running_ = true;
        // An invalid timer makes the first yield of the run process events at once.
        sinceYield_.invalidate();
        // The run is synchronous: it returns only when every tagged site is done or the run has
        // stopped.
        engine_->ProcessTaggedItems();
        running_ = false;
    }
    cmdCancel->hide();
    cmdExit->show();
    focusActivityLog();
}

void frmDBUDDU::PrintActivityLog() {
    if (running_)
        return;
    showActivityLogReport(this);
}

void frmDBUDDU::RefreshDefinitions() {
    if (running_)
        return;
    showDefinitionRefresh(this, strPathText);
}

// ---- The run's view of the window ----

void frmDBUDDU::runStarting() {
    // The selection loses its highlight, and gets it back below only when it becomes the single
    // site to process.
    const int selectedRow = jobSites_.state().intSelectedRow;
    jobSites_.UnhighlightListRow(selectedRow);
    fraNOWPROCESSING->show();
    for (QLabel* label : recordCounter_)
        label->hide();
    for (QWidget* control : {static_cast<QWidget*>(cmdExit), static_cast<QWidget*>(cmdTAGEM),
                             static_cast<QWidget*>(cmdTAGALL), static_cast<QWidget*>(cmdClearTags),
                             static_cast<QWidget*>(cmdRefresh), static_cast<QWidget*>(cmdPrint)})
        control->hide();
    for (QPushButton* button : jobSiteView_->navigationButtons())
        button->hide();
    jobSiteView_->focusHolder()->setEnabled(false);
    strListMode = QStringLiteral("A");

    TagSlotArray& tags = engine_->tagSlots();
    const QString selected = jobSites_.state().strSelectedBookmark;
    // With nothing tagged, the selected job site fills slot 0, so Begin alone updates that one
    // site.
    if (!anyTagged(tags) && !toolkit::zqIsBlank(selected)) {
        jobSites_.positionOn(selected);
        filedb::Recordset& rs = jobSites_.recordset();
        tags[0] = TagSlot{toolkit::zqNullCheck(rs.fields(QStringLiteral("DBTAG"))).toLong(),
                          toolkit::zqNullCheck(rs.fields(QStringLiteral("PATHNAME"))).toString(),
                          toolkit::zqNullCheck(rs.fields(QStringLiteral("PathText"))).toString()};
        jobSites_.HighlightListRow(selectedRow);
    }
    // The run empties ACTIVITYLOG and writes it; the list reads it again at the run's end.
    activityLog_.close();
    // The live log starts from empty cells, because the closed list no longer supplies them.
    for (int r = 0; r < activityLog_.rowCount(); ++r)
        for (int c = 0; c < activityLog_.columnCount(); ++c)
            activityLogView_->cell(r, c)->setText(QString());
    // No events run here: the run sets its running flag only after this returns, so a Cancel
    // click let through now would be lost.
    cmdCancel->setText(QStringLiteral("&Cancel"));
}

void frmDBUDDU::yieldToEvents() {
    // The run yields far more often than the screen needs; the Cancel click is seen within a
    // fraction of a second all the same.
    if (sinceYield_.isValid() && sinceYield_.elapsed() < 50)
        return;
    // With the 50 ms limit, events run at most about twenty times a second, however often the run
    // yields.
    QCoreApplication::processEvents();
    sinceYield_.start();
}

void frmDBUDDU::showNowProcessing(NowProcessing which, const QString& text) {
    // The array is indexed by the value of NowProcessing, so its order has to follow that enum's.
    QLabel* labels[] = {lblNPPATHNAME, lblNPPATHTEXT, lblNPDBNAME, lblNP2};
    labels[static_cast<int>(which)]->setText(text);
}

QString frmDBUDDU::nowProcessingText(NowProcessing which) const {
    const QLabel* labels[] = {lblNPPATHNAME, lblNPPATHTEXT, lblNPDBNAME, lblNP2};
    return labels[static_cast<int>(which)]->text();
}

void frmDBUDDU::showRecordCounter(bool shown) {
    for (QLabel* label : recordCounter_)
        label->setVisible(shown);
}

void frmDBUDDU::showRecordCount(const QString& text) {
    // Index 3 is the value box after "of".
    recordCounter_[3]->setText(text);
}

void frmDBUDDU::showRecordNumber(const QString& text) {
    // Index 1 is the value box after "Record:".
    recordCounter_[1]->setText(text);
}

void frmDBUDDU::scrollLiveLogUp() {
    // Each row takes the text of the row below it. The last row keeps its own text until
    // writeLiveLogRow overwrites it. Only the view's cells change; the list's afterChange puts its
    // own captions back on the next redraw.
    for (int r = 0; r < activityLog_.rowCount() - 1; ++r)
        for (int c = 0; c < activityLog_.columnCount(); ++c)
            activityLogView_->cell(r, c)->setText(activityLogView_->cell(r + 1, c)->text());
}

void frmDBUDDU::writeLiveLogRow(int row, const LogEntry& entry) {
    // The six texts follow the column order of activityLogListConfig.
    const QString texts[] = {entry.pathName,  entry.dbName,    entry.tableName,
                             entry.indexName, entry.fieldName, entry.action};
    for (int c = 0; c < activityLog_.columnCount(); ++c)
        activityLogView_->cell(row, c)->setText(texts[c]);
}

void frmDBUDDU::runEnded() {
    // A failure here is reported, not thrown. The log then stays closed and cannot be navigated,
    // and Print stays hidden.
    try {
        activityLog_.open(dbDEF_);
        activityLog_.state().intSelectedRow = 0;
        activityLog_.FillFirstPage();
        // From now on keyDown and the log's browsing test let navigation through.
        logNavigable_ = true;
        cmdPrint->show();
    } catch (...) {
        const toolkit::TrappedError error = toolkit::currentError();
        toolkit::zqProcessError(kWindowName + QStringLiteral(" runEnded"),
                                QString::number(error.number), error.description);
    }
}

} // namespace dbupdate
