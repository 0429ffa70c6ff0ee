// The maintenance window: one table in a browse list, with its records added and edited in place
// on the grid row and deleted after a question.
//
// A window of this kind gives its layout, its list and its edit boxes, and overrides the hooks
// for its field checks, its delete question and its report; everything else is here.
//
// Modes (strMode):
//
//     browse " " --Add--> adding "A" --Update (stored) or Cancel--> browse
//     browse " " --Edit (a record selected)--> editing "E" --Update (stored) or Cancel--> browse
//
//   browse: Add, Edit, Delete, Print and Exit shown; the list takes keys (key preview on), row
//           clicks and the navigation buttons; the focus rests on the list's focus holder.
//   adding / editing: the edit boxes stand on the row being typed, Update and "&Cancel" shown;
//           key preview off, the focus holder disabled, the list does not move.
//
// Invariants:
//  1. The edit boxes are shown exactly while strMode is not " ".
//  2. A box's check runs when the focus comes to another box from it (intCurField names the box
//     whose check is pending) and, for every box in field order, at Update; a refused box gets
//     the focus back and keeps intCurField, so its check does not run again until it is left.
//     Leaving edit mode runs no check.
//  3. Nothing is stored unless every check has passed; a store that the engine refuses is
//     reported ("Error During Processing") and the window stays in its mode with the boxes as
//     they were.
//  4. While a command waits on a question or a report is being laid out, or the list refreshes,
//     the window is busy: input is ignored and a close waits until the command has finished.
//  5. After a load failure only the Exit button and the close box act.
//  6. A record that another program deleted, met by Edit, Update or Delete, is reported in a box
//     of the window's own ("Record No Longer Exists."), never in the engine's words, and the list
//     then refreshes to show what is there.
//  7. A write that another program's lock refuses past the engine's lock wait is reported in
//     the busy box ("The network database is busy ..."), never in the engine's words.
//  8. A window that requires the administrator (requireAdministrator) checks the rule
//     (toolkit/AdministratorRule.h) for the logon user first inside the transaction of every
//     write, and before it opens a detail window: a refusal shows the access-denied text and
//     stores or opens nothing.
//  9. A delete and the deletes of its dependents are one transaction. A window whose rows belong
//     to another record checks in the transaction of each write that the record still exists; if
//     it is gone, storeRecord throws OwnerGone, nothing is stored, and the window says so and
//     closes.
#pragma once

#include "browse/BrowseList.h"
#include "browse/BrowseListConfig.h"
#include "filedb/DbError.h"
#include "filedb/Workspace.h"
#include "toolkit/UserAction.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPushButton;
class QShortcut;

namespace platform {
class KeyPreview;
}
namespace framework {

class BrowseListView;
class TextBox;

// One edit box: a text box over one field, numbered from 1 in field order.
struct EditBox {
    QString name;  // e.g. "txtMODULEID"
    QString field; // e.g. "MODULEID"
    int maxLength = 0;
    bool centred = false;
    int left = 0;
    int width = 0;
    int height = 314;
};

struct MaintenanceLayout {
    QString windowName; // e.g. "frmPLKMOD01"
    QString caption;
    int clientWidth = 6720;
    int clientHeight = 3525;
    qint32 background = browse::rgbColor(192, 192, 192);

    std::vector<EditBox> boxes;
    int boxTop = 2610; // the boxes' design Top, where they wait hidden while browsing
    qint32 boxColor = browse::rgbColor(128, 255, 255);

    int buttonTop = 2880;
    int buttonWidth = 735;
    int buttonHeight = 375;
    int addLeft = 240;
    int editLeft = 1065;
    int deleteLeft = 1875;
    int printLeft = 2715;
    int updateLeft = 4920;
    int exitLeft = 5760;
    int updateWidth = 735;
    int exitWidth = 735;
    // The Exit button's face; the style's own button colour when not given.
    std::optional<qint32> exitColor;

    // Update's own check also runs when the focus comes to the Update button.
    bool validateOnUpdateFocus = false;
    // Print acts only while a record is selected.
    bool printNeedsSelection = true;
};

// Thrown from a write when the record that the window's rows belong to no longer exists: nothing
// of the write has been stored.
struct OwnerGone {
    QString reason; // the box's text, e.g. "User No Longer Exists."
};

// Thrown from a write when a check made inside its transaction refuses it (a key that another
// program has just stored, a right the logon user does not have): nothing of the write has been
// stored, and the window shows `reason` in its own box.
struct WriteRefused {
    QString reason;
    int field = 0; // the box that gets the focus back, 1-based; 0 none
};

class MaintenanceWindow : public QWidget {
    Q_OBJECT
public:
    ~MaintenanceWindow() override;

