// The job-site choice and the settings kept per job site: the list, the choice by name, the
// save under the old tag and the load under the new one, exact-case namesake fields, first
// visits, and the failures of both procedures.
#include "JobSitesFixture.h"

#include "TableBuilder.h"
#include "WindowLookChecks.h"
#include "sample/SampleFolder.h"

#include "shell/frmDBPSelect.h"
#include "shell/vktFunctions.h"

#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using filedb::DataType;
using filedb::Value;
using shell::frmDBPSelect;

namespace shelltest {
namespace {

class JobSiteChoiceTest : public JobSitesFixture {
protected:
    // The QPointer turns null if the window has already been deleted, so the window is deleted at
    // most once.
    ~JobSiteChoiceTest() override {
        if (window)
            delete window.data();
    }

    // The old tag is set before loading and showing, as an opener would set it. The choice saves
    // the current settings under this tag.
    void open(std::int32_t oldTag) {
        window = new frmDBPSelect;
        window->lngOLDDBTAG = oldTag;
        window->ensureLoaded();
        showActive(window);
        shoot(window, QStringLiteral("frmDBPSelect"));
        testsupport::expectCaptionsFit(window);
    }

    // Makes `line` both the current row and a selected row before Select is clicked.
    void choose(int line) {
        window->lstPATHNAME->setCurrentRow(line);
        window->lstPATHNAME->item(line)->setSelected(true);
        click(window->cmdSelect);
    }

    // Each call opens the database anew, so the helpers read whatever the code under test has
    // written.
    filedb::Database userDatabase() { return ws.openDatabase(userDatabasePath()); }

    // Field values of the SETTINGS row, or of the DBSETTINGS row of `tag`, as "name=value".
    QStringList settingsRow(const QStringList& fields) {
        // Only the first SETTINGS row is read. `show` renders a null value as "<Null>".
        auto rs = userDatabase().openRecordset(QStringLiteral("SETTINGS"));
        QStringList values;
        rs.moveFirst();
        for (const QString& f : fields)
            values << f + u'=' + testsupport::show(rs.collect(f));
        return values;
    }
    // Seeks on the DBSETTINGS index by tag. A missing row comes back as the single text "(no
    // row)", so it can be compared like any other result.
    QStringList siteRow(int tag, const QStringList& fields) {
        auto rs = userDatabase().openRecordset(QStringLiteral("DBSETTINGS"));
        rs.setIndex(QStringLiteral("DBSETTINGS"));
        rs.seek(QStringLiteral("="), {Value(tag)});
        if (rs.noMatch())
            return {QStringLiteral("(no row)")};
        QStringList values;
        for (const QString& f : fields)
            values << f + u'=' + testsupport::show(rs.collect(f));
        return values;
    }
    // Counts the DBSETTINGS rows, which shows whether a choice added rows or left them all alone.
    long siteRows() {
        return userDatabase().openRecordset(QStringLiteral("DBSETTINGS")).recordCount();
    }
    void setSetting(const QString& field, const Value& value) {
        auto rs = userDatabase().openRecordset(QStringLiteral("SETTINGS"));
        rs.moveFirst();
        rs.edit();
        rs.setCollect(field, value);
        rs.update();
    }

    // A local user database of the fields given.
    void replaceUserDatabase(const std::vector<testsupport::FieldDesc>& settings,
                             const std::vector<testsupport::FieldDesc>& perSite,
                             const std::vector<testsupport::Row>& settingRows,
                             const std::vector<testsupport::Row>& siteRows) {
        // The old file is removed first so that `createDatabase` starts from nothing.
        QFile::remove(userDatabasePath());
        auto db = filedb::DbEngine::createDatabase(userDatabasePath());
        testsupport::createTable(db, QStringLiteral("SETTINGS"), settings);
        // The index is named DBSETTINGS and covers DBTAG, and the seek in `siteRow` depends on it.
        testsupport::createTable(
            db, QStringLiteral("DBSETTINGS"), perSite,
            {{QStringLiteral("DBSETTINGS"), {QStringLiteral("DBTAG")}, true, true}});
        testsupport::addRows(db.openRecordset(QStringLiteral("SETTINGS")), settingRows);
        testsupport::addRows(db.openRecordset(QStringLiteral("DBSETTINGS")), siteRows);
        db.close();
    }

