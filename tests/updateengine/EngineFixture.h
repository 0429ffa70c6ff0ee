// A working folder with a definition file whose reference describes one small database, a
// target database built from a (changed) description, and the engine wired to a recording host.
#pragma once

#include "ScriptedBoxes.h"
#include "TableBuilder.h"
#include "TempWorkFolder.h"
#include "sample/ReferenceDefinition.h"
#include "sample/SchemaSpec.h"
#include "updateengine/DefinitionUpdate.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace dbupdate_test {

// Records what the engine shows and lets a test stop the run at a chosen yield.
class RecordingHost : public dbupdate::RunHost {
public:
    void yieldToEvents() override;
    void showNowProcessing(dbupdate::NowProcessing which, const QString& text) override;
    void scrollLiveLogUp() override;
    void writeLiveLogRow(int row, const dbupdate::LogEntry& entry) override;
    void runEnded() override { ++ended; }
    void showRecordCount(const QString&) override { ++recordCounts; }
    void showRecordNumber(const QString& number) override { recordNumber = number.trimmed(); }

    dbupdate::DefinitionUpdate* engine = nullptr;
    int yields = 0;
    int stopAtYield = -1;             // requestStop at this yield (1-based)
    std::function<void(int)> onYield; // called with the yield number
    QStringList liveLog[8];           // per row: the actions written there, in order
    QStringList liveActions() const;  // the eight rows' current actions
    int scrolls = 0;
    int recordCounts = 0; // passes begun over a filled table
    QString recordNumber; // the record counter as last shown
    int ended = 0;
    QString jobSiteLabel, locationLabel, databaseLabel, tableLabel;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes VKTDEF.MDB with one DATABASES row (DBNAME "JOBDB", PATHCODE "DBPATHS", required)
    // and the reference rows of `reference`, and opens the engine on it.
    void defineReference(const sample::DatabaseSpec& reference);
    void defineDatabases(const std::vector<sample::DefinedDatabase>& databases);
    void openEngine();

    // Creates a target file in the job-site folder from a description.
    QString createTarget(const sample::DatabaseSpec& layout, const QString& name = "JOBDB.mdb");
    void addRows(const QString& path, const QString& table,
                 const std::vector<testsupport::Row>& rows);

    // One update of the target, as the run makes it for a DATABASES row.
    void update(const QString& target, const QString& dbName = "JOBDB");

    // ACTIVITYLOG rows as "TABLENAME|INDEXNAME|FIELDNAME|Action", each part trimmed.
    QStringList logRows();
    QStringList logActions();
    // The values of one field, in stored order, as text ("<Null>" for Null).
    QStringList values(const QString& path, const QString& table, const QString& field);
    // The definition of a database: per table (name order) its fields in order with type, size
    // and zero-length, and its indexes with their keys and flags; names upper-cased.
    QStringList schema(const QString& path);
    // The definition a file built from `layout` has.
    QStringList schemaOf(const sample::DatabaseSpec& layout);

    testsupport::TempWorkFolder folder;
    testsupport::ScriptedBoxes boxes;
    RecordingHost host;
    filedb::Workspace wksDEF;
    filedb::Database def;
    std::unique_ptr<dbupdate::DefinitionUpdate> engine;
    QString siteFolder;
    QString markerFile;
    dbupdate::RunRight right; // who may run: nobody is asked unless a test says
};

// The small reference database of these tests.
sample::DatabaseSpec referenceSpec();

} // namespace dbupdate_test
