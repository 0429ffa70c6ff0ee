// The definition update window driven as the administrator drives it: tagging job sites with
// their row colours, Tag All and its limit, a whole run on the sample folder with its live log and
// the filled activity-log list, Cancel and the refused close during a run, and a failed load.
#include "dbupdate/PaintedListView.h"
#include "dbupdate/frmDBUDDU.h"
#include "updateengine/TagSlots.h"

#include "Printers.h"
#include "ScriptedBoxes.h"
#include "TempWorkFolder.h"
#include "framework/ListCell.h"
#include "platform/KeyCodes.h"
#include "sample/SampleFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using dbupdate::frmDBUDDU;
using dbupdate::NowProcessing;

// The colours are whole qint32 values compared as (text, background) pairs. kBlue works out to
// 16711680 + 25600 = 16737280. Untagged rows are black on white, or black on yellow when selected;
// tagged rows are black on green, or white on blue when selected.
constexpr qint32 kBlack = 0, kWhite = 0xFFFFFF, kYellow = 0x00FFFF, kGreen = 0x00FF00,
                 kBlue = 255 * 65536 + 100 * 256;

class UpdateWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        sampleFolder = sample::buildWorkingFolder(folder.path(), folder.localUserFolder());
        // The window's runs need no answers: the job sites' own database, which this program
        // does not require, is left out.
        for (const QString& file : sampleFolder.jobSiteDatabases)
            ASSERT_TRUE(QFile::remove(file));
    }

    // Replaces the sample's job sites by `count` sites named SITE 01, SITE 02, ... with tags
    // 1, 2, ...
    void useJobSites(int count) {
        // The sample's job-site file must exist and is removed, so createJobSiteDatabase writes a
        // new file holding only the generated sites.
        ASSERT_TRUE(QFile::remove(folder.file("DBPATHS.MDB")));
        std::vector<sample::JobSite> sites;
        // For example, a count of 3 gives SITE 01 to SITE 03 in folders site1 to site3, with tags
        // 1 to 3. The arg call pads the number to two digits with zeros.
        for (int i = 1; i <= count; ++i)
            sites.push_back({QStringLiteral("SITE %1").arg(i, 2, 10, QLatin1Char('0')),
                             folder.file(QStringLiteral("site%1").arg(i)), i});
        sample::createJobSiteDatabase(folder.file("DBPATHS.MDB"), sites);
    }

    // Assigning to the member destroys any earlier window. Unlike the workflow tests, no
    // strPathText is set here.
    void load() {
        window = std::make_unique<frmDBUDDU>();
        window->strModuleID = "W";
        window->ensureLoaded();
        window->show();
    }

    // This returns the row's text colour first and its background second, matching Paint and the k
    // constants.
    std::pair<qint32, qint32> paint(int row) const {
        const frmDBUDDU::RowPaint p = window->jobSiteRowPaint(row);
        return {p.text, p.background};
    }
    // Column 0 holds the job site's name, padded, so it is trimmed before comparing.
    QString jobSiteName(int row) const { return window->jobSiteList().caption(row, 0).trimmed(); }
    QString logCell(int row, int column) const {
        return window->activityLogView()->cell(row, column)->text().trimmed();
    }
    void key(int code) {
        int k = code;
        window->jobSiteList().DispatchListKey(k, 0);
    }

    testsupport::TempWorkFolder folder;
    testsupport::ScriptedBoxes boxes;
    sample::SampleFolder sampleFolder;
    std::unique_ptr<frmDBUDDU> window;
};

using Paint = std::pair<qint32, qint32>;

// Each label must be at least as tall as its wrapped text needs, lie inside the frame, and not
// overlap the label listed before it.
TEST_F(UpdateWindowTest, InstructionTextsShowWhole) {
    load();
    const auto* frame = window->findChild<QGroupBox*>("fraInstructions");
    ASSERT_NE(frame, nullptr);
    // This starts as a null rectangle, so the first label has nothing to overlap.
    QRect previous;
    for (const char* name : {"lblInstructions1", "lblInstructions2", "Label2"}) {
        const auto* label = window->findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << name;
        EXPECT_TRUE(frame->contentsRect().contains(label->geometry())) << name;
        EXPECT_FALSE(label->geometry().intersects(previous)) << name;
        previous = label->geometry();
    }
}

