// The job-site list: its empty and full pages, adding with a tag from DBTAGS, the blank checks
// and their OK/Cancel, the boxes' upper-casing and trailing separators, the folder picker's
// answers, deleting, printing, the reminder on Exit, and the module names.
#include "DataInvariants.h"
#include "JobSitesFixture.h"
#include "TableBuilder.h"

#include "framework/BrowseListView.h"
#include "framework/TextBox.h"
#include "framework/frmzqPrint.h"
#include "platform/Twips.h"
#include "report/ReportControl.h"
#include "shell/frmDBPBrowse.h"
#include "shell/vktFunctions.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using platform::BoxAnswer;
using shell::frmDBPBrowse;

namespace shelltest {
namespace {

class JobSitesWindowTest : public JobSitesFixture {
protected:
    // QPointer is null once the window is gone, as after Exit, so only a live window is deleted.
    // Print previews opened by cmdPrint are top-level widgets and are deleted here too, so they do
    // not outlive the test.
    ~JobSitesWindowTest() override {
        if (window)
            delete window.data();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<framework::frmzqPrint*>(w))
                delete w;
    }

    // Builds `sites` job sites with two-digit names and tags counting up from 10. For example,
    // open(3) gives SITE00 /jobs/site0 10, SITE01 /jobs/site1 11 and SITE02 /jobs/site2 12.
    void open(int sites) {
        std::vector<sample::JobSite> list;
        for (int i = 0; i < sites; ++i)
            list.push_back({QStringLiteral("SITE%1").arg(i, 2, 10, QLatin1Char('0')),
                            QStringLiteral("/jobs/site%1").arg(i), 10 + i});
        setJobSites(list);
        window = new frmDBPBrowse;
        // The main size is set before loading; the folder-picker test later sees this 9000 passed
        // as mainHeight.
        window->lngMAINHeight = 9000;
        window->lngMAINWidth = 12000;
        window->ensureLoaded();
        showActive(window);
    }

    // Row labels are named column_row, for example lblPATHNAME_7. A missing label yields "(no
    // label)", so the comparison fails instead of dereferencing null.
    QString cell(const char* column, int row) {
        auto* label =
            window->findChild<QLabel*>(QStringLiteral("%1_%2").arg(QLatin1String(column)).arg(row));
        return label ? label->text() : QStringLiteral("(no label)");
    }
    QPushButton* button(const char* name) {
        return window->findChild<QPushButton*>(QLatin1String(name));
    }
    // The first row's top is at 480 twips and each row is 270 twips below the one before. Row 7 is
    // at 480 + 7·270 = 2370 twips before conversion to pixels.
    int rowTopPixels(int row) { return platform::twipsToPixels(480 + 270 * row); }

    // Types a job site into the boxes of the add or edit in progress and presses Update.
    void typeAndUpdate(const QString& name, const QString& folder) {
        // Focus is set and events settled before typing so the keystrokes reach the name box. Tab
        // then moves on to the folder box.
        window->txtPATHNAME()->setFocus();
        settle();
        type(name);
        press(Qt::Key_Tab);
        type(folder);
        click(button("cmdUpdate"));
    }

