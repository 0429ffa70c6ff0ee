/*
 * Supplies the fixture that builds a working folder, writes a definition database, opens the
 * update engine on it with a recording host, creates and fills target databases, and reads back
 * values, log rows and schemas as text that tests can compare. SetUp fixes the site folder and the
 * marker path. defineReference or defineDatabases must run before update, because openEngine is
 * what creates the engine and hands it to the host so that a yield can request a stop. update
 * seeds the engine's run state as a run would and calls UpdateDatabaseDefinition. Each reader
 * opens its own workspace and closes it before returning.
 */
#include "EngineFixture.h"

#include "filedb/FileDb.h"
#include "sample/SampleFolder.h"

#include <QDir>

namespace dbupdate_test {

using filedb::DataType;
using filedb::Value;

// Counts each yield and passes its 1-based number to onYield. It then requests a stop when the
// count equals stopAtYield; the default -1 is never matched because the count starts at 1.
void RecordingHost::yieldToEvents() {
    ++yields;
    if (onYield)
        onYield(yields);
    if (yields == stopAtYield && engine)
        engine->requestStop();
}

// Keeps only the latest text for each of the four labels; a later call for the same label replaces
// the earlier text.
void RecordingHost::showNowProcessing(dbupdate::NowProcessing which, const QString& text) {
    switch (which) {
    case dbupdate::NowProcessing::JobSite:
        jobSiteLabel = text;
        break;
    case dbupdate::NowProcessing::Location:
        locationLabel = text;
        break;
    case dbupdate::NowProcessing::Database:
        databaseLabel = text;
        break;
    case dbupdate::NowProcessing::Table:
        tableLabel = text;
        break;
    }
}

// Shifts rows 1..7 into 0..6, which drops row 0, and empties row 7 so the next written row starts
// blank; after one scroll, for example, the old row 3 is row 2.
void RecordingHost::scrollLiveLogUp() {
    ++scrolls;
    for (int r = 0; r < 7; ++r)
        liveLog[r] = liveLog[r + 1];
    liveLog[7].clear();
}

// Replaces the whole row with a one-element list holding the entry's action, so no other part of
// the LogEntry is kept.
void RecordingHost::writeLiveLogRow(int row, const dbupdate::LogEntry& entry) {
    liveLog[row] = QStringList{entry.action};
}

// Joins each row's actions with no separator, so an empty row gives an empty string and the result
// always has eight entries.
QStringList RecordingHost::liveActions() const {
    QStringList rows;
    for (const QStringList& row : liveLog)
        rows << row.join(QString());
    return rows;
}

// Two tables: ORDERS has a single-field ORDERNO index and a two-field CUSTOMER,ORDERNO index, and
// ITEMS has one index on ITEMNO.
sample::DatabaseSpec referenceSpec() {
    return {"JOBDB.MDB",
            {{"ORDERS",
              {{"ORDERNO", DataType::Long},
               {"CUSTOMER", DataType::Text, 30},
               {"AMOUNT", DataType::Double}},
              {{"ORDERNO", {"ORDERNO"}}, {"CUSTOMER", {"CUSTOMER", "ORDERNO"}}}},
             {"ITEMS",
              {{"ITEMNO", DataType::Long}, {"DESC", DataType::Text, 20}},
              {{"ITEMNO", {"ITEMNO"}}}}}};
}

void EngineTest::SetUp() {
    siteFolder = folder.file("site");
    QDir().mkpath(siteFolder);
    markerFile = folder.file("dev/QUORVANE.DEV");
}

// The engine is destroyed first, while def and wksDEF, which it was built over, are still open.
void EngineTest::TearDown() {
    engine.reset();
    def.close();
    wksDEF.close();
}

void EngineTest::defineReference(const sample::DatabaseSpec& reference) {
    defineDatabases({{"JOBDB", "Job database", siteFolder, "DBPATHS", "W", false, &reference}});
}

void EngineTest::defineDatabases(const std::vector<sample::DefinedDatabase>& databases) {
    sample::createDefinitionDatabase(folder.file("VKTDEF.MDB"), databases);
    openEngine();
}

// Opens the definition file by bare name in its own workspace. It builds the engine with a clock
// that returns the same instant on every call, then sets the host's engine pointer so yields can
// stop the run.
void EngineTest::openEngine() {
    wksDEF = testsupport::newWorkspace("wksDEF");
    def = wksDEF.openDatabase("VKTDEF.MDB");
    dbupdate::RunSettings settings;
    settings.developmentMarkerFile = markerFile;
    settings.localFolder = folder.localUserFolder();
    settings.now = [] { return QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)); };
    settings.right = right;
    engine = std::make_unique<dbupdate::DefinitionUpdate>(def, settings, host);
    host.engine = engine.get();
}

