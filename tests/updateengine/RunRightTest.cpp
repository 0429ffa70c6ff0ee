// The update run holds the administrator rule of the network database's user list: Begin asks it
// as the list stands then, and the writes of each target ask it again, so a user whom another
// program demotes while the run goes on changes nothing more, in any database, the log included.
#include "EngineFixture.h"

#include "OtherProgram.h"
#include "filedb/FileDb.h"

#include <QDir>

namespace dbupdate_test {
namespace {

using filedb::DataType;

const QString kDenied = QStringLiteral("Access Denied.\nThe User kpatel is denied access to this "
                                       "process.  For permission to access this process contact "
                                       "your network administrator.");

// A user list as the network database holds it; the reference may give it one field more.
sample::DatabaseSpec userListSpec(bool extraField) {
    std::vector<sample::FieldSpec> fields{{"USERTAG", DataType::Long},
                                          {"UserName", DataType::Text, 20},
                                          {"ADMIN", DataType::Boolean}};
    if (extraField)
        fields.push_back({"EXTRA", DataType::Text, 10});
    return {"NETDB.MDB", {{"USERLIST", fields, {{"USERNAME", {"UserName"}}}}}};
}

// The job database without its ITEMS table: the reference adds it.
sample::DatabaseSpec jobWithoutItems() {
    sample::DatabaseSpec layout = referenceSpec();
    layout.tables.pop_back();
    return layout;
}

class RunRightTest : public EngineTest {
protected:
    // `networkIsTarget`: the network database is the second DATABASES row's target, else a job
    // database is, and the network database lies apart. The first row's database needs no change,
    // so the run yields once before the second target's first change.
    void prepare(bool networkIsTarget) {
        const sample::DatabaseSpec reference = referenceSpec();
        networkReference = userListSpec(true);
        createTarget(reference, "FIRST.mdb");
        if (networkIsTarget) {
            network = createTarget(userListSpec(false), "NETDB.mdb");
            target = network;
        } else {
            QDir().mkpath(folder.file("network"));
            network = folder.file("network/NETDB.mdb");
            filedb::Database db = filedb::DbEngine::createDatabase(network);
            sample::createTables(db, userListSpec(false));
            db.close();
            target = createTarget(jobWithoutItems(), "JOBDB.mdb");
        }
        testsupport::otherProgramSql(network, "INSERT INTO USERLIST (USERTAG, UserName, ADMIN) "
                                              "VALUES (1, 'admin', 0), (2, 'kpatel', 1)");
        right = dbupdate::RunRight(network, [] { return QStringLiteral("kpatel"); });
        defineDatabases({{"FIRST", "Needs nothing", siteFolder, "DBPATHS", "W", false, &reference},
                         networkIsTarget
                             ? sample::DefinedDatabase{"NETDB", "Network", siteFolder, "DBPATHS",
                                                       "W", false, &networkReference}
                             : sample::DefinedDatabase{"JOBDB", "Job", siteFolder, "DBPATHS", "W",
                                                       false, &reference}});
        engine->tagSlots()[0] = {1, "SITE", siteFolder};
    }
    // Another program makes admin the administrator in kpatel's place.
    void demoteKpatel() {
        testsupport::otherProgramSql(network, "UPDATE USERLIST SET ADMIN = (UserName = 'admin')");
    }
    // The log's rows as "DBNAME|Action".
    QStringList logByDatabase() {
        QStringList rows;
        filedb::Recordset rs = def.openRecordset("ACTIVITYLOG");
        for (; !rs.eof(); rs.moveNext())
            rows << rs.collect("DBNAME").toString().trimmed() + "|" +
                        rs.collect("Action").toString().trimmed();
        rs.close();
        return rows;
    }

