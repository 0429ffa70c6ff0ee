// The folder picker: a modal window in which the user chooses a folder by browsing volumes and
// folders. The database files of the open folder are listed so that the user can recognise the
// right one; they cannot be chosen.
//
// - Drive1 lists the mounted volumes; Dir1 is the folder tree from "/", in which a double-click
//   opens a folder and a single click only highlights one; File1 lists the "*.mdb" files (any
//   letter case) of the open folder. The Location line always shows the open folder, the one
//   that Select answers.
// - From the keyboard, the arrow keys highlight a folder (Right and Left unfold and fold it) and
//   Enter or Space opens the highlighted folder, as the double-click does.
// - The window is loaded by its show (or by ensureLoaded()): it opens at the current folder, on
//   the volume that holds it, and answers that folder until the user ends it. A value put into
//   strSelectedPath before has no effect.
// - Answer in strSelectedPath: Select gives the open folder, spaces trimmed, its letter case
//   kept; Cancel, Esc and the close box give the blank " ", so that the opener keeps its text.
// - A volume that cannot be read is reported and the drive list goes back to the last good
//   volume, with the folder that was open.
#pragma once

#include "Volumes.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace shell {

class frmDBPSearch : public QDialog {
    Q_OBJECT
public:
    explicit frmDBPSearch(QWidget* owner = nullptr,
                          std::shared_ptr<VolumeSource> volumes = systemVolumes());

    QString strSelectedPath;

    void ensureLoaded();
    // The folder open in the folder list.
    const QString& openFolder() const { return openFolder_; }
    // The item of a folder in the folder list, unfolding the tree down to it.
    QTreeWidgetItem* folderItem(const QString& folder);

    QLabel* const Label1;
    QLabel* const lblPATHNAME;
    QLabel* const lblDrives;
    QComboBox* const Drive1;
    QLabel* const Label2;
    QLabel* const Label3;
    QTreeWidget* const Dir1;
    QLabel* const Label4;
    QListWidget* const File1;
    QPushButton* const cmdSelect;
    QPushButton* const cmdCancel;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setOpenFolder(const QString& folder);
    void showOpenFolder();
    void fillFolder(QTreeWidgetItem* item);
    void Drive1_Change(int index);
    void Dir1_DblClick(QTreeWidgetItem* item);
    void Dir1_Click();
    void cmdSelect_Click();

    std::shared_ptr<VolumeSource> volumeSource_;
    QList<Volume> volumes_;
    int lastGoodDrive_ = -1;
    QString openFolder_;
    QTreeWidgetItem* openItem_ = nullptr;
    bool loaded_ = false;
};

} // namespace shell
