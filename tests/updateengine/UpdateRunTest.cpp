// Whole update runs: the sample working folder already at the reference, a changed folder
// brought back to it, the guards on each DATABASES row, the live log, and a stop request.
#include "EngineFixture.h"

#include "filedb/FileDb.h"
#include "sample/SampleFolder.h"
#include "sample/Schemas.h"

#include <QDir>
#include <QFile>

namespace dbupdate_test {
namespace {

using filedb::DataType;
using platform::BoxAnswer;

// Runs the engine against the sample working folder, with each job site's own database file
// deleted before the engine is opened.
class SampleRunTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sampleFolder = sample::buildWorkingFolder(folder.path(), folder.localUserFolder());
        // These runs are about the shared databases; the job sites' own database, which this
        // program does not require, is left out (SampleJobSitesTest updates it).
        for (const QString& file : sampleFolder.jobSiteDatabases)
            ASSERT_TRUE(QFile::remove(file));
        openEngine();
    }

    // Puts sample job site number site into tag slot slot, copying its tag number, name and
    // folder.
    void tag(int slot, int site) {
        const sample::JobSite& s = sampleFolder.jobSites[site];
        engine->tagSlots()[slot] = {s.tag, s.name, s.folder};
    }

    // Reads ACTIVITYLOG in recordset order and gives each row as trimmed path name, database name
    // and action joined by bars, e.g. NORTH YARD|VKTNET|Database Ok. No Changes Made.
    QStringList logByDatabase() {
        QStringList rows;
        filedb::Recordset rs = def.openRecordset("ACTIVITYLOG");
        for (; !rs.eof(); rs.moveNext())
            rows << rs.collect("PATHNAME").toString().trimmed() + "|" +
                        rs.collect("DBNAME").toString().trimmed() + "|" +
                        rs.collect("Action").toString().trimmed();
        return rows;
    }

    QString networkFile() const { return sampleFolder.networkFolder + "/VKTNET.MDB"; }

    sample::SampleFolder sampleFolder;
};

// Two sites are tagged in slots 0 and 3 with the slots between them free; both are processed, in
// slot order.
TEST_F(SampleRunTest, FolderAtTheReferenceFindsNothingToChange) {
    tag(0, 0);
    tag(3, 1);
    const QStringList networkBefore = schema(networkFile());

    engine->ProcessTaggedItems();

    EXPECT_EQ(logByDatabase(), QStringList({"NORTH YARD|VKTNET|Database Ok. No Changes Made.",
                                            "NORTH YARD|VKTUSER|Database Ok. No Changes Made.",
                                            "NORTH YARD|VKTNET|Database Ok. No Changes Made.",
                                            "RIVERSIDE|VKTNET|Database Ok. No Changes Made.",
                                            "RIVERSIDE|VKTNET|Database Ok. No Changes Made."}))
        << "the local database once per run, the network database twice per job site";
    // Each log row carries exactly this date and time text.
    filedb::Recordset rs = def.openRecordset("ACTIVITYLOG");
    for (; !rs.eof(); rs.moveNext()) {
        EXPECT_EQ(rs.collect("FDATE").toString(), "03/05/2026");
        EXPECT_EQ(rs.collect("PTIME").toString(), "2:07:09 PM");
    }
    // No definition in the network file was touched.
    EXPECT_EQ(schema(networkFile()), networkBefore);
    EXPECT_EQ(host.jobSiteLabel, "Finished");
    EXPECT_EQ(host.locationLabel, "Database Definitions Have Been Updated.");
    EXPECT_EQ(host.ended, 1);
    EXPECT_TRUE(engine->state().bolRunning) << "a finished run leaves it set";
}

