// The sample's job sites hold VKTJOB.MDB as an earlier release left it: an update of every job
// site brings each file up to the reference, asks before the values it cannot convert are lost,
// logs every change, and keeps the rows.
#include "EngineFixture.h"

#include "filedb/FileDb.h"
#include "sample/JobRecords.h"
#include "sample/SampleFolder.h"

namespace dbupdate_test {
namespace {

using platform::BoxAnswer;

class SampleJobSitesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sampleFolder = sample::buildWorkingFolder(folder.path(), folder.localUserFolder());
        openEngine();
    }

    // The log rows of one job site and database as "TABLENAME|INDEXNAME|FIELDNAME|Action".
    QStringList logOf(const QString& site, const QString& dbName) {
        QStringList rows;
        filedb::Recordset rs = def.openRecordset("ACTIVITYLOG");
        for (; !rs.eof(); rs.moveNext()) {
            if (rs.collect("PATHNAME").toString().trimmed() != site ||
                rs.collect("DBNAME").toString().trimmed() != dbName)
                continue;
            QStringList parts;
            for (const char* f : {"TABLENAME", "INDEXNAME", "FIELDNAME", "Action"})
                parts << rs.collect(f).toString().trimmed();
            rows << parts.join("|");
        }
        return rows;
    }

    sample::SampleFolder sampleFolder;
};

TEST_F(SampleJobSitesTest, TagAllConvertsEachJobSiteAndLogsEveryChange) {
    const QStringList reference = schemaOf(sample::jobRecordsSchema());
    for (int i = 0; i < static_cast<int>(sampleFolder.jobSites.size()); ++i) {
        const sample::JobSite& site = sampleFolder.jobSites[i];
        engine->tagSlots()[i] = {site.tag, site.name, site.folder};
        ASSERT_NE(schema(sampleFolder.jobSiteDatabases[i]), reference);
        // Two quantities do not fit an Integer: one question, and no more for that field.
        boxes.expect("Data Will Be Lost", BoxAnswer::Yes)
            .expect("Continue Warning?", BoxAnswer::No);
    }

    engine->ProcessTaggedItems();

    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_TRUE(boxes.shown().front().text.startsWith(
        "Unable to Convert Data in Field: QTY located in Table: MATERIALS"));
    EXPECT_EQ(host.jobSiteLabel, "Finished");
    for (int i = 0; i < static_cast<int>(sampleFolder.jobSites.size()); ++i) {
        const QString site = sampleFolder.jobSites[i].name;
        const QString file = sampleFolder.jobSiteDatabases[i];
        SCOPED_TRACE(site.toStdString());
        EXPECT_EQ(schema(file), reference);
        const QStringList log = logOf(site, "VKTJOB");
        for (const char* row :
             {"MATERIALS||MATNAME|Changed Field Size.",
              "MATERIALS||UNIT|Changed Field Size. Some Data may be lost.",
              "MATERIALS||QTY|Changed Field Type. DATA MAY BE LOST",
              "EQUIPMENT|EQUIPNAME||Changed Index Keys.", "DAILYLOG||SAFETYTALK|Added New Field",
              "DAILYLOG||FOREMAN|Removed Old Field.", "INSPECTIONS|||Added New Table.",
              "IMPORTED|||Table: IMPORTED Removed."})
            EXPECT_TRUE(log.contains(row)) << row << "\n" << log.join("\n").toStdString();
        EXPECT_EQ(log.back(), "|||Database Ok. No Changes Made.")
            << "the second pass finds the file at the reference";

        // The rows stay; what does not fit is cut or lost as logged.
        EXPECT_EQ(values(file, "MATERIALS", "MATCODE").size(), 160);
        EXPECT_EQ(values(file, "DAILYLOG", "LOGDATE").size(), 220);
        EXPECT_EQ(values(file, "EQUIPMENT", "EQUIPNO").size(), 40);
        const QStringList quantities = values(file, "MATERIALS", "QTY");
        EXPECT_EQ(quantities.count("0"), 2) << "the two lot numbers";
        EXPECT_TRUE(values(file, "MATERIALS", "UNIT").contains("BUND"));
    }
}

} // namespace
} // namespace dbupdate_test
