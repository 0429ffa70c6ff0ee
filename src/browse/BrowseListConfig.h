// What one browse list is: its rows and columns, the table and index it walks, its scope, its
// marker texts, its keys and the places of its controls.
//
// A list window fills one of these when it is built; the list never changes it afterwards. Only
// the scope values, the index and the marker column can change while the list is open
// (BrowseList::setScopeValues, setIndex, setMarkerColumn). Positions and sizes are twips,
// colours red + 256 × green + 65536 × blue numbers.
#pragma once

#include "filedb/Recordset.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <map>
#include <vector>

namespace browse {

constexpr qint32 rgbColor(int red, int green, int blue) {
    return red + 256 * green + 65536 * blue;
}

// The caption of one cell, made from the recordset's current record.
using CellText = std::function<QString(filedb::Recordset&)>;

// The field read through zqNullCheck, as text.
CellText fieldText(const QString& field);
// The same with one blank in front, as some lists show their texts.
CellText blankThenFieldText(const QString& field);

// One column: a label array (element i on screen row i) under a header label.
struct ListColumn {
    QString labelName;  // the array, e.g. "lblMODULEID"; element i is named "lblMODULEID_i"
    QString headerName; // e.g. "lblHMODULEID"
    QString header;     // the header's caption
    CellText text;      // the cell source
    int focusField = 0; // the edit box that a click in this column focuses when an edit starts
    bool clickable = true;
    int left = 0;
    int width = 0;
    bool centred = false;       // cells
    bool headerCentred = false; // header
    bool rightAligned = false;       // cells
    bool headerRightAligned = false; // header
};

// What makes the navigation do nothing.
enum class ListEmptiness {
    NoRecords,          // the recordset holds no records (whole-table lists)
    FirstBookmarkBlank, // the list has no first record (scoped lists)
};

// How the fill and the refresh find the last record of the list. For a whole-table list the last
// record in scope is the last of the index order, so MoveLast finds what the scan finds.
enum class LastRecordSearch {
    Automatic,    // MoveLast for a whole-table list, Scan for a scoped one
    Scan,         // walk forward while in scope; the refresh yields after each record
    ScanYielding, // the same, and the fill yields too
    MoveLast,     // the last record of the index order
    // The fill walks forward and yields after each record; the refresh takes MoveLast.
    ScanYieldingOnFill,
};

// What the window's activation does.
enum class ListActivation {
    RefreshFromSecond, // the first only sets bolActivated; every later one refreshes
    FocusOnly,         // every activation gives the focus holder the focus
    None,
};

// What the action button and a second click on the selected row do.
enum class ListChoice {
    AddOrEdit, // Add when nothing is selected, else Edit
    Choose,    // Choose when a record is selected, else nothing (a list that picks a record)
    None,
};

// What a key does while the list takes keys.
enum class ListKeyAction {
    Navigate,       // NavigateList with the entry's navigation code
    AddOrEdit,      // Add when nothing is selected, else Edit
    DeleteSelected, // Delete, only when a record is selected
    Add,
    Edit,
    Delete,
    Exit,
    Extra, // the window's own command for this key
};

struct ListKey {
    ListKeyAction action = ListKeyAction::Extra;
    int navigationCode = 0;
};

// Key code to action. Letters are matched by key code, so either case acts.
using ListKeyMap = std::map<int, ListKey>;

// Down and Right, Up and Left, PgDn, PgUp, Home, End; Enter, Delete, A, E, D and X.
ListKeyMap standardListKeys();

// Places of the header row, the rows, the focus holder and the navigation buttons.
struct ListGeometry {
    int headerTop = 255;
    int headerHeight = 270;
    int rowTop = 510; // Top of row 0
    int rowPitch = 300;
    int rowHeight = 315;

    QString focusHolderName = QStringLiteral("hsbMAIN");
    int focusHolderLeft = 6345;
    int focusHolderTop = 1395;

    // Buttons prefix + HOME, PGUP, UPARROW, ACTION, DNARROW, PGDN, END.
    QString buttonPrefix = QStringLiteral("cmdZQB");
    int buttonLeft = 6240;
    int buttonWidth = 240;
    int buttonHeight = 284;
    int homeTop = 270;
    int pageUpTop = 555;
    int upTop = 840;
    int actionTop = 1125;
    int actionHeight = 645;
    int downTop = 1770;
    int pageDownTop = 2055;
    int endTop = 2340;

    bool bordered = true; // headers and cells have a single-line border

    // The Top of a screen row.
    int topOfRow(int row) const { return rowTop + rowPitch * row; }
};

struct BrowseListConfig {
    QString windowName; // the owning window's name, for failure reports

    int lastRow = 6; // intLastRow: rows are 0 to lastRow
    std::vector<ListColumn> columns;
    int keyColumn = 0;       // a blank caption here marks a row without a record
    int clickKeyColumn = -1; // the column a click tests for a blank; -1 means keyColumn
    int markerColumn = 1;    // carries the marker texts
    QString endText = QStringLiteral("End of List.");
    QString emptyText = QStringLiteral("List is Empty.");

    QString table;
    QString index;           // empty: the table in stored order
    QString recoveryIndex;   // set by the refresh's fallback; empty means `index`
    QStringList scopeFields; // leading fields of `index` that every listed record matches
    ListEmptiness emptiness = ListEmptiness::NoRecords;
    LastRecordSearch lastRecordSearch = LastRecordSearch::Automatic;

    bool navigationNeedsBrowse = true; // the buttons act only while the window browses
    ListChoice actionButton = ListChoice::AddOrEdit;
    ListChoice secondClick = ListChoice::AddOrEdit;
    ListActivation activation = ListActivation::RefreshFromSecond;
    ListKeyMap keys = standardListKeys();

    qint32 selectedColor = rgbColor(255, 255, 0); // lngSelectedColor
    qint32 rowColor = rgbColor(255, 255, 255);    // lngRowColor
    qint32 headerColor = rgbColor(224, 224, 224);

    ListGeometry geometry;

    int clickKey() const { return clickKeyColumn < 0 ? keyColumn : clickKeyColumn; }
};

} // namespace browse
