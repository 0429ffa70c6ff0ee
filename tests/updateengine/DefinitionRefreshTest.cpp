// The definition refresh driven directly: reference copies recorded under their DATABASES names
// (ALTDBNAME read, DBNAME stored), twelve key fields, a missing copy, Cancel during the second
// database, a network folder apart from the working folder, two refreshes alike, failures at
// each step leaving the definition file's tables as before, and an update of a database that the
// refresh left without reference rows.
#include "EngineFixture.h"

#include "sample/SampleFolder.h"
#include "sample/Schemas.h"
#include "toolkit/TableEmptying.h"
#include "updateengine/DefinitionRefresh.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <csignal>
#include <functional>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using dbupdate::DefinitionRefresh;
using dbupdate::RefreshLabel;
using dbupdate_test::EngineTest;
using filedb::DataType;

// Remembers the labels and lets a test act on a label change or a yield.
class RefreshRecorder : public dbupdate::RefreshHost {
public:
    void showLabel(RefreshLabel which, const QString& text) override {
        labels[static_cast<int>(which)] = text;
        if (which == RefreshLabel::DatabaseName)
            databasesShown << text;
        if (onLabel)
            onLabel(which, text);
    }
    void yieldToEvents() override { ++yields; }
    QString label(RefreshLabel which) const { return labels[static_cast<int>(which)]; }

    QString labels[5];
    QStringList databasesShown;
    int yields = 0;
    std::function<void(RefreshLabel, const QString&)> onLabel;
};

// A reference copy with a lower-case table name, a composite index of twelve keys and a table
// whose index keeps its name's letter case.
sample::DatabaseSpec wideSpec() {
    sample::TableSpec orders{"orders", {}, {}};
    QStringList keys;
    for (int i = 1; i <= 12; ++i) {
        const QString name = QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0'));
        orders.fields.push_back({name, DataType::Text, 10});
        keys << name;
    }
    orders.fields.push_back({"Amount", DataType::Double});
    orders.indexes.push_back({"Wide", keys});
    orders.indexes.push_back({"orders", {"K01"}});
    return {"WIDEREF.MDB", {orders}};
}

class DefinitionRefreshTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        referenceFolder = folder.file("reference");
        networkFolder = folder.file("network");
        QDir().mkpath(referenceFolder);
        QDir().mkpath(networkFolder);
        sample::createNetworkDatabase(networkFolder + "/VKTNET.MDB");
    }

    void createCopy(const QString& fileName, const sample::DatabaseSpec& layout) {
        filedb::Database db = filedb::DbEngine::createDatabase(referenceFolder + "/" + fileName);
        sample::createTables(db, layout);
        db.close();
    }

    // JOBDB from JOBDB.MDB, WIDE from WIDEREF.MDB (ALTDBNAME), XTRA from XTRA.MDB.
    void defineThree() {
        jobSpec = dbupdate_test::referenceSpec();
        wide = wideSpec();
        extra = {"XTRA.MDB", {{"NOTES", {{"NOTE", DataType::Memo}}, {}}}};
        std::vector<sample::DefinedDatabase> databases{
            {"JOBDB", "Job database", referenceFolder, "DBPATHS", "W", false, &jobSpec},
            {"WIDE", "Wide keys", referenceFolder, "DBPATHS", "W", false, nullptr},
            {"XTRA", "Extra", referenceFolder, "DBPATHS", "W", false, nullptr},
        };
        defineDatabases(databases);
        // WIDE's reference copy has a name of its own.
        filedb::Recordset rs = def.openRecordset("DATABASES");
        rs.setIndex("DATABASES");
        rs.seek("=", {filedb::Value("WIDE")});
        rs.edit();
        rs.setCollect("ALTDBNAME", "wideref");
        rs.update();
        rs.close();
        createCopy("Jobdb.mdb", jobSpec);
        createCopy("WIDEREF.MDB", wide);
        createCopy("XTRA.MDB", extra);
    }

    void refresh() {
        DefinitionRefresh run(networkFolder, recorder);
        current = &run;
        run.bolRunning = true;
        run.RefreshDefinitions();
        current = nullptr;
    }

    // Every row of a definition-file table, fields joined, sorted.
    QStringList rows(const QString& table) { return rowsIn(def, table); }
    QStringList rowsOf(const QString& table, const QString& dbName) {
        return rows(table).filter(QRegularExpression("^" + dbName + "\\|"));
    }
    QStringList networkRows(const QString& table) {
        filedb::Workspace ws = testsupport::newWorkspace("wksNETROWS");
        const QStringList result = rowsIn(ws.openDatabase(networkFolder + "/VKTNET.MDB"), table);
        ws.close();
        return result;
    }
    // What writeReferenceDefinition, the fixture's model of a recorded copy, writes for `layout`.
    QStringList expectedRows(const QString& table, const QString& dbName,
                             const sample::DatabaseSpec& layout) {
        const QString path = folder.file("expected-" + dbName + ".mdb");
        filedb::Database db = filedb::DbEngine::createDatabase(path);
        sample::createTables(db, sample::definitionSchema());
        sample::writeReferenceDefinition(db, dbName, layout);
        const QStringList result = rowsIn(db, table);
        db.close();
        QFile::remove(path);
        return result;
    }
    static QStringList rowsIn(filedb::Database db, const QString& table) {
        filedb::Recordset rs = db.openRecordset(table);
        QStringList result;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList values;
            for (int f = 0; f < rs.fieldCount(); ++f)
                values << testsupport::show(rs.fields(f).value());
            result << values.join("|");
        }
        rs.close();
        result.sort();
        return result;
    }

    QString referenceFolder, networkFolder;
    sample::DatabaseSpec jobSpec, wide, extra;
    RefreshRecorder recorder;
    DefinitionRefresh* current = nullptr;
};

