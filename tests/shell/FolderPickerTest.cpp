// The folder picker: what it answers by the way it is ended, browsing by double-click and single
// click or from the keyboard, the database-file list, and the way back from a volume that cannot
// be read.
#include "ShellFixture.h"
#include "WidgetDriver.h"

#include "shell/frmDBPSearch.h"

#include "platform/Paths.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>

using shell::frmDBPSearch;
using testsupport::focusName;
using testsupport::press;

namespace {

// Collects the text of each row of `list` in display order, so a test can compare the whole file
// list at once or check whether one name is in it.
QStringList listed(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

// Volumes of a test: "/" and two more, one of which cannot be read.
class FakeVolumes : public shell::VolumeSource {
public:
    // `other_` becomes the third volume, after "/" and the unreadable one, and the test passes the
    // network folder for it.
    explicit FakeVolumes(QString other) : other_(std::move(other)) {}
    QList<shell::Volume> volumes() const override {
        return {{QStringLiteral("/"), QStringLiteral("/")},
                {QStringLiteral("/media/dead "), QStringLiteral("/media/dead")},
                {other_, other_}};
    }
    // Only the root is compared, so the second volume is refused even though its first text has a
    // trailing blank.
    bool readable(const shell::Volume& volume) const override {
        return volume.root != QLatin1String("/media/dead");
    }

private:
    QString other_;
};

class FolderPicker : public shelltest::ShellFixture {
protected:
    // Each test gets an `empty` subfolder of the work folder. It holds no files, and it is a
    // folder that differs from both the work folder and the network folder.
    FolderPicker() { QDir(folder.workFolder).mkdir(QStringLiteral("empty")); }

    // Waits until the picker is the active window, so the key presses that follow reach its
    // widgets.
    void open(frmDBPSearch& picker) {
        picker.show();
        picker.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&picker));
    }

    // Clicks the tree row of `path` with the mouse. With `twice` set, a double click follows the
    // single click, which is how a real double click arrives. The row is scrolled into view first
    // so that its rectangle lies inside the viewport.
    void click(frmDBPSearch& picker, const QString& path, bool twice) {
        QTreeWidgetItem* item = picker.folderItem(path);
        ASSERT_NE(item, nullptr) << path;
        picker.Dir1->scrollToItem(item);
        const QPoint centre = picker.Dir1->visualItemRect(item).center();
        QTest::mouseClick(picker.Dir1->viewport(), Qt::LeftButton, {}, centre);
        if (twice)
            QTest::mouseDClick(picker.Dir1->viewport(), Qt::LeftButton, {}, centre);
    }

    // The label shows the folder that has been opened, which can differ from the row that is
    // highlighted.
    QString location(const frmDBPSearch& picker) { return picker.lblPATHNAME->text(); }
};

TEST_F(FolderPicker, OpensAtTheCurrentFolderWithItsDatabaseFilesWhateverTheOpenerHandedIn) {
    // Each QFile temporary creates an empty file and closes it at the end of its statement. The
    // lower-case `.mdb` and the `.txt` file test both sides of the file filter.
    QFile(platform::joinPath(folder.workFolder, "lower.mdb")).open(QIODevice::WriteOnly);
    QFile(platform::joinPath(folder.workFolder, "notes.txt")).open(QIODevice::WriteOnly);
    frmDBPSearch picker;
    // A folder other than the current one is set here. The expectations below show that opening
    // the picker replaces it with the work folder.
    picker.strSelectedPath = QStringLiteral("/somewhere/else");
    open(picker);
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Select a Location"));
    EXPECT_EQ(picker.strSelectedPath, folder.workFolder);
    EXPECT_EQ(location(picker), folder.workFolder);
    EXPECT_EQ(picker.Drive1->currentText(), QStringLiteral("/"));
    const QStringList files = listed(picker.File1);
    EXPECT_TRUE(files.contains(QStringLiteral("NETPATH.MDB")));
    EXPECT_TRUE(files.contains(QStringLiteral("lower.mdb")));
    EXPECT_FALSE(files.contains(QStringLiteral("notes.txt")));
    EXPECT_EQ(QApplication::focusWidget(), picker.cmdCancel);
}

TEST_F(FolderPicker, SelectAnswersTheFolderOpenedByDoubleClickNotTheOneHighlighted) {
    const QString network = folder.networkFolder;
    const QString empty = platform::joinPath(folder.workFolder, "empty");
    frmDBPSearch picker;
    open(picker);
    click(picker, network, true);
    EXPECT_EQ(location(picker), network);
    EXPECT_EQ(listed(picker.File1), QStringList{QStringLiteral("VKTNET.MDB")});
    // A single click only highlights a folder, so the location and the file list still belong to
    // the network folder.
    click(picker, empty, false);
    EXPECT_EQ(location(picker), network);
    EXPECT_EQ(listed(picker.File1), QStringList{QStringLiteral("VKTNET.MDB")});
    picker.cmdSelect->click();
    EXPECT_EQ(picker.strSelectedPath, network);
    EXPECT_EQ(picker.result(), QDialog::Accepted);
}