// The network file is changed four ways before the run: an index dropped, a field added, a field
// moved and a table removed; the run must undo all four and keep USERLIST's rows.
TEST_F(SampleRunTest, ChangedDatabaseIsBroughtBackToTheReferenceWithItsRows) {
    const QStringList reference = schemaOf(sample::networkSchema());
    const QStringList usersBefore = values(networkFile(), "USERLIST", "UserName");
    {
        filedb::Workspace ws = testsupport::newWorkspace("wksCHANGE");
        filedb::Database net = ws.openDatabase(networkFile());
        net.tableDef("USERLIST").indexes().remove("USERNAME");
        filedb::TableDef users = net.tableDef("USERLIST");
        users.fields().append(users.createField("OBSOLETE", DataType::Long));
        users.fields().item("USERTAG").setOrdinalPosition(9);
        net.tableDefs().remove("NETSETTINGS");
        ws.close();
    }
    // The changes must have reached the file before the run starts, or the later equality would
    // prove nothing.
    ASSERT_NE(schema(networkFile()), reference);
    tag(0, 0);

    engine->ProcessTaggedItems();

    EXPECT_EQ(schema(networkFile()), reference);
    EXPECT_EQ(values(networkFile(), "USERLIST", "UserName"), usersBefore);
    const QStringList log = logByDatabase();
    // Each change is logged under the database it was made in; a later pass over the same database
    // logs that it found nothing left.
    EXPECT_TRUE(log.contains("NORTH YARD|VKTNET|Added New Table."));
    EXPECT_TRUE(log.contains("NORTH YARD|VKTNET|Removed Old Field."));
    EXPECT_TRUE(log.contains("NORTH YARD|VKTNET|Database Ok. No Changes Made."))
        << "the second pass finds the database at the reference";

    // A second run logs only that nothing was changed.
    engine->ProcessTaggedItems();
    // Each run starts by emptying the log, so only this run's three rows remain, all for the one
    // tagged site.
    EXPECT_EQ(logByDatabase(), QStringList({"NORTH YARD|VKTNET|Database Ok. No Changes Made.",
                                            "NORTH YARD|VKTUSER|Database Ok. No Changes Made.",
                                            "NORTH YARD|VKTNET|Database Ok. No Changes Made."}));
}

// The reference sizes of MODULES.MODULENAME and USERACCESSITEMS.DESC are raised to 60 in NEWDEF,
// so the run must widen two fields in tables with primary and unique keys.
TEST_F(SampleRunTest, SizeChangesOnTheNetworkTablesKeepTheirKeys) {
    {
        filedb::Recordset rs = def.openRecordset("NEWDEF");
        for (; !rs.eof(); rs.moveNext()) {
            const QString table = rs.collect("TNAME").toString().trimmed();
            const QString field = rs.collect("FNAME").toString().trimmed();
            if ((table == "MODULES" && field == "MODULENAME") ||
                (table == "USERACCESSITEMS" && field == "DESC")) {
                rs.edit();
                rs.setCollect("FSIZE", filedb::Value::integer(60));
                rs.update();
            }
        }
    }
    const QStringList modulesBefore = values(networkFile(), "MODULES", "MODULEID");
    tag(0, 0);

    engine->ProcessTaggedItems();

    // One size change per widened field and no index action, since neither key had to be dropped
    // or built again.
    EXPECT_TRUE(logByDatabase().filter("Changed Field Size.").size() == 2)
        << logByDatabase().join("\n").toStdString();
    EXPECT_TRUE(logByDatabase().filter("Index").isEmpty()) << "no key left its table";
    EXPECT_EQ(values(networkFile(), "MODULES", "MODULEID"), modulesBefore);
    filedb::Workspace ws = testsupport::newWorkspace("wksCHECK");
    filedb::Database net = ws.openDatabase(networkFile());
    EXPECT_EQ(net.tableDef("MODULES").fields().item("MODULENAME").size(), 60);
    EXPECT_TRUE(net.tableDef("MODULES").indexes().item("MODULES").primary());
    EXPECT_TRUE(net.tableDef("USERACCESSITEMS").indexes().item("UAITAG").primary());
    EXPECT_TRUE(net.tableDef("USERACCESSITEMS").indexes().item("UAITAG").unique());

    // A duplicate of the first record's key is refused on both tables, showing the keys still
    // enforce uniqueness after the change; each add is cancelled before the workspace closes.
    filedb::Recordset modules = net.openRecordset("MODULES");
    const QString existing = modules.collect("MODULEID").toString();
    modules.addNew();
    modules.setCollect("MODULEID", existing);
    EXPECT_THROW(modules.update(), filedb::DbError) << "a duplicate module code is refused";
    modules.cancelUpdate();
    filedb::Recordset items = net.openRecordset("USERACCESSITEMS");
    const filedb::Value tag = items.collect("UAITAG");
    items.addNew();
    items.setCollect("UAITAG", tag);
    EXPECT_THROW(items.update(), filedb::DbError) << "a duplicate access-item tag is refused";
    items.cancelUpdate();
    ws.close();
}

// After a run that fills the log, an emptied slot 0 leaves nothing tagged; the next run still
// empties the log and finishes.
TEST_F(SampleRunTest, NothingTaggedEmptiesTheLogAndProcessesNothing) {
    tag(0, 0);
    engine->ProcessTaggedItems();
    ASSERT_FALSE(logByDatabase().isEmpty());
    engine->tagSlots()[0] = {};

    engine->ProcessTaggedItems();

    EXPECT_TRUE(logByDatabase().isEmpty());
    EXPECT_EQ(host.jobSiteLabel, "Finished");
}