TEST_F(DefinitionRefreshTest, RecordsEachCopyUnderItsDatabaseName) {
    defineThree();
    refresh();

    // ALTDBNAME names the file read; DBNAME keys the rows. Names as a refresh records them:
    // NEWDEF upper-cased, NEWINDEXES with the table's own letter case.
    EXPECT_EQ(rowsOf("NEWDEF", "JOBDB"), expectedRows("NEWDEF", "JOBDB", jobSpec));
    EXPECT_EQ(rowsOf("NEWINDEXES", "JOBDB"), expectedRows("NEWINDEXES", "JOBDB", jobSpec));
    EXPECT_EQ(rowsOf("NEWDEF", "WIDE"), expectedRows("NEWDEF", "WIDE", wide));
    EXPECT_EQ(rowsOf("NEWINDEXES", "WIDE"), expectedRows("NEWINDEXES", "WIDE", wide));
    EXPECT_TRUE(rowsOf("NEWDEF", "WIDEREF").isEmpty());
    EXPECT_EQ(rowsOf("NEWDEF", "XTRA").size(), 1);

    // Twelve keys: all in KEYSTRING, the first ten one by one.
    const QStringList wideIndex = rowsOf("NEWINDEXES", "WIDE").filter("|orders|Wide|");
    ASSERT_EQ(wideIndex.size(), 1);
    const QStringList parts = wideIndex[0].split('|');
    EXPECT_EQ(parts[3], "K01K02K03K04K05K06K07K08K09K10K11K12");
    EXPECT_EQ(parts[4], "K01");
    EXPECT_EQ(parts[13], "K10");
    EXPECT_EQ(rowsOf("NEWDEF", "WIDE").filter("|ORDERS|AMOUNT|").size(), 1);

    EXPECT_EQ(recorder.databasesShown, (QStringList{"JOBDB", "WIDE", "XTRA", "Finished"}));
    EXPECT_EQ(recorder.label(RefreshLabel::DatabaseDescription),
              "Database Definitions Have Been Refreshed.");
    EXPECT_EQ(recorder.label(RefreshLabel::Table), " ");
    EXPECT_EQ(recorder.yields, 3) << "one yield per database";

    // The copies hold the network lists.
    EXPECT_EQ(rows("MODULES"), networkRows("MODULES"));
    EXPECT_EQ(rows("USERACCESSITEMS"), networkRows("USERACCESSITEMS"));
}

