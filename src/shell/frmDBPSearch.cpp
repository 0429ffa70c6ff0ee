/*
 * Runs the folder chooser: a volume combo box, a folder tree filled on demand, and a list of the
 * .mdb files in the open folder. ensureLoaded, run from the first show, reads the volumes, selects
 * the one holding the current folder and opens that folder. After that, setOpenFolder is the only
 * way the open folder changes, whether by double click, Enter or Space on the tree, or a volume
 * change. Select returns the path label's trimmed text in strSelectedPath; Cancel returns a single
 * space.
 */
#include "frmDBPSearch.h"

#include "FormControls.h"

#include "platform/MessageBoxes.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "toolkit/FieldValues.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>

namespace shell {

namespace {

const QColor kLightYellow(255, 255, 128);
// Each tree item stores its full path under kPathRole and, under kFilledRole, whether its
// subfolders have been read, so each folder is listed at most once.
constexpr int kPathRole = Qt::UserRole;
constexpr int kFilledRole = Qt::UserRole + 1;

QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, int left,
                       int top, int width, int height) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    placeTwips(button, left, top, width, height);
    setFont(button, defaultFont());
    return button;
}

template <class Control>
Control* addControl(QWidget* parent, const QString& name, int left, int top, int width,
                    int height) {
    auto* control = new Control(parent);
    control->setObjectName(name);
    placeTwips(control, left, top, width, height);
    setFont(control, defaultFont());
    return control;
}

QLabel* heading(QWidget* parent, const QString& name, const QString& text, int left, int top,
                int width, int height) {
    return addLabel(parent, name, text, left, top, width, height, fontSpec("Arial", 9.75, true));
}

// Every new node shows an expand indicator before its folder is read; fillFolder removes it when
// the folder turns out to have no subfolders.
QTreeWidgetItem* folderNode(const QString& name, const QString& path) {
    auto* item = new QTreeWidgetItem(QStringList{name});
    item->setData(0, kPathRole, path);
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    item->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon));
    return item;
}

QTreeWidgetItem* childNamed(QTreeWidgetItem* item, const QString& name) {
    for (int i = 0; i < item->childCount(); ++i) {
        if (item->child(i)->text(0) == name)
            return item->child(i);
    }
    return nullptr;
}

// The open folder is shown in bold with an open-folder icon; markOpen(item, false) undoes both.
void markOpen(QTreeWidgetItem* item, bool open) {
    QFont font = item->font(0);
    font.setBold(open);
    item->setFont(0, font);
    item->setIcon(0, QApplication::style()->standardIcon(open ? QStyle::SP_DirOpenIcon
                                                              : QStyle::SP_DirClosedIcon));
}

} // namespace