TEST_F(UpdateWindowTest, RowColoursFollowTheJobSiteAcrossTaggingAndPaging) {
    // Twelve sites are enough for End to page SITE 01 out of row 0.
    useJobSites(12);
    load();
    EXPECT_EQ(paint(0), Paint(kBlack, kYellow)) << "untagged and selected";
    EXPECT_EQ(paint(1), Paint(kBlack, kWhite));

    // Tag on the selected row 0 tags SITE 01 and moves the selection to row 1.
    window->Tag();
    EXPECT_EQ(paint(0), Paint(kBlack, kGreen)) << "tagged, the selection moved on";
    EXPECT_EQ(window->jobSiteList().state().intSelectedRow, 1);
    window->jobSiteList().SelectListRow(0);
    EXPECT_EQ(paint(0), Paint(kWhite, kBlue)) << "tagged and selected";

    // The tag belongs to the job site: paged away and back it keeps its colours.
    window->jobSiteList().NavigateList(platform::vk::End);
    EXPECT_NE(jobSiteName(0), "SITE 01");
    window->jobSiteList().NavigateList(platform::vk::Home);
    EXPECT_EQ(jobSiteName(0), "SITE 01");
    EXPECT_EQ(paint(0), Paint(kWhite, kBlue));

    // With the only tag removed, slot 0's tag is back to 0 and anyTagged is false.
    window->Tag(); // untags it again
    EXPECT_EQ(paint(0), Paint(kBlack, kWhite));
    EXPECT_FALSE(dbupdate::anyTagged(window->engine()->tagSlots()));
    EXPECT_EQ(window->engine()->tagSlots()[0].tag, 0);
}

TEST_F(UpdateWindowTest, TagStoresTheFolderUpperCasedAndStepsOntoTheEndRowAfterTheLastSite) {
    load();
    window->jobSiteList().NavigateList(platform::vk::End);
    // End selects the last site, not the end-of-list row below it.
    const int lastRow = window->jobSiteList().state().intSelectedRow;
    window->Tag();
    const dbupdate::TagSlot& slot = window->engine()->tagSlots()[0];
    // The slot stores the site's tag and name, and its folder trimmed and upper-cased.
    EXPECT_EQ(slot.tag, sampleFolder.jobSites.back().tag);
    EXPECT_EQ(slot.pathName, sampleFolder.jobSites.back().name);
    EXPECT_EQ(slot.pathText, sampleFolder.jobSites.back().folder.trimmed().toUpper());
    // After the last site, Tag steps onto the end-of-list row, whose bookmark is a single blank.
    EXPECT_EQ(window->jobSiteList().state().intSelectedRow, lastRow + 1);
    EXPECT_EQ(window->jobSiteList().state().strSelectedBookmark, " ");

    // On the end row Tag changes nothing: the selection stays put and slot 1 remains empty.
    window->Tag(); // on the end-of-list row: nothing
    EXPECT_EQ(window->jobSiteList().state().intSelectedRow, lastRow + 1);
    EXPECT_EQ(window->engine()->tagSlots()[1].tag, 0);
}

TEST_F(UpdateWindowTest, TagAllTakesTheFirstFiftyOneAndTheLimitIsAnnounced) {
    useJobSites(60);
    load();
    // After nine End presses, the selection is among the nine sites beyond the fifty-first.
    for (int i = 0; i < 9; ++i)
        window->jobSiteList().NavigateList(platform::vk::End);
    // Tag All clears this tag, since the slots are filled from the top of the list.
    window->Tag(); // a tag on one of the last nine, discarded by Tag All
    window->jobSiteList().NavigateList(platform::vk::Home);
    window->TagAll();

    const auto& tags = window->engine()->tagSlots();
    // Slot i holds tag i+1 and site i+1; for example, slot 50 holds SITE 51 with tag 51.
    for (int slot = 0; slot < dbupdate::kTagSlots; ++slot) {
        EXPECT_EQ(tags[slot].tag, slot + 1);
        EXPECT_EQ(tags[slot].pathName,
                  QStringLiteral("SITE %1").arg(slot + 1, 2, 10, QLatin1Char('0')));
    }
    // Row 0 is SITE 01, which is both tagged and selected.
    EXPECT_EQ(paint(0), Paint(kWhite, kBlue)) << "the selection stays where it was";
    EXPECT_EQ(paint(1), Paint(kBlack, kGreen));

    window->jobSiteList().NavigateList(platform::vk::End);
    // Up from the end row selects SITE 60, which is untagged.
    window->jobSiteList().NavigateList(platform::vk::Up); // SITE 60
    // Tagging a fifty-second site shows the limit box instead of storing a tag.
    boxes.expect("To Many Tagged Items");
    window->Tag();
    ASSERT_FALSE(boxes.shown().isEmpty());
    EXPECT_EQ(boxes.last().text, "The Maximum Number of Tagged Items has Been Reached. \n"
                                 "Maximum Number of Tagged Items is 51");
    // SITE 60's tag is 60, and no slot holds it.
    EXPECT_EQ(dbupdate::rowTagOf(tags, 60), 0);

    // After ClearTags, row 1 shows black on white again.
    window->ClearTags();
    EXPECT_FALSE(dbupdate::anyTagged(tags));
    window->jobSiteList().NavigateList(platform::vk::Home);
    EXPECT_EQ(paint(1), Paint(kBlack, kWhite));
}

