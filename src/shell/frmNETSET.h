// The network settings window of every suite module: the calling module's name, the logon name
// of the user and the user's number in the network user list USERLIST, the network folder kept
// in NETPATH.MDB (shown and changed here), and the button that adds the user to the list.
//
// States:
//   browse ──"&Modify Network DB Location"──▶ location edit ──Update or Cancel──▶ browse
//   NETPATH missing (set by the load for the window's whole life): the Modify button refuses.
// - The load step runs once, at ensureLoaded() or the show. A missing NETPATH.MDB is replaced by
//   a copy of the calling module's path database (LocationFile.h); a module without one leaves
//   the window in the NETPATH missing state.
// - No database is open between two events. A location stored here goes to NETPATH.MDB only.
// - The logon name is looked up as given and stored in lower case. The user's number comes from
//   the USERTAG counter of NETTAGS, taken in the same transaction that adds the USERLIST row, so
//   a failed add gives the number back.
// - Failures of the look-up, the store and the add are reported in the processing-failure box;
//   the window stays usable, and a failed store stays in location edit mode.
// - The location box limits typing to 100 characters; a longer folder from the picker arrives
//   whole.
#pragma once

#include "FolderPicking.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace framework {
class TextBox;
}

namespace shell {

class frmNETSET : public QDialog {
    Q_OBJECT
public:
    explicit frmNETSET(QWidget* owner = nullptr);

    QString strModuleID; // the calling module's three-letter code
    QString strPathText; // handed in by the opener, not used here

    void ensureLoaded();

    // Seams: where the logon name comes from, and where a folder is picked.
    void setUserNameSource(std::function<QString()> source) { userNameSource_ = std::move(source); }
    void setFolderPicker(FolderPicker picker) { pickFolder_ = std::move(picker); }

    bool netPathMissing() const { return netPathMissing_; }
    bool editingLocation() const { return editMode_; }

    QLabel* const lblHUSERTAG;
    QLabel* const lblUSERTAG;
    QLabel* const lblHUSERNAME;
    QLabel* const lblUSERNAME;
    QLabel* const lblHNETPATH;
    QLabel* const lblNETPATH;
    framework::TextBox* const txtNETPATH;
    QPushButton* const cmdSelectPath;
    QPushButton* const cmdNETPATH;
    QPushButton* const cmdAdd;
    QPushButton* const cmdExit;

    static constexpr int kTypingLimit = 100;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    void ShowUserNumber();
    void cmdNETPATH_Click();
    void cmdAdd_Click();
    void cmdSelectPath_Click();
    void beginLocationEdit();
    void endLocationEdit();
    void addUser();

    bool loadRan_ = false;
    bool netPathMissing_ = false;
    bool editMode_ = false;
    QString savedNetPathCaption_;
    QString savedAddCaption_;
    QString location_;
    QString userName_;
    QString moduleName_;
    std::function<QString()> userNameSource_;
    FolderPicker pickFolder_;
};

} // namespace shell