QString EngineTest::createTarget(const sample::DatabaseSpec& layout, const QString& name) {
    const QString path = siteFolder + "/" + name;
    filedb::Database db = filedb::DbEngine::createDatabase(path);
    sample::createTables(db, layout);
    db.close();
    return path;
}

void EngineTest::addRows(const QString& path, const QString& table,
                         const std::vector<testsupport::Row>& rows) {
    filedb::Workspace ws = testsupport::newWorkspace("wksROWS");
    filedb::Database db = ws.openDatabase(path);
    // One transaction: thousands of rows, each its own synchronous commit, take many seconds.
    ws.beginTrans();
    testsupport::addRows(db.openRecordset(table), rows);
    ws.commitTrans();
    ws.close();
}

// Starts from the flags of a run that has gone well so far (running, database ok, update complete,
// no changes yet), so a test can read which flags the engine cleared or set.
void EngineTest::update(const QString& target, const QString& dbName) {
    dbupdate::RunState& s = engine->state();
    s.pathName = "SITE";
    s.dbName = dbName;
    s.strTargetFile = target;
    s.bolRunning = true;
    s.bolDatabaseOk = true;
    s.bolUpdateComplete = true;
    s.bolChangesMade = false;
    engine->UpdateDatabaseDefinition();
}

// Reads ACTIVITYLOG in recordset order; trimming the padded text fields makes a field change with
// no index read exactly as T||V|Changed Field Type.
QStringList EngineTest::logRows() {
    QStringList rows;
    filedb::Recordset rs = def.openRecordset("ACTIVITYLOG");
    for (; !rs.eof(); rs.moveNext()) {
        QStringList parts;
        for (const char* f : {"TABLENAME", "INDEXNAME", "FIELDNAME", "Action"})
            parts << rs.collect(f).toString().trimmed();
        rows << parts.join("|");
    }
    rs.close();
    return rows;
}

QStringList EngineTest::logActions() {
    return testsupport::walk(def.openRecordset("ACTIVITYLOG"), "Action");
}

QStringList EngineTest::values(const QString& path, const QString& table, const QString& field) {
    filedb::Workspace ws = testsupport::newWorkspace("wksVALUES");
    const QStringList result = testsupport::walk(ws.openDatabase(path).openRecordset(table), field);
    ws.close();
    return result;
}

// Sorts the indexes within each table and then the tables themselves, so the result does not
// depend on stored order; fields keep the order the table defines.
QStringList EngineTest::schema(const QString& path) {
    filedb::Workspace ws = testsupport::newWorkspace("wksSCHEMA");
    filedb::Database db = ws.openDatabase(path);
    QStringList tables;
    filedb::TableDefs defs = db.tableDefs();
    for (int t = 0; t < defs.count(); ++t) {
        filedb::TableDef table = defs[t];
        QStringList lines{table.name().toUpper()};
        for (int f = 0; f < table.fields().count(); ++f) {
            const filedb::FieldDef field = table.fields()[f];
            lines << QString("  %1 %2(%3)%4")
                         .arg(field.name().toUpper())
                         .arg(filedb::dataTypeName(field.type()))
                         .arg(field.size())
                         .arg(field.allowZeroLength() ? " zero-length" : "");
        }
        QStringList indexes;
        for (int i = 0; i < table.indexes().count(); ++i) {
            const filedb::IndexDef index = table.indexes()[i];
            indexes << QString("  #%1 (%2)%3%4%5")
                           .arg(index.name().toUpper(), index.fieldNames().join(",").toUpper(),
                                index.primary() ? " primary" : "", index.unique() ? " unique" : "",
                                index.ignoreNulls() ? " ignore-nulls" : "");
        }
        indexes.sort();
        lines << indexes;
        tables << lines.join("\n");
    }
    tables.sort();
    ws.close();
    return tables;
}

// The same file name is reused on each call, so any earlier copy is removed before createDatabase
// builds a fresh file from the layout for comparison.
QStringList EngineTest::schemaOf(const sample::DatabaseSpec& layout) {
    const QString path = folder.file("reference-copy.mdb");
    QFile::remove(path);
    filedb::Database db = filedb::DbEngine::createDatabase(path);
    sample::createTables(db, layout);
    db.close();
    return schema(path);
}

} // namespace dbupdate_test