TEST_F(FolderPicker, AFolderWithoutDatabaseFilesAndTheRootCanBeSelected) {
    // Only the empty folder's file count is checked, because what the root holds depends on the
    // machine running the test.
    for (const QString& target : {platform::joinPath(folder.workFolder, "empty"), QString("/")}) {
        frmDBPSearch picker;
        open(picker);
        click(picker, target, true);
        if (target != QLatin1String("/")) {
            EXPECT_EQ(picker.File1->count(), 0);
        }
        picker.cmdSelect->click();
        EXPECT_EQ(picker.strSelectedPath, target);
    }
}

TEST_F(FolderPicker, CancelEscAndTheCloseBoxAnswerBlankAfterBrowsing) {
    // Each ending runs on a new picker after a folder has been opened by double click. Every
    // ending must answer a single blank, not the opened folder.
    const std::vector<std::pair<const char*, std::function<void(frmDBPSearch&)>>> endings{
        {"Cancel", [](frmDBPSearch& p) { p.cmdCancel->click(); }},
        {"Esc", [](frmDBPSearch& p) { QTest::keyClick(p.Dir1, Qt::Key_Escape); }},
        {"close box", [](frmDBPSearch& p) { p.close(); }},
    };
    for (const auto& [name, end] : endings) {
        frmDBPSearch picker;
        open(picker);
        click(picker, folder.networkFolder, true);
        end(picker);
        EXPECT_FALSE(picker.isVisible()) << name;
        EXPECT_EQ(picker.result(), QDialog::Rejected) << name;
        EXPECT_EQ(picker.strSelectedPath, QStringLiteral(" ")) << name;
    }
}

TEST_F(FolderPicker, AnUnreadableVolumeIsReportedAndBrowsingGoesOnWhereItWas) {
    // The volumes here are "/", the unreadable one, and the network folder as the third entry.
    frmDBPSearch picker(nullptr, std::make_shared<FakeVolumes>(folder.networkFolder));
    open(picker);
    click(picker, platform::joinPath(folder.workFolder, "empty"), true);
    const QString before = location(picker);

    boxes.expect(QStringLiteral("Drive Unavailable."));
    picker.Drive1->setFocus();
    // Down moves from "/" to the unreadable second entry. After the report, the combo box is back
    // on "/", and both the label and the opened folder are unchanged.
    QTest::keyClick(picker.Drive1, Qt::Key_Down);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text,
              QStringLiteral("Cannot access drive: /media/dead at this time."));
    EXPECT_EQ(boxes.shown()[0].icon, platform::BoxIcon::Critical);
    EXPECT_EQ(picker.Drive1->currentText(), QStringLiteral("/"));
    EXPECT_EQ(location(picker), before);
    EXPECT_EQ(picker.openFolder(), before);

    // A readable volume opens at its root and becomes the one to go back to.
    picker.Drive1->setCurrentIndex(1);
    QTest::keyClick(picker.Drive1, Qt::Key_Down);
    EXPECT_EQ(location(picker), folder.networkFolder);
    boxes.expect(QStringLiteral("Drive Unavailable."));
    QTest::keyClick(picker.Drive1, Qt::Key_Up);
    EXPECT_EQ(picker.Drive1->currentText(), folder.networkFolder);
    EXPECT_EQ(location(picker), folder.networkFolder);
}

// Tab reaches the folders and then the drives; Enter or Space opens the highlighted folder as a
// double-click does; Select and Cancel answer by their access keys.
TEST_F(FolderPicker, TheKeyboardBrowsesFoldersReachesTheDrivesAndEnds) {
    struct Case {
        const char* label;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Qt::Key ending;
        QString answer; // "@" for the folder opened
    };
    // The keypad Enter carries KeypadModifier, as a real keypad key does. Space followed by Alt+C
    // answers a blank even though a folder was opened.
    const Case cases[] = {
        {"Enter, Select", Qt::Key_Return, Qt::NoModifier, Qt::Key_S, QStringLiteral("@")},
        {"keypad Enter, Select", Qt::Key_Enter, Qt::KeypadModifier, Qt::Key_S, QStringLiteral("@")},
        {"Space, Cancel", Qt::Key_Space, Qt::NoModifier, Qt::Key_C, QStringLiteral(" ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        frmDBPSearch picker;
        open(picker);
        ASSERT_EQ(focusName(), QStringLiteral("cmdCancel"));
        // Two Tabs from Cancel reach the folder tree.
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        ASSERT_EQ(focusName(), QStringLiteral("Dir1"));
        const QString before = location(picker);
        press(Qt::Key_Down);
        // The highlighted row's path is held in its UserRole data. It must differ from the opened
        // folder, or opening it could not be told apart from staying put.
        const QString highlighted = picker.Dir1->currentItem()->data(0, Qt::UserRole).toString();
        ASSERT_NE(highlighted, before);
        EXPECT_EQ(location(picker), before) << "highlighting opens nothing";

        press(c.key, c.modifiers);
        EXPECT_EQ(location(picker), highlighted);
        EXPECT_EQ(picker.openFolder(), highlighted);
        EXPECT_TRUE(picker.isVisible()) << "the key ends nothing";

        // One Tab moves the focus from the tree to the drive list.
        press(Qt::Key_Tab);
        EXPECT_EQ(focusName(), QStringLiteral("Drive1"));
        press(c.ending, Qt::AltModifier);
        EXPECT_FALSE(picker.isVisible());
        EXPECT_EQ(picker.strSelectedPath, c.answer == QLatin1String("@") ? highlighted : c.answer);
    }
}

} // namespace