    sample::DatabaseSpec networkReference;
    QString network, target;
};

// The rule changes between Begin and the second target's first change: that change is rolled
// back and the run ends as stopped, with the one box; the target is byte for byte as it was and
// the log holds nothing of it. The same run without the change updates the target, so the run
// did reach it.
struct DuringRun {
    bool networkIsTarget;
    bool demoted;
};

void PrintTo(const DuringRun& c, std::ostream* os) {
    *os << (c.networkIsTarget ? "network target" : "job target")
        << (c.demoted ? ", demoted" : ", still administrator");
}

class RuleDuringTheRun : public RunRightTest, public ::testing::WithParamInterface<DuringRun> {};

TEST_P(RuleDuringTheRun, ADemotionStopsTheRunBeforeTheNextTargetsFirstChange) {
    const DuringRun c = GetParam();
    prepare(c.networkIsTarget);
    QByteArray before = testsupport::fileBytes(target);
    host.onYield = [&](int yield) {
        if (yield == 1 && c.demoted) {
            demoteKpatel();
            before = testsupport::fileBytes(target); // the network target holds the list
        }
    };
    if (c.demoted)
        boxes.expect(kDenied);

    engine->ProcessTaggedItems();

    boxes.verify();
    if (c.demoted) {
        EXPECT_EQ(testsupport::fileBytes(target), before);
        EXPECT_EQ(logByDatabase(), QStringList{"FIRST|Database Ok. No Changes Made."});
        EXPECT_FALSE(engine->state().bolRunning);
        EXPECT_EQ(host.jobSiteLabel, "STOPPED");
        EXPECT_EQ(host.ended, 0) << "a refused run shows no log as its own";
    } else {
        EXPECT_EQ(schema(target), schemaOf(c.networkIsTarget ? networkReference : referenceSpec()));
        EXPECT_EQ(host.jobSiteLabel, "Finished");
        EXPECT_EQ(host.ended, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, RuleDuringTheRun,
                         ::testing::Values(DuringRun{true, true}, DuringRun{true, false},
                                           DuringRun{false, true}, DuringRun{false, false}));

// Begin asks the rule before anything is emptied or written: a user demoted while the window
// stood open, or a network database whose user list is gone, leaves every file as it was. The
// missing list names itself in the box.
struct AtBegin {
    const char* what;
    std::function<void(const QString& network)> otherProgram;
    const char* box;
};

void PrintTo(const AtBegin& c, std::ostream* os) {
    *os << c.what;
}

class RuleAtBegin : public RunRightTest, public ::testing::WithParamInterface<AtBegin> {};

TEST_P(RuleAtBegin, ARefusedBeginWritesNothingAnywhere) {
    const AtBegin& c = GetParam();
    prepare(true);
    c.otherProgram(network);
    const QByteArray definitionBefore = testsupport::fileBytes(folder.file("VKTDEF.MDB"));
    const QByteArray networkBefore = testsupport::fileBytes(network);
    boxes.expect(c.box);

    engine->ProcessTaggedItems();

    boxes.verify();
    EXPECT_TRUE(boxes.last().text.contains(c.box == QStringLiteral("Error During Processing")
                                               ? QStringLiteral("USERLIST")
                                               : QStringLiteral("kpatel")))
        << boxes.last().text.toStdString();
    EXPECT_EQ(testsupport::fileBytes(network), networkBefore);
    EXPECT_EQ(testsupport::fileBytes(folder.file("VKTDEF.MDB")), definitionBefore);
    EXPECT_EQ(host.jobSiteLabel, "STOPPED");
    EXPECT_EQ(host.ended, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RuleAtBegin,
    ::testing::Values(AtBegin{"demoted",
                              [](const QString& network) {
                                  testsupport::otherProgramSql(
                                      network, "UPDATE USERLIST SET ADMIN = (UserName = 'admin')");
                              },
                              "Access Denied"},
                      AtBegin{"first use, then admin made administrator",
                              [](const QString& network) {
                                  testsupport::otherProgramSql(network,
                                                               "UPDATE USERLIST SET ADMIN = 0");
                                  testsupport::otherProgramSql(
                                      network,
                                      "UPDATE USERLIST SET ADMIN = 1 WHERE UserName = 'admin'");
                              },
                              "Access Denied"},
                      AtBegin{"user list removed",
                              [](const QString& network) {
                                  filedb::Workspace ws = testsupport::newWorkspace("wksDAMAGE");
                                  filedb::Database db = ws.openDatabase(network);
                                  db.tableDefs().remove("USERLIST");
                                  db.close();
                                  ws.close();
                              },
                              "Error During Processing"}));

} // namespace
} // namespace dbupdate_test