    QPointer<frmDBPBrowse> window;
};

TEST_F(JobSitesWindowTest, AnEmptyListAddsOnRowZeroWithTheNextTag) {
    open(0);
    shoot(window, QStringLiteral("frmDBPBrowse-empty"));
    EXPECT_EQ(cell("lblPATHTEXT", 0), QStringLiteral("List is Empty"));
    EXPECT_TRUE(window->list().isRowHighlighted(0));
    press(Qt::Key_A);
    EXPECT_EQ(window->strMode, QStringLiteral("A"));
    EXPECT_EQ(window->txtPATHNAME()->y(), rowTopPixels(0));
    // A new row's boxes start filled with spaces: 16 for the name and 100 for the folder.
    EXPECT_EQ(window->txtPATHNAME()->text(), QString(16, u' '));
    EXPECT_EQ(window->txtPATHTEXT()->text(), QString(100, u' '));
    EXPECT_TRUE(window->cmdSelectPath->isVisible());
    // In add mode the select-path button stands 20 twips below row zero's top.
    EXPECT_EQ(window->cmdSelectPath->y(), platform::twipsToPixels(480 + 20));
    EXPECT_EQ(focusName(), QStringLiteral("txtPATHNAME"));
    shoot(window, QStringLiteral("frmDBPBrowse-adding"));

    typeAndUpdate(QStringLiteral("north yard"), QStringLiteral("/srv/Jobs/North/"));
    EXPECT_EQ(window->strMode, QStringLiteral(" "));
    EXPECT_FALSE(window->cmdSelectPath->isVisible());
    EXPECT_EQ(storedJobSites(), QStringList{QStringLiteral("NORTH YARD|/srv/Jobs/North|1")})
        << "the name upper-cased, the folder's case kept and its separator dropped";
    // Starting from an empty DBTAGS count, the first site took tag 1 and the counter moved on to
    // 2.
    EXPECT_EQ(storedNextTag(), 2);
    EXPECT_EQ(cell("lblPATHNAME", 0), QStringLiteral("NORTH YARD"));
    EXPECT_EQ(cell("lblPATHTEXT", 1), QStringLiteral("End of List"));
    EXPECT_TRUE(window->list().isRowHighlighted(0));
}

// With nine sites, row 7 shows SITE07. Adding puts the boxes on row 7 and shifts the page up by
// one, so row 0 then shows SITE01. Escape cancels the add and nothing is stored.
TEST_F(JobSitesWindowTest, AddOnAFullPageScrollsTheRowsUp) {
    open(9);
    shoot(window, QStringLiteral("frmDBPBrowse"));
    EXPECT_EQ(cell("lblPATHNAME", 7), QStringLiteral("SITE07"));
    press(Qt::Key_A);
    EXPECT_EQ(window->txtPATHNAME()->y(), rowTopPixels(7));
    EXPECT_EQ(cell("lblPATHNAME", 0), QStringLiteral("SITE01"));
    press(Qt::Key_Escape);
    EXPECT_EQ(window->strMode, QStringLiteral(" "));
    EXPECT_EQ(storedJobSites().size(), 9);
}

// The three cases leave the name blank, the folder blank, or both blank. Only the first failed
// check shows a box. Answering OK keeps the add open with focus back on the name, so Escape must
// be pressed to leave. Answering Cancel ends the add by itself.
TEST_F(JobSitesWindowTest, BlankBoxesAreRefusedFirstNameThenFolder) {
    struct Case {
        QString name, folder, message;
        BoxAnswer answer;
    };
    const std::vector<Case> cases = {
        {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("Database Name is Empty."),
         BoxAnswer::Ok},
        {QStringLiteral("X"), QStringLiteral("  "), QStringLiteral("Path String is Empty."),
         BoxAnswer::Ok},
        {QStringLiteral(" "), QStringLiteral("/x"), QStringLiteral("Database Name is Empty."),
         BoxAnswer::Cancel},
    };
    open(1);
    for (const Case& c : cases) {
        press(Qt::Key_A);
        boxes.expect(c.message, c.answer);
        typeAndUpdate(c.name, c.folder);
        ASSERT_EQ(boxes.shown().size(), 1) << "only the first failed check";
        EXPECT_EQ(boxes.shown().last().title, QStringLiteral("Cannot Update Record"));
        EXPECT_EQ(boxes.shown().last().icon, platform::BoxIcon::Critical);
        EXPECT_EQ(boxes.shown().last().buttons, platform::BoxButtons::OkCancel);
        if (c.answer == BoxAnswer::Ok) {
            EXPECT_EQ(window->strMode, QStringLiteral("A"));
            EXPECT_EQ(focusName(), QStringLiteral("txtPATHNAME"));
            press(Qt::Key_Escape);
        }
        EXPECT_EQ(window->strMode, QStringLiteral(" "));
        EXPECT_EQ(cell("lblPATHNAME", 0), QStringLiteral("SITE00"));
        EXPECT_EQ(storedJobSites().size(), 1);
        boxes.verify();
        // shown() is const, so it is cleared through a cast; each case's count of one then starts
        // from zero.
        const_cast<QList<platform::BoxRequest>&>(boxes.shown()).clear();
    }
}

// Tab leaves the folder box, and that removes one trailing slash or backslash. A lone "/" and the
// letter case are kept.
TEST_F(JobSitesWindowTest, LeavingTheFolderBoxDropsOneTrailingSeparatorOnly) {
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("/srv/jobs/"), QStringLiteral("/srv/jobs")},
        {QStringLiteral("/srv/jobs//"), QStringLiteral("/srv/jobs/")},
        {QStringLiteral("/"), QStringLiteral("/")},
        {QStringLiteral("C:\\JOBS\\"), QStringLiteral("C:\\JOBS")},
        {QStringLiteral("/Srv/Mixed Case"), QStringLiteral("/Srv/Mixed Case")},
    };
    open(0);
    for (const auto& [typed, stored] : cases) {
        press(Qt::Key_A);
        window->txtPATHTEXT()->setFocus();
        settle();
        type(typed);
        press(Qt::Key_Tab);
        EXPECT_EQ(window->txtPATHTEXT()->text(), stored) << typed.toStdString();
        press(Qt::Key_Escape);
    }
}

