// The network database location window: shows the network folder stored in NETPATH.MDB of the
// current folder and stores a new one, typed or chosen with the folder picker.
//
// - Loaded by ensureLoaded() (or its show): NETPATH.MDB and its table NETPATH stay open from the
//   load to the unload. A table without a row gets an empty one; a blank Path is replaced by the
//   current folder and stored; the box shows the folder without one trailing separator.
// - Answer: bolGoForIt is true only after Update, with strNEWPATH the text stored, exactly as in
//   the box (letter case and spaces kept). Cancel and the close box store nothing and answer
//   false. Esc does nothing.
// - A failed load is reported and leaves only Cancel; a failed store is reported and the window
//   stays open, answering false until an Update succeeds.
// - The box limits typing to 60 characters; a longer folder from the picker arrives whole.
#pragma once

#include "FolderPicking.h"

#include "filedb/Recordset.h"
#include "filedb/Workspace.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace framework {
class TextBox;
}

namespace shell {

class frmNETPATH : public QDialog {
    Q_OBJECT
public:
    explicit frmNETPATH(QWidget* owner = nullptr);
    ~frmNETPATH() override;

    QString strPathText; // handed in by the opener, not used here
    bool bolGoForIt = false;
    QString strNEWPATH;
    int lngMAINHeight = 0;
    int lngMAINWidth = 0;

    void ensureLoaded();
    bool isLoaded() const { return bolLoaded_; }

    // Seam: where a folder is picked.
    void setFolderPicker(FolderPicker picker) { pickFolder_ = std::move(picker); }

    QLabel* const lblHNETPATH;
    framework::TextBox* const txtNETPATH;
    QPushButton* const cmdSelectPath;
    QPushButton* const cmdUpdate;
    QPushButton* const cmdCancel;

    static constexpr int kTypingLimit = 60;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    void Form_Load();
    void Form_Unload();
    void cmdSelectPath_Click();
    void cmdUpdate_Click();
    void cmdCancel_Click();

    filedb::Workspace wksNETPATH_;
    filedb::Database dbNETPATH_;
    filedb::Recordset rsNETPATH_;
    bool loadRan_ = false;
    bool bolLoaded_ = false;
    FolderPicker pickFolder_;
};

} // namespace shell
