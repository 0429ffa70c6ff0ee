// The update as another process, killed with SIGKILL at random points while it changes a field's
// type, cuts another field's size and removes a third on a table of some thousands of rows. After
// every kill both files are sound, each change is there whole with its log row or not at all,
// the table has all its keys with their flags, and no TEMPFIELD is left.
#include "EngineFixture.h"

#include "filedb/FileDb.h"
#include "filedb/NativeConnection.h"
#include "sample/SampleFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <random>

namespace dbupdate_test {
namespace {

using filedb::DataType;
using filedb::Value;

constexpr int kRows = 4000;
constexpr int kKills = 12;

sample::DatabaseSpec tableSpec(DataType vType, int nameSize, bool withOld) {
    sample::TableSpec t{
        "T",
        {{"ID", DataType::Long},
         {"CODE", DataType::Text, 20},
         {"V", vType},
         {"NAME", DataType::Text, nameSize}},
        {{"PK", {"ID"}, true, true}, {"CODE", {"CODE"}, false, true}, {"BYV", {"V", "ID"}}}};
    if (withOld)
        t.fields.push_back({"OLD", DataType::Long});
    return {"JOBDB.MDB", {t}};
}

QString longName(int i) {
    return QString("name %1 and more").arg(i);
}

QString integrity(const filedb::Database& db) {
    filedb::detail::StatementUse q =
        filedb::nativeConnection(db).use(QStringLiteral("PRAGMA integrity_check"));
    return q.step() ? q.text(0) : QString();
}

// A column's stored values in row order, read straight from the file: quicker than moving a
// recordset over every row, and what is stored is what the check is about.
QStringList column(const filedb::Database& db, const QString& field) {
    filedb::detail::StatementUse q = filedb::nativeConnection(db).use(
        QStringLiteral("SELECT \"%1\" FROM T ORDER BY __bm").arg(field));
    QStringList values;
    while (q.step())
        values << q.text(0);
    return values;
}

class KillTest : public EngineTest {
protected:
    // The definition file and the filled target, made once and copied for every run.
    void makePristine() {
        pristine = folder.file("pristine");
        QDir().mkpath(pristine + "/site");
        const sample::DatabaseSpec reference = tableSpec(DataType::Long, 10, false);
        sample::createDefinitionDatabase(
            pristine + "/VKTDEF.MDB",
            {{"JOBDB", "Job", pristine, "DBPATHS", "W", false, &reference}});
        filedb::Database created = filedb::DbEngine::createDatabase(pristine + "/site/JOBDB.mdb");
        sample::createTables(created, tableSpec(DataType::Integer, 30, true));
        created.close();
        filedb::Workspace ws = testsupport::newWorkspace("wksFILL");
        filedb::Database db = ws.openDatabase(pristine + "/site/JOBDB.mdb");
        ws.beginTrans();
        filedb::Recordset rs = db.openRecordset("T");
        for (int i = 0; i < kRows; ++i) {
            testsupport::addRow(rs, {{"ID", i},
                                     {"CODE", QString("C%1").arg(i)},
                                     {"V", Value::integer(static_cast<std::int16_t>(i % 30000))},
                                     {"NAME", longName(i)},
                                     {"OLD", i * 2}});
        }
        rs.close();
        ws.commitTrans();
        ws.close();
    }

    QString copyOfPristine(int run) {
        const QString dir = folder.file(QString("run%1").arg(run));
        QDir().mkpath(dir + "/site");
        QFile::copy(pristine + "/VKTDEF.MDB", dir + "/VKTDEF.MDB");
        QFile::copy(pristine + "/site/JOBDB.mdb", dir + "/site/JOBDB.mdb");
        return dir;
    }

    static QProcess* start(const QString& dir) {
        auto* p = new QProcess;
        p->start(QUORVANE_KILL_HELPER, {dir});
        EXPECT_TRUE(p->waitForStarted(-1));
        return p;
    }