// With nothing tagged, Begin fills slot 0 with the selected site, RIVERSIDE.
TEST_F(UpdateWindowTest, BeginWithNothingTaggedRunsTheSelectedSiteAndEndsWithItsLog) {
    load();
    window->jobSiteList().NavigateList(platform::vk::Down); // RIVERSIDE
    // The click returns only after the run has ended.
    window->beginButton()->click();

    EXPECT_FALSE(window->runInProgress());
    EXPECT_EQ(window->engine()->tagSlots()[0].pathName, "RIVERSIDE");
    EXPECT_EQ(window->nowProcessingText(NowProcessing::JobSite), "Finished");
    EXPECT_EQ(window->nowProcessingText(NowProcessing::Location),
              "Database Definitions Have Been Updated.");
    // The lower list switches to mode "A", the activity log.
    EXPECT_EQ(window->strListMode, "A");
    EXPECT_TRUE(window->logNavigable());
    EXPECT_FALSE(window->beginButton()->isVisible()) << "one run per opening";
    EXPECT_TRUE(window->exitButton()->isVisible());
    EXPECT_TRUE(window->printButton()->isVisible());
    EXPECT_FALSE(window->tagButton()->isVisible());

    // The filled list reads the stored log: every row is the tagged job site's.
    EXPECT_EQ(logCell(0, 0), "RIVERSIDE");
    // Column 5 holds the logged action.
    EXPECT_EQ(logCell(0, 5), "Database Ok. No Changes Made.");
    EXPECT_TRUE(window->activityLogList().isRowHighlighted(0));
    // At most eight rows are checked, stopping at the first blank name; the end row is recognised
    // by column 1.
    for (int row = 0; row < 8 && !logCell(row, 0).isEmpty(); ++row)
        EXPECT_TRUE(logCell(row, 0) == "RIVERSIDE" || logCell(row, 1).startsWith("End of List"))
            << row;

    // After the run the job-site list takes no tags any more.
    window->Tag();
    // The run has ended, so this Tag leaves slot 1 empty.
    EXPECT_EQ(window->engine()->tagSlots()[1].tag, 0);
}

TEST_F(UpdateWindowTest, CancelStopsTheRunAndCloseRequestsWaitForItsEnd) {
    load();
    window->TagAll();
    bool closedDuringRun = true;
    // A zero timer fires inside the run's event processing, while Begin's click is still running.
    QTimer::singleShot(0, window.get(), [&] {
        EXPECT_FALSE(window->logNavigable());
        window->exitButton()->click(); // hidden: nothing
        // X and Escape are sent to the window directly, during the run.
        for (const int key : {Qt::Key_X, Qt::Key_Escape}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(window.get(), &press);
        }
        window->reject(); // Esc, the close box
        window->close();
        closedDuringRun = !window->isVisible();
        // During the run, Begin acts as Cancel, and Exit is shown at once.
        window->beginButton()->click(); // now Cancel
        EXPECT_TRUE(window->exitButton()->isVisible()) << "Exit is offered at once";
        // This reject also leaves the window open; the check after the run finds it still visible.
        window->reject();
    });
    window->beginButton()->click();

    EXPECT_FALSE(closedDuringRun);
    EXPECT_TRUE(window->isVisible()) << "the Exit during the run was refused";
    // These texts replace "Finished" and "Database Definitions Have Been Updated." when a run is
    // cancelled.
    EXPECT_EQ(window->nowProcessingText(NowProcessing::JobSite), "STOPPED");
    EXPECT_EQ(window->nowProcessingText(NowProcessing::Location),
              "WARNING: DATABASE DEFINITION UPDATE INCOMPLETE.");
    EXPECT_TRUE(window->logNavigable());
    window->exitButton()->click();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(UpdateWindowTest, RefreshIsOfferedOnlyOnTheDevelopmentMachineAndOnlyBeforeBegin) {
    load();
    EXPECT_FALSE(window->refreshButton()->isVisible());
    // The window without Refresh is closed before load() replaces it.
    window->reject();

    QDir().mkpath(QFileInfo(dbupdate::defaultDevelopmentMarkerFile()).path());
    QFile marker(dbupdate::defaultDevelopmentMarkerFile());
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    load();
    EXPECT_TRUE(window->refreshButton()->isVisible());
    window->jobSiteList().NavigateList(platform::vk::End);
    // Down from the last site selects the end row, so Begin runs no site; it still ends with
    // "Finished", an empty log, and Refresh hidden.
    window->jobSiteList().NavigateList(platform::vk::Down); // the end row: nothing runs
    window->beginButton()->click();
    EXPECT_FALSE(window->refreshButton()->isVisible());
    EXPECT_EQ(window->nowProcessingText(NowProcessing::JobSite), "Finished");
    EXPECT_EQ(window->activityLogList().caption(0, 1).trimmed(), "List is Empty");
}

TEST_F(UpdateWindowTest, MissingDefinitionFileLeavesOnlyExit) {
    ASSERT_TRUE(QFile::remove(folder.file("VKTDEF.MDB")));
    boxes.expect("Error Displaying Form");
    // load() shows the error box, and bolLoaded stays false.
    load();
    EXPECT_FALSE(window->bolLoaded);
    EXPECT_TRUE(window->exitButton()->isVisible());
    EXPECT_FALSE(window->beginButton()->isVisible());
    EXPECT_FALSE(window->tagButton()->isVisible());
    // Tag on a window that failed to load has no outcome checked; the test only requires Exit to
    // close the window afterwards.
    window->Tag();
    window->exitButton()->click();
    EXPECT_FALSE(window->isVisible());
}

} // namespace