TEST_F(DefinitionRefreshTest, TwoRefreshesGiveTheSameRows) {
    defineThree();
    refresh();
    const QStringList tables{"NEWDEF", "NEWINDEXES", "MODULES", "USERACCESSITEMS"};
    std::vector<QStringList> first;
    for (const QString& table : tables)
        first.push_back(rows(table));
    refresh();
    for (int t = 0; t < tables.size(); ++t)
        EXPECT_EQ(rows(tables[t]), first[static_cast<std::size_t>(t)]) << tables[t].toStdString();
}

TEST_F(DefinitionRefreshTest, CancelDuringTheSecondDatabaseFinishesIt) {
    defineThree();
    recorder.onLabel = [this](RefreshLabel which, const QString& text) {
        if (which == RefreshLabel::DatabaseName && text == "WIDE")
            current->requestStop(); // the Cancel click, handled while WIDE is recorded
    };
    refresh();
    EXPECT_FALSE(rowsOf("NEWDEF", "JOBDB").isEmpty());
    EXPECT_EQ(rowsOf("NEWDEF", "WIDE"), expectedRows("NEWDEF", "WIDE", wide)) << "finished whole";
    EXPECT_TRUE(rowsOf("NEWDEF", "XTRA").isEmpty());
    EXPECT_EQ(recorder.label(RefreshLabel::DatabaseName), "Process Canceled");
    EXPECT_EQ(recorder.label(RefreshLabel::DatabaseDescription),
              "Database Definitions ARE INCOMPLETE.");
    // The copies are refreshed all the same.
    EXPECT_EQ(rows("USERACCESSITEMS"), networkRows("USERACCESSITEMS"));
}

TEST_F(DefinitionRefreshTest, AMissingCopyIsReportedAndSkipped) {
    defineThree();
    QFile::remove(referenceFolder + "/WIDEREF.MDB");
    boxes.expect("Cannot Locate Target");
    refresh();
    EXPECT_EQ(boxes.shown().last().text,
              "Cannot Locate Target Database: " + referenceFolder + "/WIDEREF.MDB");
    EXPECT_TRUE(rowsOf("NEWDEF", "WIDE").isEmpty());
    EXPECT_FALSE(rowsOf("NEWDEF", "XTRA").isEmpty());
    EXPECT_EQ(recorder.label(RefreshLabel::DatabaseName), "Finished");
}

TEST_F(DefinitionRefreshTest, ANetworkFolderApartChangesOnlyTheWorkingFoldersCopies) {
    defineThree();
    // A network database of its own, whose lists differ from the definition file's copies.
    {
        filedb::Workspace ws = testsupport::newWorkspace("wksNETEDIT");
        filedb::Database db = ws.openDatabase(networkFolder + "/VKTNET.MDB");
        testsupport::addRow(db.openRecordset("MODULES"),
                            {{"MODULEID", "ZZ"}, {"MODULENAME", "Added elsewhere"}});
        ws.close();
    }
    auto fingerprint = [this] {
        QStringList files;
        QDirIterator it(networkFolder, QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            files << QFileInfo(path).fileName() + " " +
                         QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                             .toHex() +
                         " " + QFileInfo(path).lastModified().toString(Qt::ISODateWithMs);
        }
        files.sort();
        return files;
    };
    const QStringList before = fingerprint();
    refresh();
    EXPECT_EQ(fingerprint(), before);
    EXPECT_EQ(rows("MODULES"), networkRows("MODULES"));
    EXPECT_EQ(rows("MODULES").filter("ZZ|Added elsewhere").size(), 1);
}

// Failures struck at each step of the refresh: what each leaves.
struct Strike {
    const char* name;
    int emptying;           // fail the n-th table emptying (0: none)
    bool failInWide;        // a failure once WIDE's fields are written, before its indexes
    bool emptyNetworkItems; // the network access-item list is empty
    QStringList boxes;      // titles, in order
    bool referenceAsBefore; // NEWDEF and NEWINDEXES as before the refresh
    bool copiesAsBefore;    // MODULES and USERACCESSITEMS as before the refresh
};

