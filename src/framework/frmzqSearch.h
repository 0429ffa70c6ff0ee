// frmzqSearch "Search for an item": the program's generic record picker. It lists one table of a
// database file in the order of one of its indexes, restricted to the records that carry up to
// four fixed key values (the key range), in a browse list of 12 rows and up to 6 columns, and
// answers the bookmark text of the chosen record in strSelBookmark, or " ".
//
// The user narrows the list by typing the beginning of a value of the search column (Backspace,
// Space and the character keys edit the typed text, up to the column's size; each change seeks
// the first record at or after the text within the key range), makes another column with an
// index the search column by clicking its header, moves with the arrow, page, Home and End keys
// and the navigation buttons, and chooses with Select, Enter, a double click or the action
// button; Esc and Cancel choose nothing. Every key reaches the window first and every key is
// consumed.
//
// Opening (zqSearch.h does it): set the public fields, call load(), show modally, read
// strSelBookmark. A load failure ("Error Displaying Form") leaves only Cancel, and the answer is
// " ". The window owns its workspace "wksSEARCH", database and table recordset until it is
// destroyed.
//
// Invariants: the table's current index is strCurIndex whenever the window waits for input; the
// selection never leaves the key range; a typed number is always a 16-bit whole number.
#pragma once

#include "browse/BrowseList.h"
#include "filedb/Value.h"
#include "filedb/Workspace.h"
#include "toolkit/SearchColumns.h"
#include "toolkit/SearchLayout.h"

#include <QDialog>
#include <QString>
#include <cstdint>
#include <memory>

class QLabel;
class QPushButton;

namespace platform {
class KeyPreview;
}

namespace framework {

class BrowseListView;

class frmzqSearch : public QDialog {
    Q_OBJECT
public:
    explicit frmzqSearch(QWidget* parent = nullptr);
    ~frmzqSearch() override;

    // ---- Public fields, in slot order ----
    QString strPathText; // folder of the database file; blank: the file name alone
    QString strDBNAME;   // database file name; the full path once loaded
    QString strTable;
    QString strCaption;     // not read by the window
    QString strSearchTitle; // not read by the window
    QString strColIName;
    QString strColFName;
    QString strColFType;
    QString strColFSize;
    QString strColHText;
    QString strColWidth;
    QString strColAlign;
    std::int16_t intSearchCol = 0; // 1-based; 0: column 1
    filedb::Value varIndexKey1;
    QString strIndexField1;
    filedb::Value varIndexKey2;
    QString strIndexField2;
    filedb::Value varIndexKey3;
    QString strIndexField3;
    filedb::Value varIndexKey4;
    QString strIndexField4;
    QString strSelBookmark = QStringLiteral(" "); // the answer

    // The load step; runs once.
    void load();
    bool loadFailed() const { return loadFailed_; }

    // ---- Window state ----
    toolkit::SearchColumns columns; // the column table
    int intKeyCount = 0;
    std::int16_t intCurSearchCol = 0; // 0-based
    QString strCurIndex;
    std::int16_t intSearchSize = 0;
    QString strCurType;
    QString strSearchText;
    bool bolResetSelection = false;
    qint32 lngSelectedColor = 0;
    qint32 lngRowColor = 0;
    qint32 lngSearchHColor = 0;
    qint32 lngHColor = 0;
    toolkit::SearchLayout layout; // lngRightEdge, lngTotalWidth and the places

    // The list, once loaded (null after a load failure that came before it).
    browse::BrowseList* list() const { return list_.get(); }
    BrowseListView* listView() const { return view_; }

    QLabel* lblSearchTitle = nullptr;
    QLabel* lblInstructA = nullptr;
    QLabel* lblSearch = nullptr;
    QLabel* lblInstructB = nullptr;
    QLabel* lblInstructC = nullptr;
    QLabel* lblDisplay = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;

    // ---- The window's procedures ----
    void ShowSearchInstruction(int column);
    void SetSearchColumn(int column);
    void HandleSearchKey(int keyCode, int shift);
    void RepositionList();
    void SelectListRow(int row);
    void Select();
    void Cancel();

    void done(int result) override;

private:
    void loadSteps();
    void bindFields();
    void shadeHeaders();
    void showFirstPage();
    void openNextToToday();
    void seekTypedText();
    std::vector<filedb::Value> keyValues() const;
    void keyDown(int& keyCode, int shift);
    bool ready() const { return list_ && !loadFailed_ && list_->isOpen(); }
    void closeData();

    std::unique_ptr<browse::BrowseList> list_;
    BrowseListView* view_ = nullptr;
    platform::KeyPreview* keyPreview_ = nullptr;
    filedb::Workspace workspace_;
    filedb::Database database_;
    bool loaded_ = false;
    bool loadFailed_ = false;
};

} // namespace framework