    // Checks one folder after a run or a kill; answers how many of the three changes are done.
    int verify(const QString& dir) {
        filedb::Workspace ws = testsupport::newWorkspace("wksVERIFY");
        filedb::Database target = ws.openDatabase(dir + "/site/JOBDB.mdb");
        filedb::Database def = ws.openDatabase(dir + "/VKTDEF.MDB");
        EXPECT_EQ(integrity(target), "ok");
        EXPECT_EQ(integrity(def), "ok");

        QStringList log;
        for (filedb::Recordset rs = def.openRecordset("ACTIVITYLOG"); !rs.eof(); rs.moveNext()) {
            QStringList parts;
            for (const char* f : {"TABLENAME", "FIELDNAME", "Action"})
                parts << rs.collect(f).toString().trimmed();
            log << parts.join("|");
        }

        filedb::TableDef t = target.tableDef("T");
        EXPECT_FALSE(t.fields().contains("TEMPFIELD"));
        QStringList indexes;
        for (int i = 0; i < t.indexes().count(); ++i) {
            const filedb::IndexDef ix = t.indexes()[i];
            indexes << QString("%1(%2)%3%4")
                           .arg(ix.name(), ix.fieldNames().join(","),
                                ix.primary() ? " primary" : "", ix.unique() ? " unique" : "");
        }
        indexes.sort();
        EXPECT_EQ(indexes, QStringList({"BYV(V,ID)", "CODE(CODE) unique", "PK(ID) primary unique"}))
            << "every key, with its flags, before and after each change";

        QStringList ids, vs, names, olds;
        QStringList expectedV, expectedOld, fullNames, cutNames;
        for (int i = 0; i < kRows; ++i) {
            expectedV << QString::number(i % 30000);
            expectedOld << QString::number(i * 2);
            fullNames << longName(i);
            cutNames << longName(i).left(10);
        }
        const bool typeChanged = t.fields().item("V").type() == DataType::Long;
        const bool sizeChanged = t.fields().item("NAME").size() == 10;
        const bool removed = !t.fields().contains("OLD");
        EXPECT_TRUE(typeChanged || t.fields().item("V").type() == DataType::Integer);
        EXPECT_TRUE(sizeChanged || t.fields().item("NAME").size() == 30);
        EXPECT_EQ(column(target, "V"), expectedV);
        EXPECT_EQ(column(target, "NAME"), sizeChanged ? cutNames : fullNames);
        if (!removed) {
            EXPECT_EQ(column(target, "OLD"), expectedOld);
        }

        EXPECT_EQ(log.contains("T|V|Changed Field Type."), typeChanged)
            << log.join("\n").toStdString();
        EXPECT_EQ(log.contains("T|NAME|Changed Field Size. Some Data may be lost."), sizeChanged)
            << log.join("\n").toStdString();
        EXPECT_EQ(log.contains("T|OLD|Removed Old Field."), removed)
            << log.join("\n").toStdString();
        EXPECT_EQ(log.size(), int(typeChanged) + int(sizeChanged) + int(removed))
            << log.join("\n").toStdString();
        ws.close();
        return int(typeChanged) + int(sizeChanged) + int(removed);
    }

    QString pristine;
};

TEST_F(KillTest, EveryKillLeavesEachChangeWholeWithItsLogRowAndTheKeys) {
    makePristine();

    // An undisturbed run makes all three changes and tells how long a run lasts.
    const QString whole = copyOfPristine(0);
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QProcess> first(start(whole));
    ASSERT_TRUE(first->waitForFinished(-1)); // ctest's time limit is the bound
    const qint64 duration = clock.elapsed();
    ASSERT_EQ(first->exitCode(), 0) << first->readAllStandardError().toStdString();
    EXPECT_EQ(verify(whole), 3);

    std::random_device device;
    const unsigned seed = device();
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", a run lasts " << duration << " ms");
    std::mt19937 random(seed);
    std::uniform_int_distribution<qint64> when(0, duration);
    for (int run = 1; run <= kKills; ++run) {
        const QString dir = copyOfPristine(run);
        const qint64 delay = when(random);
        SCOPED_TRACE(testing::Message() << "killed after " << delay << " ms");
        std::unique_ptr<QProcess> p(start(dir));
        QThread::msleep(static_cast<unsigned long>(delay));
        p->kill(); // SIGKILL
        p->waitForFinished(-1);
        verify(dir);
        if (HasFailure())
            break;
    }
}

} // namespace
} // namespace dbupdate_test
