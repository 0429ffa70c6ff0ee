// A text field narrowed to every size over texts in scripts whose characters are several code
// points, around characters outside the BMP: both forms of the change keep every whole character
// that fits and nothing else (never half a surrogate pair, never a base without its marks), and
// the data layer's size check takes what they kept.
#include "EngineFixture.h"
#include "OtherProgram.h"
#include "ScriptSamples.h"

#include "filedb/FileDb.h"

namespace dbupdate_test {
namespace {

using filedb::DataType;
using filedb::Value;

sample::DatabaseSpec layout(int size) {
    return {"JOBDB.MDB",
            {{"T",
              {{"ID", DataType::Long}, {"V", DataType::Text, size}, {"W", DataType::Single}},
              {{"ID", {"ID"}}}}}};
}

int longestText() {
    int longest = 0;
    for (const testsupport::ScriptText& t : testsupport::scriptTexts())
        longest = std::max(longest, testsupport::codePoints(t));
    return longest;
}

class ScriptCutTest : public EngineTest, public ::testing::WithParamInterface<int> {};

TEST_P(ScriptCutTest, BothFormsKeepEveryWholeCharacterThatFits) {
    const int size = GetParam();
    defineReference(layout(size));
    const std::vector<testsupport::ScriptText> texts = testsupport::scriptTexts();
    QStringList expected;
    std::vector<testsupport::Row> rows;
    int id = 1;
    for (const testsupport::ScriptText& t : texts) {
        rows.push_back({{"ID", id++}, {"V", Value(t.text())}});
        expected << testsupport::expectedCut(t, size);
    }
    for (const bool recordByRecord : {true, false}) {
        SCOPED_TRACE(recordByRecord ? "record by record" : "set-based");
        const QString path =
            createTarget(layout(255), recordByRecord ? "JOBDB-R.mdb" : "JOBDB-S.mdb");
        addRows(path, "T", rows);
        // A value no Single holds, in a field the change does not touch.
        testsupport::otherProgramSql(path, "UPDATE T SET W = 1e39");
        engine->setRecordByRecord(recordByRecord);
        update(path);
        ASSERT_TRUE(engine->state().bolUpdateComplete) << logRows().join('\n').toStdString();

        filedb::Workspace ws = testsupport::newWorkspace("wksCHECK");
        filedb::Recordset rs = ws.openDatabase(path).openRecordset("T", QStringList{"V"});
        for (int row = 0; !rs.eof(); rs.moveNext(), ++row) {
            SCOPED_TRACE(texts[row].what.toStdString());
            const QString kept = rs.collect("V").toString();
            EXPECT_EQ(kept, expected[row]);
            // The size check counts as the cut did: what was kept is written back as it is.
            rs.edit();
            rs.setCollect("V", Value(kept));
            EXPECT_NO_THROW(rs.update());
        }
        ws.close();
    }
}

INSTANTIATE_TEST_SUITE_P(EverySize, ScriptCutTest, ::testing::Range(1, longestText() + 1));

} // namespace
} // namespace dbupdate_test