frmDBPSearch::frmDBPSearch(QWidget* owner, std::shared_ptr<VolumeSource> volumes)
    : QDialog(owner), Label1(addLabel(this, QStringLiteral("Label1"), QStringLiteral("Location:"),
                                      210, 315, 735, 285)),
      lblPATHNAME(addLabel(this, QStringLiteral("lblPATHNAME"), QString(), 1020, 300, 5910, 270)),
      lblDrives(
          heading(this, QStringLiteral("lblDrives"), QStringLiteral("Disks"), 255, 780, 2385, 255)),
      Drive1(addControl<QComboBox>(this, QStringLiteral("Drive1"), 225, 1050, 6750, 315)),
      Label2(addLabel(this, QStringLiteral("Label2"),
                      QStringLiteral("Double Click on a File Folder to Select"), 2070, 1470, 2910,
                      300)),
      Label3(
          heading(this, QStringLiteral("Label3"), QStringLiteral("Folders"), 255, 1500, 780, 255)),
      Dir1(addControl<QTreeWidget>(this, QStringLiteral("Dir1"), 225, 1770, 6765, 3240)),
      Label4(heading(this, QStringLiteral("Label4"), QStringLiteral("Database Files"), 255, 5145,
                     2385, 255)),
      File1(addControl<QListWidget>(this, QStringLiteral("File1"), 210, 5415, 6795, 1065)),
      cmdSelect(addButton(this, QStringLiteral("cmdSelect"), QStringLiteral("&Select"), 5040, 6660,
                          915, 390)),
      cmdCancel(addButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), 6105, 6660,
                          915, 390)),
      volumeSource_(std::move(volumes)) {
    setObjectName(QStringLiteral("frmDBPSearch"));
    setWindowTitle(QStringLiteral("Select a Location"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(platform::twipsToPixels(QSize(7245, 7290)));
    setBackground(this, kLightYellow);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    setBackground(lblPATHNAME, palette().color(QPalette::Base));
    setTextColour(lblPATHNAME, palette().color(QPalette::Text));
    lblPATHNAME->setWordWrap(false);
    // The hint is one line; the system font may be wider than the one the width was made for.
    Label2->setWordWrap(false);
    Label2->resize(std::max(Label2->width(), Label2->sizeHint().width()), Label2->height());

    Dir1->setHeaderHidden(true);
    Dir1->setExpandsOnDoubleClick(false);
    Dir1->setRootIsDecorated(true);
    File1->setSelectionMode(QAbstractItemView::NoSelection);

    setTabOrder(cmdCancel, cmdSelect);
    setTabOrder(cmdSelect, Dir1);
    setTabOrder(Dir1, Drive1);
    setTabOrder(Drive1, File1);

    connect(Drive1, &QComboBox::activated, this, &frmDBPSearch::Drive1_Change);
    connect(Dir1, &QTreeWidget::itemDoubleClicked, this, &frmDBPSearch::Dir1_DblClick);
    connect(Dir1, &QTreeWidget::itemClicked, this, &frmDBPSearch::Dir1_Click);
    // Expanding an item reads its subfolders on demand. Double click goes to Dir1_DblClick
    // instead, because expanding on double click is turned off.
    connect(Dir1, &QTreeWidget::itemExpanded, this, &frmDBPSearch::fillFolder);
    // Filtered so that Enter and Space on the tree open the current folder.
    Dir1->installEventFilter(this);
    connect(cmdSelect, &QPushButton::clicked, this, &frmDBPSearch::cmdSelect_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDBPSearch::reject);
}

// Loads before the base show, so the volumes and the tree exist when the window appears. Focus is
// then put on Cancel.
void frmDBPSearch::showEvent(QShowEvent* event) {
    ensureLoaded();
    QDialog::showEvent(event);
    cmdCancel->setFocus(Qt::OtherFocusReason);
}

void frmDBPSearch::ensureLoaded() {
    if (loaded_)
        return;
    // Set before the work starts, so a nested call during loading returns at once. Nothing in this
    // file clears it, so the volumes are read once per dialog.
    loaded_ = true;
    const QString folder = platform::currentFolder();
    volumes_ = volumeSource_->volumes();
    Drive1->clear();
    for (const Volume& volume : volumes_)
        Drive1->addItem(volume.name);
    // When no volume holds the folder, the index is -1, which leaves the combo box with no current
    // entry.
    lastGoodDrive_ = volumeHolding(volumes_, folder);
    Drive1->setCurrentIndex(lastGoodDrive_);
    Dir1->clear();
    Dir1->addTopLevelItem(folderNode(QStringLiteral("/"), QStringLiteral("/")));
    setOpenFolder(folder);
    // strSelectedPath starts as the current folder, so it has a value even before Select or Cancel
    // is used.
    strSelectedPath = folder;
    cmdCancel->setFocus(Qt::OtherFocusReason);
}

// Runs at most once per item. childNamed keeps a folder that folderItem already added from being
// added twice. Subfolders are sorted by name ignoring case, so "b", "A", "c" list as "A", "b",
// "c".
void frmDBPSearch::fillFolder(QTreeWidgetItem* item) {
    if (item->data(0, kFilledRole).toBool())
        return;
    item->setData(0, kFilledRole, true);
    const QString path = item->data(0, kPathRole).toString();
    const QStringList names =
        QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        if (!childNamed(item, name))
            item->addChild(folderNode(name, platform::joinPath(path, name)));
    }
    if (item->childCount() == 0)
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

// Walks down from "/" one path part at a time, reading and expanding each level. For example,
// "/home/u/../x" is cleaned to "/home/x" and opens /, home and x in turn. A part missing from the
// listing is added anyway, so once the root item exists a node is always returned; the result is
// null only before the root is added.
QTreeWidgetItem* frmDBPSearch::folderItem(const QString& folder) {
    QTreeWidgetItem* item = Dir1->topLevelItem(0);
    if (!item)
        return nullptr;
    const QStringList components = QDir::cleanPath(folder).split(u'/', Qt::SkipEmptyParts);
    for (const QString& name : components) {
        fillFolder(item);
        QTreeWidgetItem* child = childNamed(item, name);
        if (!child) {
            // A hidden folder on the way: listed only when the user stands in it.
            child = folderNode(name, platform::joinPath(item->data(0, kPathRole).toString(), name));
            item->addChild(child);
        }
        item->setExpanded(true);
        item = child;
    }
    return item;
}

void frmDBPSearch::setOpenFolder(const QString& folder) {
    QTreeWidgetItem* item = folderItem(folder);
    if (openItem_)
        markOpen(openItem_, false);
    openItem_ = item;
    // openFolder_ is taken from the item's stored path, built with joinPath, not from the argument
    // as given.
    openFolder_ = item->data(0, kPathRole).toString();
    markOpen(item, true);
    item->setExpanded(true);
    Dir1->setCurrentItem(item);
    Dir1->scrollToItem(item);
    showOpenFolder();
}

void frmDBPSearch::showOpenFolder() {
    lblPATHNAME->setText(openFolder_);
    // Repaints at once, so the new path is drawn before the file listing is read.
    lblPATHNAME->repaint();
    File1->clear();
    // QDir name filters ignore case unless told otherwise, so "JOBS.MDB" is listed as well as
    // "jobs.mdb".
    File1->addItems(
        QDir(openFolder_)
            .entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void frmDBPSearch::Dir1_DblClick(QTreeWidgetItem* item) {
    setOpenFolder(item->data(0, kPathRole).toString());
}

bool frmDBPSearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Dir1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool opens = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                           key->key() == Qt::Key_Space;
        // Keypad Enter counts as Enter, but any other modifier, such as Shift+Space, leaves the
        // key to the tree. With no current item the key is still consumed.
        if (opens && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (QTreeWidgetItem* item = Dir1->currentItem())
                Dir1_DblClick(item);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmDBPSearch::Dir1_Click() {
    // A single click only refreshes the path label and file list of the folder already open; it
    // does not open the clicked folder.
    showOpenFolder();
}

void frmDBPSearch::Drive1_Change(int index) {
    // Choosing the volume already shown is no change.
    if (index < 0 || index >= volumes_.size() || index == lastGoodDrive_)
        return;
    const Volume& volume = volumes_[index];
    // Only a readable volume becomes lastGoodDrive_. Otherwise the message names the chosen entry,
    // the combo box goes back to the last good volume, and the open folder is reopened, which
    // rereads its file list.
    if (volumeSource_->readable(volume)) {
        setOpenFolder(volume.root);
        lastGoodDrive_ = index;
        return;
    }
    platform::messageBox(QStringLiteral("Cannot access drive: ") +
                             toolkit::trimSpaces(Drive1->itemText(index)) +
                             QStringLiteral(" at this time."),
                         platform::BoxButtons::Ok, platform::BoxIcon::Critical,
                         QStringLiteral("Drive Unavailable."));
    Drive1->setCurrentIndex(lastGoodDrive_);
    setOpenFolder(openFolder_);
}

void frmDBPSearch::cmdSelect_Click() {
    // The answer comes from the path label, which shows the folder last opened, not from the
    // tree's current item.
    strSelectedPath = toolkit::trimSpaces(lblPATHNAME->text());
    accept();
}

void frmDBPSearch::reject() {
    // A single space, not an empty string, marks a cancelled choice. Escape and the close box also
    // pass through reject.
    strSelectedPath = QStringLiteral(" ");
    QDialog::reject();
}

} // namespace shell