// The picker is replaced by a lambda that records the folder and main height it was given and
// returns `answer`. The first answer is a single space, which leaves the box as it was, just as a
// cancel would.
TEST_F(JobSitesWindowTest, ThePickersAnswerIsStoredAsItCameAndABlankOneChangesNothing) {
    open(1);
    QString asked;
    int height = 0;
    QString answer = QStringLiteral(" ");
    window->folderPicker = [&](QWidget*, const QString& current, int mainHeight, int) {
        asked = current;
        height = mainHeight;
        return answer;
    };
    // A second click on the selected row's folder cell edits with the focus in the folder box.
    click(window->findChild<QLabel*>(QStringLiteral("lblPATHTEXT_0")));
    EXPECT_EQ(window->strMode, QStringLiteral("E"));
    EXPECT_EQ(focusName(), QStringLiteral("txtPATHTEXT"));
    click(window->cmdSelectPath);
    EXPECT_EQ(asked, QStringLiteral("/jobs/site0"));
    EXPECT_EQ(height, 9000);
    EXPECT_EQ(window->txtPATHTEXT()->text(), QStringLiteral("/jobs/site0")) << "Cancel";

    // The answer is 8 + 120 + 1 = 129 characters, past the 100-character typing width. It is kept
    // whole, trailing slash included, both in the box and in the stored record.
    answer = QStringLiteral("/picked/") + QString(120, u'x') + u'/';
    click(window->cmdSelectPath);
    EXPECT_EQ(window->txtPATHTEXT()->text(), answer) << "whole, beyond the typing limit";
    click(button("cmdUpdate"));
    EXPECT_EQ(storedJobSites(),
              QStringList{QStringLiteral("SITE00|") + answer + QStringLiteral("|10")});
    EXPECT_TRUE(window->bolEdited);
}

// bolEdited stays false after an add, so X exits with no box at all. Editing an existing site sets
// it, and Exit then shows a four-line reminder with no icon.
TEST_F(JobSitesWindowTest, TheReminderFollowsOnlyAnUpdatedExistingJobSite) {
    open(1);
    press(Qt::Key_A);
    typeAndUpdate(QStringLiteral("B"), QStringLiteral("/b"));
    EXPECT_FALSE(window->bolEdited);
    press(Qt::Key_X);
    EXPECT_TRUE(window.isNull() || !window->isVisible()) << "no reminder after adding";

    open(1);
    press(Qt::Key_E);
    typeAndUpdate(QStringLiteral("RENAMED"), QStringLiteral("/moved"));
    EXPECT_TRUE(window->bolEdited);
    boxes.expect(QStringLiteral("Reminder"));
    click(button("cmdExit"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].icon, platform::BoxIcon::None);
    EXPECT_EQ(boxes.shown()[0].text.split(u'\n').size(), 4);
    EXPECT_TRUE(boxes.shown()[0].text.startsWith(
        QStringLiteral("Remember, if you changed the Location of Database Files\n")));
    EXPECT_TRUE(window.isNull() || !window->isVisible());
}

// D answered Cancel keeps the record. Delete answered OK removes the only site, row 0 shows the
// empty-list text, and focus moves to the scroll bar hsbMAIN.
TEST_F(JobSitesWindowTest, DeletingTheOnlyJobSiteEmptiesTheList) {
    open(1);
    boxes.expect(QStringLiteral("OK to Delete Job Site: SITE00  ?"), BoxAnswer::Cancel);
    press(Qt::Key_D);
    EXPECT_EQ(storedJobSites().size(), 1);
    boxes.expect(QStringLiteral("Confirm Delete"), BoxAnswer::Ok);
    press(Qt::Key_Delete);
    EXPECT_TRUE(storedJobSites().isEmpty());
    EXPECT_EQ(cell("lblPATHTEXT", 0), QStringLiteral("List is Empty"));
    EXPECT_EQ(focusName(), QStringLiteral("hsbMAIN"));
}

// While editing, the down-arrow and end buttons leave the selected bookmark and the mode
// unchanged. After Escape, End selects row 0, which shows SITE02, the last of the three sites.
TEST_F(JobSitesWindowTest, NavigationButtonsDoNothingWhileEditing) {
    open(3);
    press(Qt::Key_E);
    const QString selected = window->list().state().strSelectedBookmark;
    click(button("cmdZQBDNARROW"));
    click(button("cmdZQBEND"));
    EXPECT_EQ(window->list().state().strSelectedBookmark, selected);
    EXPECT_EQ(window->strMode, QStringLiteral("E"));
    press(Qt::Key_Escape);
    click(button("cmdZQBEND"));
    EXPECT_EQ(window->list().state().intSelectedRow, 0);
    EXPECT_EQ(cell("lblPATHNAME", 0), QStringLiteral("SITE02"));
}