    // ---- Inputs, set before load() ----
    QString strPathText;            // the network folder
    std::int32_t lngMAINHeight = 0; // main window client height, twips
    std::int32_t lngMAINWidth = 0;  // main window client width, twips

    // The load step: opens the database objects and fills the list. A failure is reported as
    // "Error Displaying Form" and leaves only the Exit button.
    void load();

    // ---- State ----
    QString strMode = QStringLiteral(" "); // " " browse, "A" adding, "E" editing
    bool bolLoaded = false;
    bool bolValid = true;           // the last check passed
    std::int16_t intCurField = 0;   // the box whose check is pending; 0 none
    std::int16_t intFocusField = 1; // the box that gets the focus when editing starts
    std::int16_t intAddRow = 0;     // the row on which a new record is typed
    std::int32_t lngEditTop = 0;    // Top of the row being added or edited
    std::int32_t lngBoxTop = 0;     // design Top of the boxes

    browse::BrowseList& list() { return list_; }
    BrowseListView& listView() { return *view_; }
    bool busy() const;
    bool loadFailed() const { return loadFailed_; }

    // The design client size, which the main window's work area gives the window's frame.
    QSize sizeHint() const override;

    // Where the logon name that the administrator rule is checked for comes from; the account
    // by default. A detail window opened from this one takes the same source.
    void setLogonNameSource(std::function<QString()> source) { logonName_ = std::move(source); }
    const std::function<QString()>& logonNameSource() const { return logonName_; }

public slots:
    void Add();
    void Edit();
    void Update();
    void Delete();
    void Print();
    void Exit();
    // The window's Activate event.
    void activateForm();

protected:
    MaintenanceWindow(MaintenanceLayout layout, browse::BrowseListConfig listConfig,
                      QWidget* parent);

    // ---- Hooks ----
    // Opens the database the window works on; by default the network database of strPathText.
    virtual filedb::Database openDatabase(filedb::Workspace& workspace);
    // Opens the window's tables; by default only the list's.
    virtual void openTables(filedb::Database& database);
    // The list's first fill, last in the load step; by default FillFirstPage.
    virtual void fillFirstPage() { list_.FillFirstPage(); }
    // The check of box `field`: shows its own box and answers false to refuse; may rewrite the
    // box's text. The window gives the box the focus back.
    virtual bool validateField(int field);
    // Runs when Add or Edit starts, before the boxes are filled.
    virtual void beforeEditStarts(bool /*adding*/) {}
    // Fills the boxes from the selected record (the recordset stands on it).
    virtual void fillBoxes();
    // Writes the boxes into the record being added or edited.
    virtual void writeFields(filedb::Recordset& recordset);
    // Starts the edit or the new record, writes the fields and stores them.
    virtual void storeRecord(bool adding);
    // storeRecord for a window whose checks must hold at the moment of the write: one write
    // transaction runs the administrator check (when the window requires it), then `checks`
    // (which throw WriteRefused to refuse), and then stores, so no other program can write
    // between them. With `tagColumn`, a new record takes its tag there from NETTAGS in the same
    // transaction.
    void storeWithChecks(bool adding, const std::function<void()>& checks,
                         const QString& tagColumn = {});
    // The delete question for the selected record (the recordset stands on it).
    virtual QString deleteQuestion() = 0;
    // Deletes one row of what depends on the selected record (the recordset stands on it), before
    // the record itself; answers false, having deleted nothing, when none is left.
    virtual bool deleteDependentRow() { return false; }
    // First in each write transaction of a delete, the record standing at the one asked about:
    // the checks that the delete may go on (a throw leaves that batch unwritten).
    virtual void beforeDeleteBatch() {}
    // Opens the window's report.
    virtual void printList() {}
    // Whether Add may start.
    virtual bool canAdd() { return true; }
    // A key of the list's table that names the window's own command.
    virtual void extraCommand(int /*keyCode*/) {}
    // Runs before the window closes from browse mode by Exit.
    virtual void beforeExit() {}
    // The checks of Update: the box being left, then every other box in field order, stopping
    // at the first refusal.
    virtual bool checkBeforeUpdate();