// A stop asked for while VKTNET, the first database, is processed lets it finish and log its row;
// VKTUSER and the second site are never reached.
TEST_F(SampleRunTest, StopRequestEndsTheRunAfterTheCurrentDatabase) {
    tag(0, 0);
    tag(1, 1);
    host.onYield = [&](int) {
        if (host.databaseLabel == "VKTNET")
            engine->requestStop();
    };

    engine->ProcessTaggedItems();

    EXPECT_EQ(logByDatabase(), QStringList({"NORTH YARD|VKTNET|Database Ok. No Changes Made."}));
    EXPECT_EQ(host.jobSiteLabel, "STOPPED");
    // The location label warns the update is incomplete, and the host sees the run end once.
    EXPECT_EQ(host.locationLabel, "WARNING: DATABASE DEFINITION UPDATE INCOMPLETE.");
    EXPECT_EQ(host.ended, 1);
}

// The marker file at markerFile makes every database of both sites log that it cannot be
// processed; VKTUSER's text names one database, the others two.
TEST_F(SampleRunTest, DevelopmentMachineRefusesLocalAndPathDatabases) {
    QDir().mkpath(QFileInfo(markerFile).path());
    QFile marker(markerFile);
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    tag(0, 0);
    tag(1, 1);

    engine->ProcessTaggedItems();

    EXPECT_EQ(logByDatabase(),
              QStringList({"NORTH YARD|VKTNET|Cannot Process. Development Databases.",
                           "NORTH YARD|VKTUSER|Cannot Process. Development Database.",
                           "NORTH YARD|VKTNET|Cannot Process. Development Databases.",
                           "RIVERSIDE|VKTNET|Cannot Process. Development Databases.",
                           "RIVERSIDE|VKTNET|Cannot Process. Development Databases."}));
}

// Another workspace adds a row to ACTIVITYLOG inside an open transaction, so the run cannot empty
// the log; two boxes are expected, titled Error and ERROR.
TEST_F(SampleRunTest, ActivityLogThatCannotBeEmptiedStopsBeforeAnyJobSite) {
    tag(0, 0);
    filedb::Workspace other = testsupport::newWorkspace("wksOTHER");
    filedb::Database held = other.openDatabase(folder.file("VKTDEF.MDB"));
    other.beginTrans();
    testsupport::addRow(held.openRecordset("ACTIVITYLOG"), {{"Action", "held"}});
    boxes.expect("Error").expect("ERROR");

    engine->ProcessTaggedItems();

    EXPECT_EQ(boxes.last().text, "Cannot Empty Activity Log.");
    // Rolling back drops the held row, so the log ends empty: no job site wrote to it.
    other.rollback();
    other.close();
    EXPECT_TRUE(logByDatabase().isEmpty());
    EXPECT_EQ(host.ended, 1);
}

// Rows of DATABASES that name no usable target, each with its log row (or none).
class GuardRunTest : public EngineTest {};

// Each DATABASES row differs from MISSING in one respect: NOTMINE in its fifth value, SPARE in its
// flag, BADCODE in its path table, VKTOBW in name and path table, ../JOBDB in a name with a folder
// part.
TEST_F(GuardRunTest, RowsWithoutATargetAreLoggedUnlessOptional) {
    static const sample::DatabaseSpec reference = referenceSpec();
    // The copy sits in the folder root, where only the ../JOBDB name could reach it.
    QFile::copy(createTarget(reference), folder.file("JOBDB.mdb")); // reachable only by "../"
    {
        // OBWPATH holds a table of that name with no rows.
        filedb::Database obw = filedb::DbEngine::createDatabase(folder.file("OBWPATH.mdb"));
        testsupport::createTable(obw, "OBWPATH", {{"Path", DataType::Text, 255}});
        obw.close();
    }
    defineDatabases({{"MISSING", "", "", "DBPATHS", "W", false, &reference},
                     {"NOTMINE", "", "", "DBPATHS", "GK", false, &reference},
                     {"SPARE", "", "", "DBPATHS", "W", true, &reference},
                     {"BADCODE", "", "", "NOWHERE", "W", false, &reference},
                     {"VKTOBW", "", "", "OBWPATH", "W", false, &reference},
                     {"../JOBDB", "", "", "DBPATHS", "W", false, &reference}});
    engine->tagSlots()[0] = {7, "SITE", siteFolder};

    engine->ProcessTaggedItems();

    EXPECT_EQ(logActions(), QStringList({"Cannot Find Database.", "Cannot Find Database.",
                                         "OBWPATH Database is Empty.", "Cannot Find Database.",
                                         "Cannot Find Database.", "Cannot Find Database.",
                                         "Cannot Find Database."}))
        << "VKTOBW once per run; a name with a folder in it names no target";
}