    filedb::Workspace ws = testsupport::newWorkspace();
    QPointer<frmDBPSelect> window;
};

// These are the fields compared between a site's stored row and the current settings after a load.
const QStringList kSampleFields = {QStringLiteral("LASTJOBNO"), QStringLiteral("LASTSEARCH"),
                                   QStringLiteral("SHOWPREVIEW")};

TEST_F(JobSiteChoiceTest, ChoosingAJobSiteSavesTheOldSettingsAndLoadsTheNew) {
    const std::vector<sample::JobSite> sites = {
        {QStringLiteral("RIVERSIDE"), QStringLiteral("/jobs/River"), 2},
        {QStringLiteral("NORTHYARD"), QStringLiteral("/jobs/North"), 1}};
    setJobSites(sites);
    QFile::remove(userDatabasePath());
    sample::createUserDatabase(userDatabasePath(), sites);
    // Changing LASTJOBNO makes the save under the old tag visible as "CHANGED".
    setSetting(QStringLiteral("LASTJOBNO"), Value("CHANGED"));
    // RIVERSIDE's stored row (tag 2) is read before the choice, because the settings loaded for it
    // must equal this row.
    const QStringList riverside = siteRow(2, kSampleFields);

    open(1);
    ASSERT_EQ(window->lstPATHNAME->count(), 2);
    EXPECT_EQ(window->lstPATHNAME->item(0)->text().trimmed(), QStringLiteral("NORTHYARD"));
    EXPECT_EQ(window->lstPATHNAME->item(1)->text().trimmed(), QStringLiteral("RIVERSIDE"));
    choose(1);
    EXPECT_EQ(window->strPathText, QStringLiteral("/jobs/River"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(siteRow(1, {QStringLiteral("LASTJOBNO")}),
              QStringList{QStringLiteral("LASTJOBNO=CHANGED")});
    QStringList expected;
    for (const QString& value : riverside)
        expected << value;
    EXPECT_EQ(settingsRow(kSampleFields), expected);
}

TEST_F(JobSiteChoiceTest, AFirstVisitAddsTheRowsAndEmptiesTheCommonFields) {
    setJobSites({{QStringLiteral("ONLY"), QStringLiteral("/jobs/only"), 5}});
    open(0); // the opener never set the tag
    // The local database has no DBSETTINGS rows yet, so this choice is a first visit for both
    // tags.
    EXPECT_EQ(siteRows(), 0);
    choose(0);
    EXPECT_EQ(window->strPathText, QStringLiteral("/jobs/only"));
    EXPECT_EQ(siteRow(0, {QStringLiteral("LASTJOBNO")}),
              QStringList{QStringLiteral("LASTJOBNO=N-1042")})
        << "the current settings saved under tag 0";
    // The new site's row is added with its fields null, and the common settings are then loaded
    // from that row as nulls.
    EXPECT_EQ(siteRow(5, {QStringLiteral("LASTJOBNO"), QStringLiteral("LASTUSED")}),
              (QStringList{QStringLiteral("LASTJOBNO=<Null>"), QStringLiteral("LASTUSED=<Null>")}));
    EXPECT_EQ(
        settingsRow({QStringLiteral("LASTJOBNO"), QStringLiteral("LASTSEARCH")}),
        (QStringList{QStringLiteral("LASTJOBNO=<Null>"), QStringLiteral("LASTSEARCH=<Null>")}));
}

TEST_F(JobSiteChoiceTest, OnlyExactNamesakesAreCopied) {
    // Field names are matched exactly. For example, SETTINGS "Case" and DBSETTINGS "CASE" are
    // different fields, and each table has a field the other lacks.
    replaceUserDatabase({{QStringLiteral("A"), DataType::Text, 10},
                         {QStringLiteral("OnlyHere"), DataType::Text, 10},
                         {QStringLiteral("Case"), DataType::Text, 10}},
                        {{QStringLiteral("DBTAG"), DataType::Long},
                         {QStringLiteral("A"), DataType::Text, 10},
                         {QStringLiteral("CASE"), DataType::Text, 10},
                         {QStringLiteral("OnlyThere"), DataType::Text, 10}},
                        {{{QStringLiteral("A"), Value("cur-a")},
                          {QStringLiteral("OnlyHere"), Value("here")},
                          {QStringLiteral("Case"), Value("cur-case")}}},
                        {{{QStringLiteral("DBTAG"), Value(7)},
                          {QStringLiteral("A"), Value("site-a")},
                          {QStringLiteral("CASE"), Value("site-case")},
                          {QStringLiteral("OnlyThere"), Value("there")}}});
    // Tag 3 has no row, so the save adds one. "A" is copied, while "CASE" and "OnlyThere" have no
    // exact namesake and stay null.
    EXPECT_TRUE(shell::vktSaveUserSettings(QStringLiteral("ignored"), 3));
    EXPECT_EQ(
        siteRow(3, {QStringLiteral("A"), QStringLiteral("CASE"), QStringLiteral("OnlyThere")}),
        (QStringList{QStringLiteral("A=cur-a"), QStringLiteral("CASE=<Null>"),
                     QStringLiteral("OnlyThere=<Null>")}));
    // The load copies only "A" from tag 7. "OnlyHere" and "Case" keep their current values, and
    // the site row itself is unchanged.
    EXPECT_TRUE(shell::vktLoadUserSettings(QString(), 7));
    EXPECT_EQ(
        settingsRow({QStringLiteral("A"), QStringLiteral("OnlyHere"), QStringLiteral("Case")}),
        (QStringList{QStringLiteral("A=site-a"), QStringLiteral("OnlyHere=here"),
                     QStringLiteral("Case=cur-case")}));
    EXPECT_EQ(siteRow(7, {QStringLiteral("A")}), QStringList{QStringLiteral("A=site-a")});
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(JobSiteChoiceTest, ALoadThatFailsNamesTheLastFieldAndLeavesSettings) {
    // SETTINGS.A holds 3 characters, but the site's "A" is "far too long" (12 characters), so the
    // load fails. The message names Z, the last DBSETTINGS field, rather than A.
    replaceUserDatabase(
        {{QStringLiteral("A"), DataType::Text, 3}},
        {{QStringLiteral("DBTAG"), DataType::Long},
         {QStringLiteral("A"), DataType::Text, 20},
         {QStringLiteral("Z"), DataType::Text, 20}},
        {{{QStringLiteral("A"), Value("old")}}},
        {{{QStringLiteral("DBTAG"), Value(4)}, {QStringLiteral("A"), Value("far too long")}}});
    boxes.expect(
        QStringLiteral("Could not Load User Settings for Job Site Selected. Field Name: Z"));
    EXPECT_FALSE(shell::vktLoadUserSettings(QString(), 4));
    EXPECT_EQ(boxes.shown().last().title, QStringLiteral("Error"));
    // The failed load leaves "A" with its old value.
    EXPECT_EQ(settingsRow({QStringLiteral("A")}), QStringList{QStringLiteral("A=old")});
}

TEST_F(JobSiteChoiceTest, WithoutASettingsRowTheSaveFailsAndNothingChanges) {
    // Both tables are empty, so the save has no SETTINGS row to copy from.
    replaceUserDatabase(
        {{QStringLiteral("A"), DataType::Text, 10}},
        {{QStringLiteral("DBTAG"), DataType::Long}, {QStringLiteral("A"), DataType::Text, 10}}, {},
        {});
    setJobSites({{QStringLiteral("ONLY"), QStringLiteral("/jobs/only"), 5}});
    open(1);
    boxes.expect(QStringLiteral("Could not Save User Settings for Job Site"));
    choose(0);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->strPathText, QString())
        << "the folder is not handed back with settings that do not belong to it";
    EXPECT_EQ(siteRows(), 0) << "the load was not attempted";
}

TEST_F(JobSiteChoiceTest, NoLineChosenKeepsTheWindowOpen) {
    setJobSites({{QStringLiteral("ONLY"), QStringLiteral("/jobs/only"), 5}});
    open(1);
    // Select with no line chosen reports under the title "Invalid Selection". The window stays
    // open, and Esc then closes it with no folder handed back.
    boxes.expect(QStringLiteral("Invalid Job Site Selected"));
    click(window->cmdSelect);
    EXPECT_EQ(boxes.shown().last().title, QStringLiteral("Invalid Selection"));
    EXPECT_TRUE(window->isVisible());
    press(Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->strPathText, QString());
}

TEST_F(JobSiteChoiceTest, NamesDifferingInCaseOrBlanksTakeTheFirstInIndexOrder) {
    // The two names differ only in case and a trailing blank. The double click on the second line
    // still answers the first job site's folder.
    setJobSites({{QStringLiteral("ALPHA"), QStringLiteral("/first"), 1},
                 {QStringLiteral("alpha "), QStringLiteral("/second"), 2}});
    open(1);
    ASSERT_EQ(window->lstPATHNAME->count(), 2);
    // A double click is a click and then the double click.
    const QPoint second =
        window->lstPATHNAME->visualItemRect(window->lstPATHNAME->item(1)).center();
    QTest::mouseClick(window->lstPATHNAME->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    QTest::mouseDClick(window->lstPATHNAME->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    // Lets the queued events from the double click be handled before the folder is checked.
    settle();
    EXPECT_EQ(window->strPathText, QStringLiteral("/first"));
}

TEST_F(JobSiteChoiceTest, AMissingJobSiteFileLeavesOnlyCancel) {
    // With the job-site file removed, loading reports "Error Displaying Form". Only Cancel remains
    // visible, and neither the list nor Select is shown.
    QFile::remove(jobSitesPath());
    boxes.expect(QStringLiteral("Error Displaying Form"));
    open(1);
    EXPECT_TRUE(window->cmdCancel->isVisible());
    EXPECT_FALSE(window->cmdSelect->isVisible());
    EXPECT_FALSE(window->lstPATHNAME->isVisible());
}

} // namespace
} // namespace shelltest
