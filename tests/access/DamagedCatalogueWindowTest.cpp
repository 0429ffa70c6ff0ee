// The modules window over a network database whose catalogue another SQLite tool damaged, one
// case per row: a damage the window's table carries gives the load-failure box with the engine
// error and leaves only Exit; a damage elsewhere leaves the window working. No case crashes and
// none changes a byte of the file.
#include "ModulesFixture.h"
#include "OtherProgram.h"
#include "WindowDriver.h"

#include "access/frmPLKMOD01.h"
#include "platform/MessageBoxScript.h"

#include <QFile>
#include <QPointer>
#include <QPushButton>

using netaccess::frmPLKMOD01;

namespace {

// `what` names the case in output. `sql` is what another SQLite tool runs on the file. `refused`
// says whether the window must refuse to load.
struct Damage {
    const char* what;
    const char* sql;
    bool refused;
};

void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.what;
}

// A subquery for the MODULES table's catalogue id. It is spliced into the SQL below by
// string-literal concatenation.
#define MODULES_ID "(SELECT id FROM MSysQvTables WHERE name = 'MODULES')"
// A subquery for the catalogue id of a MODULES index, spliced the same way.
#define MODULES_INDEX "(SELECT id FROM MSysQvIndexes WHERE table_id = " MODULES_ID ")"

// Every row damages the file once. The rows with `refused` false add a table row ("GHOST" or
// OTHER) that the window's MODULES table does not carry.
const Damage kDamages[] = {
    {"table row missing", "DELETE FROM MSysQvTables WHERE name = 'MODULES'", true},
    {"extra table row", "INSERT INTO MSysQvTables(name) VALUES('GHOST')", false},
    {"table row naming a missing table",
     "UPDATE MSysQvTables SET name = 'NOSUCH' WHERE name = 'MODULES'", true},
    {"field row missing",
     "DELETE FROM MSysQvFields WHERE name = 'MODULENAME' AND table_id = " MODULES_ID, true},
    {"extra field row",
     "INSERT INTO MSysQvFields VALUES(" MODULES_ID ", 'GHOST', 10, 10, 5, 0, 0, 5)", true},
    {"field row naming a missing column",
     "UPDATE MSysQvFields SET name = 'NOSUCHFIELD' WHERE name = 'MODULENAME' AND table_id "
     "= " MODULES_ID,
     true},
    {"field position out of range",
     "UPDATE MSysQvFields SET ordinal = 1e12 WHERE name = 'MODULENAME' AND table_id = " MODULES_ID,
     true},
    {"unknown field type",
     "UPDATE MSysQvFields SET type = 99 WHERE name = 'MODULENAME' AND table_id = " MODULES_ID,
     true},
    {"field type unlike its column",
     "UPDATE MSysQvFields SET type = 4, size = 4 WHERE name = 'MODULENAME' AND table_id "
     "= " MODULES_ID,
     true},
    {"text size out of range",
     "UPDATE MSysQvFields SET size = 0 WHERE name = 'MODULEID' AND table_id = " MODULES_ID, true},
    {"index row missing", "DELETE FROM MSysQvIndexes WHERE table_id = " MODULES_ID, true},
    {"extra index row",
     "INSERT INTO MSysQvIndexes(table_id, name, is_primary, is_unique, ignore_nulls) "
     "VALUES(" MODULES_ID ", 'GHOST', 0, 0, 0)",
     true},
    {"index row naming a missing index",
     "UPDATE MSysQvIndexes SET id = 9999 WHERE table_id = " MODULES_ID, true},
    {"index flags unlike the file",
     "UPDATE MSysQvIndexes SET is_primary = 0, is_unique = 0 WHERE table_id = " MODULES_ID, true},
    {"index field row missing", "DELETE FROM MSysQvIndexFields WHERE index_id = " MODULES_INDEX,
     true},
    {"extra index field row",
     "INSERT INTO MSysQvIndexFields VALUES(" MODULES_INDEX ", 1, 'MODULENAME')", true},
    {"index field naming a missing field",
     "UPDATE MSysQvIndexFields SET field_name = 'NOSUCHFIELD'", true},
    {"index field position wrong",
     "UPDATE MSysQvIndexFields SET position = 3 WHERE index_id = " MODULES_INDEX, true},
    {"column made with plain SQL", "ALTER TABLE MODULES ADD COLUMN EXTRA TEXT", true},
    {"index made with plain SQL", "CREATE INDEX ByName ON MODULES(MODULENAME)", true},
    {"table made with plain SQL", "CREATE TABLE OTHER(X INTEGER)", false},
};

class DamagedCatalogueWindowTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedCatalogueWindowTest, TheWindowReportsTheEngineErrorOrWorks) {
    const Damage& damage = GetParam();
    testsupport::ModulesFixture fixture(3);
    // The damage is applied before the bytes are taken. The final comparison therefore shows that
    // neither the load nor Exit wrote anything.
    testsupport::otherProgramSql(fixture.path(), damage.sql);
    const QByteArray before = testsupport::fileBytes(fixture.path());

    // Any box is answered; what the boxes said is checked below.
    platform::MessageBoxScript boxes([](const QString&) {});
    QPointer<frmPLKMOD01> window = new frmPLKMOD01;
    window->strPathText = fixture.folder();
    window->lngMAINHeight = 9000;
    window->lngMAINWidth = 12000;
    window->load();
    accesstest::showActive(window);
    // Every box shown during load, as "title:text", so a failure message shows them all.
    QStringList texts;
    for (const platform::BoxRequest& box : boxes.shown())
        texts << box.title + u':' + box.text;
    if (damage.refused) {
        // A refused load either never completes or is flagged by loadFailed().
        EXPECT_FALSE(window->bolLoaded && !window->loadFailed());
        EXPECT_TRUE(texts.join(u'\n').contains(QStringLiteral("3049")))
            << texts.join(u'\n').toStdString();
        // With Add hidden, only Exit stays usable.
        EXPECT_FALSE(
            accesstest::control<QPushButton>(window, QStringLiteral("cmdAdd"))->isVisible());
    } else {
        EXPECT_TRUE(texts.isEmpty()) << texts.join(u'\n').toStdString();
        EXPECT_TRUE(window->bolLoaded);
        // A working window shows the fixture's first module in the first row.
        EXPECT_EQ(window->list().caption(0, 0).trimmed(), testsupport::ModulesFixture::code(0));
    }
    accesstest::click(accesstest::control<QPushButton>(window, QStringLiteral("cmdExit")));
    // If Exit already destroyed the window, data() is null and this delete does nothing.
    delete window.data();
    EXPECT_EQ(testsupport::fileBytes(fixture.path()), before);
}

// One test case per row of kDamages.
INSTANTIATE_TEST_SUITE_P(EveryDamage, DamagedCatalogueWindowTest, ::testing::ValuesIn(kDamages));

} // namespace