// A file named QUORVANE.DEV in the job site's folder marks it a development folder, and both
// updates of the target log that they cannot process it.
TEST_F(GuardRunTest, JobSiteHoldingTheMarkerNameIsADevelopmentFolder) {
    defineReference(referenceSpec());
    createTarget(referenceSpec());
    QFile marker(siteFolder + "/QUORVANE.DEV");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    engine->tagSlots()[0] = {7, "SITE", siteFolder};

    engine->ProcessTaggedItems();

    EXPECT_EQ(logActions(), QStringList({"Cannot Process. Development Databases.",
                                         "Cannot Process. Development Databases."}));
}

TEST_F(GuardRunTest, FailedFieldChangeIsLoggedAsAnIncompleteUpdateNotAsOk) {
    sample::DatabaseSpec reference = referenceSpec();
    // The reference turns CUSTOMER into a Long, while the only row holds a text the change fails
    // on.
    reference.tables[0].fields[1] = {"CUSTOMER", DataType::Long};
    defineReference(reference);
    const QString path = createTarget(referenceSpec());
    addRows(path, "ORDERS", {{{"ORDERNO", 1}, {"CUSTOMER", "9999999999"}}});
    // One error box per update of the target; both log rows read as incomplete, and the row's text
    // is left as stored.
    boxes.expect("Error During Processing").expect("Error During Processing");
    engine->tagSlots()[0] = {7, "SITE", siteFolder};

    engine->ProcessTaggedItems();

    EXPECT_EQ(logRows(), QStringList({"ERROR|ERROR|ERROR|DATABASE DEFINITION UPDATE INCOMPLETE.",
                                      "ERROR|ERROR|ERROR|DATABASE DEFINITION UPDATE INCOMPLETE."}));
    EXPECT_EQ(values(path, "ORDERS", "CUSTOMER"), QStringList({"9999999999"}));
}

// The run reads a database's reference once per update and keeps it for the next update of the
// same name only while no other program has written the definition file.
TEST_F(GuardRunTest, AReferenceChangedByAnotherProgramDuringTheRunIsReadByTheNextUpdate) {
    // The first yield that can open the definition file sets ITEMS.DESC to 40 in NEWDEF; a refused
    // open throws DbError, which is swallowed so a later yield tries again.
    defineReference(referenceSpec());
    const QString path = createTarget(referenceSpec());
    engine->tagSlots()[0] = {7, "SITE", siteFolder};
    bool changed = false;
    host.onYield = [&](int) {
        if (changed)
            return;
        // Refused while the update holds the file for its capture: the change lands between the
        // two passes.
        try {
            // Opens the definition file by its name in a separate workspace, as another program
            // would.
            filedb::Workspace ws = testsupport::newWorkspace("wksOTHER");
            filedb::Database other = ws.openDatabase(def.name());
            filedb::Recordset rs = other.openRecordset("NEWDEF");
            for (; !rs.eof(); rs.moveNext()) {
                if (rs.collect("TNAME").toString().trimmed() == "ITEMS" &&
                    rs.collect("FNAME").toString().trimmed() == "DESC") {
                    rs.edit();
                    rs.setCollect("FSIZE", 40);
                    rs.update();
                }
            }
            // Set only once the edit went through, so later yields do nothing.
            changed = true;
        } catch (const filedb::DbError&) {
        }
    };

    engine->ProcessTaggedItems();

    ASSERT_TRUE(changed);
    // The first update logs no change against the old reference; the second reads the edited one
    // and widens DESC.
    EXPECT_EQ(logRows(),
              QStringList({"|||Database Ok. No Changes Made.", "ITEMS||DESC|Changed Field Size."}));
    sample::DatabaseSpec wider = referenceSpec();
    // tables[1].fields[1] is ITEMS.DESC in the reference layout.
    wider.tables[1].fields[1].size = 40;
    EXPECT_EQ(schema(path), schemaOf(wider));
}

// Five missing databases, each logged twice in the run, give ten rows; the live view keeps eight,
// so it scrolled twice, 10 - 8 = 2, and shows only the missing-database text.
TEST_F(GuardRunTest, LiveLogKeepsTheNewestEightRowsAtTheBottom) {
    static const sample::DatabaseSpec reference = referenceSpec();
    std::vector<sample::DefinedDatabase> missing;
    for (int i = 0; i < 5; ++i)
        missing.push_back({QString("GONE%1").arg(i), "", "", "DBPATHS", "W", false, &reference});
    defineDatabases(missing);
    engine->tagSlots()[0] = {7, "SITE", siteFolder};

    engine->ProcessTaggedItems();

    EXPECT_EQ(logActions().size(), 10);
    EXPECT_EQ(host.scrolls, 2);
    for (const QString& row : host.liveActions())
        EXPECT_EQ(row, "Cannot Find Database.");
}

} // namespace
} // namespace dbupdate_test