// End then Down selects the end-of-list row, so printing starts with no site selected. The report
// is looked up among the top-level widgets.
TEST_F(JobSitesWindowTest, PrintNeedsNoSelectionAndNamesPellmoor) {
    open(2);
    press(Qt::Key_End);
    press(Qt::Key_Down); // the end-of-list row: nothing selected
    click(button("cmdPrint"));
    framework::frmzqPrint* report = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<framework::frmzqPrint*>(w))
            report = found;
    ASSERT_NE(report, nullptr);
    shoot(report, QStringLiteral("frmzqPrint-jobsites"));
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Print the List of Job Sites"));
    EXPECT_EQ(report->strModule, QStringLiteral("Pellmoor"));
    EXPECT_EQ(report->strColWidth, QStringLiteral("2000|6000"));
    EXPECT_EQ(report->strOrientation, QStringLiteral("P"));
    EXPECT_TRUE(report->bolFinished);
    bool pellmoor = false, site = false;
    // Only page 0 is searched, for the module name and the second site's folder. Items are trimmed
    // before comparing.
    for (const report::ReportItem& item : report->VSPrinter->pages().at(0).items) {
        pellmoor = pellmoor || item.text.trimmed() == QLatin1String("Pellmoor");
        site = site || item.text.trimmed() == QLatin1String("/jobs/site1");
    }
    EXPECT_TRUE(pellmoor);
    EXPECT_TRUE(site);
}

// The DBTAGS table is removed through a separate workspace before the add. Update then shows the
// tag error, stores nothing and leaves the window in add mode.
TEST_F(JobSitesWindowTest, NoTagMeansNothingStoredAndTheEditStays) {
    open(0);
    {
        auto ws = filedb::DbEngine::createWorkspace(QStringLiteral("w"), QStringLiteral("admin"),
                                                    QString());
        ws.openDatabase(jobSitesPath()).tableDefs().remove(QStringLiteral("DBTAGS"));
        ws.close();
    }
    press(Qt::Key_A);
    boxes.expect(QStringLiteral("Error: zqGetNewTag"));
    typeAndUpdate(QStringLiteral("NEW"), QStringLiteral("/new"));
    EXPECT_TRUE(storedJobSites().isEmpty());
    EXPECT_EQ(window->strMode, QStringLiteral("A"));
}

// A DBTAGS counter set back onto a tag in use (by hand, or by an old copy of the file) does not
// block adding: the new job site takes a tag above every tag in use.
TEST_F(JobSitesWindowTest, ACounterBehindTheTagsInUseDoesNotBlockAnAdd) {
    // The counter is set back to 11, a tag already in use. The add still takes 13, one above the
    // highest tag in use, and the counter becomes 14.
    open(3); // tags 10, 11 and 12
    {
        auto ws = testsupport::newWorkspace(QStringLiteral("wksOTHER"));
        auto tags = ws.openDatabase(jobSitesPath()).openRecordset(QStringLiteral("DBTAGS"));
        tags.moveFirst();
        tags.edit();
        tags.setCollect(QStringLiteral("DBTAG"), filedb::Value(11));
        tags.update();
        ws.close();
    }
    press(Qt::Key_A);
    typeAndUpdate(QStringLiteral("NEW"), QStringLiteral("/new"));
    EXPECT_EQ(window->strMode, QStringLiteral(" "));
    EXPECT_EQ(storedJobSites().first(), QStringLiteral("NEW|/new|13"));
    EXPECT_EQ(storedNextTag(), 14);
    auto ws = testsupport::newWorkspace(QStringLiteral("wksCHECK"));
    // The data checks on the job-site file must report nothing.
    EXPECT_EQ(testsupport::jobSiteBreaches(ws.openDatabase(jobSitesPath())), QStringList());
    ws.close();
}

// Only a single upper-case letter maps to its own module. Empty, lower-case or two-letter input
// gives Pellmoor.
TEST(VktModuleNameTest, LettersGiveTheirModulesAndAnythingElsePellmoor) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"Q", "Pellmoor"},  {"G", "Thresk"},  {"K", "Drossel"},  {"W", "Corvatch"},
        {"V", "Marchetta"}, {"", "Pellmoor"}, {"g", "Pellmoor"}, {"GK", "Pellmoor"},
    };
    for (const auto& [letter, name] : cases)
        EXPECT_EQ(shell::vktModuleName(letter), name) << letter.toStdString();
}

} // namespace
} // namespace shelltest