    // ---- Procedures for the windows ----
    // Every write of the window, and the opening of its detail windows, is the administrator's.
    void requireAdministrator() { administratorOnly_ = true; }
    // First inside a write's transaction: throws WriteRefused with the access-denied text when
    // the window requires the administrator and the rule now refuses the logon user.
    void checkWriteRight();
    void EnterEditMode();
    void EnterBrowseMode();
    void ValidateCurrentField();

    const MaintenanceLayout& layout() const { return layout_; }
    TextBox* box(int field) const; // 1-based
    int boxCount() const { return static_cast<int>(boxes_.size()); }
    filedb::Workspace& workspace() { return workspace_; }
    filedb::Database& database() { return database_; }
    // A control that moves onto the edit row with the boxes, `offset` twips below its Top.
    void addEditRowCompanion(QWidget* control, int offset);
    // An extra button; `hiddenWhileEditing` hides it with Add, Edit, Delete and Print.
    QPushButton* addExtraButton(const QString& name, const QString& caption, int left, int top,
                                int width, int height, bool hiddenWhileEditing);
    // The validation box: "Cannot Update Record" with the reason.
    static void refuse(const QString& reason);
    // The record the window's rows belong to is gone: says so, and closes the window.
    void ownerGone(const OwnerGone& gone);
    // Whether an engine failure means that the record worked on was deleted by another program.
    static bool isRecordGone(const filedb::DbError& error);
    // True when a record other than the one being edited holds `key` in `index`: a record keeps
    // its own code, no other may take it. The list's recordset is left on the found record.
    bool keyTakenByAnother(const QString& index, const filedb::Value& key);
    // The same test inside a write's transaction, where it is final: throws WriteRefused with
    // `reason` for box `field` when the key is taken.
    void refuseTakenKey(const QString& index, const filedb::Value& key, int field,
                        const QString& reason);
    // Reports an engine failure of a command ("Error During Processing").
    void reportFailure(const QString& procedure);
    // Opens the selected record's detail window: `opener` gets the record's bookmark, only while
    // the window is loaded and idle and after the list has positioned on the record (a stale one
    // recovers through the list). An engine failure is reported under `procedure`.
    void openSelectedDetail(const QString& procedure,
                            const std::function<void(const QString& bookmark)>& opener);
    // Runs a loop that yields and can be stopped: `running` is True while it runs, the window is
    // busy, and Exit (its button, Esc, or a list key that exits) and a close request only set
    // `running` False, which the loop reads after each step; the window stays open. `running`
    // is False again afterwards, also when the loop throws.
    void runStoppable(bool& running, const std::function<void()>& loop);

    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdExit = nullptr;

    // Holds the window busy for the life of the object.
    class BusyScope {
    public:
        explicit BusyScope(MaintenanceWindow& window);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        toolkit::UserAction userAction_;
        MaintenanceWindow& window_;
    };

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ready() const { return bolLoaded && !loadFailed_; }
    void run(const browse::ListCommand& command);
    void keyDown(int& keyCode, int shift);
    void rowClicked(int row, int column);
    void boxGotFocus(int field);
    void validate(int field);
    void setBrowseButtonsShown(bool shown);
    void closeData();
    // A close asked while the window was busy waits until nothing holds it busy; this is that
    // close.
    void closeWhenIdle();
    void reportRecordGone(const QString& title);
    // Writes the boxes into the selected record, or a new one, and updates it.
    void storeFields(bool adding);
    // Before a detail window opens: false, having said why, when the rule refuses the logon user
    // or the user list cannot be read.
    bool mayOpenDetail(const QString& procedure);
    // The user the administrator rule is asked about: the logon name source's, else the system's.
    QString logonName() const;

    MaintenanceLayout layout_;
    browse::BrowseList list_;
    BrowseListView* view_ = nullptr;
    std::vector<TextBox*> boxes_;
    struct Companion {
        QWidget* control;
        int offset;
        int designTop;
    };
    std::vector<Companion> companions_;
    std::vector<QPushButton*> hiddenWhileEditing_;
    platform::KeyPreview* keyPreview_ = nullptr;
    QShortcut* cancelKey_ = nullptr;
    filedb::Workspace workspace_;
    filedb::Database database_;
    bool loadFailed_ = false;
    bool switchingMode_ = false;
    int busy_ = 0;
    bool closePending_ = false;
    bool shownOnce_ = false;
    bool* stopFlag_ = nullptr; // the running flag of a stoppable loop
    bool administratorOnly_ = false;
    std::function<QString()> logonName_;
};

} // namespace framework