void PrintTo(const Strike& s, std::ostream* os) {
    *os << s.name;
}

class RefreshFailureTest : public DefinitionRefreshTest,
                           public ::testing::WithParamInterface<Strike> {
protected:
    void TearDown() override {
        toolkit::detail::emptyTableAfterDrop = nullptr;
        DefinitionRefreshTest::TearDown();
    }
};

TEST_P(RefreshFailureTest, LeavesTheTablesWholeOrAsBefore) {
    const Strike& strike = GetParam();
    defineThree();
    if (strike.failInWide) {
        auto database = std::make_shared<QString>();
        recorder.onLabel = [database](RefreshLabel which, const QString& text) {
            if (which == RefreshLabel::DatabaseName)
                *database = text;
            if (which == RefreshLabel::Index && *database == "WIDE")
                throw filedb::DbError(filedb::ErrorCode::InvalidArgument, "struck");
        };
    }
    if (strike.emptyNetworkItems) {
        filedb::Workspace ws = testsupport::newWorkspace("wksNETEDIT");
        filedb::Recordset rs =
            ws.openDatabase(networkFolder + "/VKTNET.MDB").openRecordset("USERACCESSITEMS");
        while (rs.recordCount() > 0) {
            rs.moveFirst();
            rs.deleteRecord();
        }
        ws.close();
    }
    // The copies differ from the network lists before the refresh, so a refill would show.
    {
        filedb::Recordset rs = def.openRecordset("MODULES");
        testsupport::addRow(rs, {{"MODULEID", "OLD"}, {"MODULENAME", "Kept unless refreshed"}});
        rs.close();
    }
    const QStringList newDefBefore = rows("NEWDEF"), newIndexesBefore = rows("NEWINDEXES");
    const QStringList modulesBefore = rows("MODULES"), itemsBefore = rows("USERACCESSITEMS");

    int emptied = 0;
    if (strike.emptying > 0) {
        toolkit::detail::emptyTableAfterDrop = [&] {
            if (++emptied == strike.emptying)
                throw filedb::DbError(filedb::ErrorCode::InvalidArgument, "struck");
        };
    }
    for (const QString& title : strike.boxes)
        boxes.expect(title);
    refresh();

    if (strike.referenceAsBefore) {
        EXPECT_EQ(rows("NEWDEF"), newDefBefore);
        EXPECT_EQ(rows("NEWINDEXES"), newIndexesBefore);
    }
    if (strike.failInWide) {
        // Recorded whole or not at all: JOBDB before the failure stays, nothing of WIDE.
        EXPECT_EQ(rowsOf("NEWDEF", "JOBDB"), expectedRows("NEWDEF", "JOBDB", jobSpec));
        EXPECT_TRUE(rowsOf("NEWDEF", "WIDE").isEmpty());
        EXPECT_TRUE(rowsOf("NEWINDEXES", "WIDE").isEmpty());
        EXPECT_TRUE(rowsOf("NEWDEF", "XTRA").isEmpty());
    }
    if (strike.copiesAsBefore) {
        EXPECT_EQ(rows("MODULES"), modulesBefore);
        EXPECT_EQ(rows("USERACCESSITEMS"), itemsBefore);
    } else {
        EXPECT_EQ(rows("MODULES"), networkRows("MODULES"));
        EXPECT_EQ(rows("USERACCESSITEMS"), networkRows("USERACCESSITEMS"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Strikes, RefreshFailureTest,
    ::testing::Values(
        // Emptying NEWDEF or NEWINDEXES fails: both kept, part 1 skipped, the copies refreshed.
        Strike{"NewDefEmptying", 1, false, false, {"Error"}, true, false},
        Strike{"NewIndexesEmptying", 2, false, false, {"Error"}, true, false},
        // Emptying a copy fails: both copies kept, also MODULES emptied before.
        Strike{"ModulesEmptying", 3, false, false, {"Error", "Cannot Refresh"}, false, true},
        Strike{"ItemsEmptying", 4, false, false, {"Error", "Cannot Refresh"}, false, true},
        // A failure while WIDE is recorded: the refresh ends, no part 2.
        Strike{"FailureInADatabase", 0, true, false, {"Error During Processing"}, false, true},
        // The network list is empty: refused, both copies kept.
        Strike{"EmptyNetworkList", 0, false, true, {"Error During Processing"}, false, true}));

// Another program holds the definition file for writing throughout: nothing can be emptied, and
// every table stays as it was.
TEST_F(DefinitionRefreshTest, ADefinitionFileHeldElsewhereStaysAsItWas) {
    defineThree();
    const QStringList tables{"NEWDEF", "NEWINDEXES", "MODULES", "USERACCESSITEMS"};
    std::vector<QStringList> before;
    for (const QString& table : tables)
        before.push_back(rows(table));
    filedb::Workspace other = testsupport::newWorkspace("wksOTHER");
    filedb::Database held = other.openDatabase(folder.file("VKTDEF.MDB"));
    other.beginTrans();
    boxes.expect("Error").expect("Error").expect("Cannot Refresh");
    refresh();
    other.rollback();
    other.close();
    ASSERT_EQ(boxes.shown().size(), 3);
    EXPECT_TRUE(boxes.shown()[0].text.contains("NEWDEF"));
    EXPECT_TRUE(boxes.shown()[1].text.contains("MODULES"));
    EXPECT_EQ(boxes.shown()[2].text, "Cannot Refresh Network Modules List");
    for (int t = 0; t < tables.size(); ++t)
        EXPECT_EQ(rows(tables[t]), before[static_cast<std::size_t>(t)]) << tables[t].toStdString();
}

// The refresh killed while WIDE is being recorded (its fields written, its indexes not): the
// definition file opens afterwards with JOBDB whole and no row of WIDE.
TEST_F(DefinitionRefreshTest, AKillWhileADatabaseIsRecordedLeavesNoPartOfIt) {
    defineThree();
    engine.reset();
    def.close();
    wksDEF.close();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        RefreshRecorder host;
        QString database;
        host.onLabel = [&database](RefreshLabel which, const QString& text) {
            if (which == RefreshLabel::DatabaseName)
                database = text;
            if (which == RefreshLabel::Index && database == "WIDE")
                ::kill(::getpid(), SIGKILL);
        };
        DefinitionRefresh run(networkFolder, host);
        run.bolRunning = true;
        run.RefreshDefinitions();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "killed mid-database";

    openEngine();
    EXPECT_EQ(rowsOf("NEWDEF", "JOBDB"), expectedRows("NEWDEF", "JOBDB", jobSpec));
    EXPECT_EQ(rowsOf("NEWINDEXES", "JOBDB"), expectedRows("NEWINDEXES", "JOBDB", jobSpec));
    EXPECT_TRUE(rowsOf("NEWDEF", "WIDE").isEmpty());
    EXPECT_TRUE(rowsOf("NEWINDEXES", "WIDE").isEmpty());
}

// A database that the refresh left without reference rows keeps every table, field and index
// at the next update.
TEST_F(DefinitionRefreshTest, AnUpdateLeavesADatabaseWithoutReferenceRowsAlone) {
    defineThree();
    QFile::remove(referenceFolder + "/WIDEREF.MDB");
    boxes.expect("Cannot Locate Target");
    refresh();
    ASSERT_TRUE(rowsOf("NEWDEF", "WIDE").isEmpty());

    const QString target = createTarget(wideSpec(), "WIDE.mdb");
    addRows(target, "orders", {{{"K01", "kept"}, {"Amount", 2.5}}});
    const QStringList before = schema(target);
    update(target, "WIDE");
    EXPECT_EQ(schema(target), before);
    EXPECT_EQ(values(target, "orders", "K01"), QStringList{"kept"});
    EXPECT_TRUE(logRows().filter("Removed").isEmpty());
}

} // namespace
