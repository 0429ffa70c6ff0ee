// The definition update and the refresh hold the administrator rule at Begin, as the user list
// stands then. kpatel opens the window while the rule lets him in (at first use, or while he is
// the administrator); another program then makes admin the administrator in his place. Begin
// shows the access-denied box and changes nothing: the network database stays byte for byte as
// it was, also under a reference that lists no user list at all, which an allowed run would take
// away. The same run for an administrator does change the network database.
#include "dbupdate/frmDBUDDU.h"
#include "dbupdate/frmDBURefresh.h"
#include "updateengine/RunSettings.h"

#include "OtherProgram.h"
#include "ScriptedBoxes.h"
#include "TableBuilder.h"
#include "TempWorkFolder.h"
#include "WidgetDriver.h"
#include "filedb/FileDb.h"
#include "platform/LogonName.h"
#include "sample/SampleFolder.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <memory>

#include <gtest/gtest.h>

namespace {

using dbupdate::frmDBUDDU;
using dbupdate::NowProcessing;

const QString kDenied = QStringLiteral("Access Denied.\nThe User kpatel is denied access to this "
                                       "process.  For permission to access this process contact "
                                       "your network administrator.");

// How the reference of the network database differs from the file.
enum class Reference {
    AddsAUserListField, // an allowed run adds USERLIST.EXTRA
    ListsNoUserList,    // an allowed run removes USERLIST
};

struct RuleCase {
    const char* what;
    bool kpatelAdministratorAtOpen; // else the first use: nobody is
    Reference reference;
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.what;
}

class RunRightWindows : public ::testing::Test {
protected:
    void SetUp() override {
        sampleFolder = sample::buildWorkingFolder(folder.path(), folder.localUserFolder());
        for (const QString& file : sampleFolder.jobSiteDatabases)
            ASSERT_TRUE(QFile::remove(file));
        network = sampleFolder.networkFolder + "/VKTNET.MDB";
    }

    void sql(const QString& path, const QString& statement) {
        testsupport::otherProgramSql(path, statement.toUtf8().constData());
    }
    void setRuleAtOpen(bool kpatelAdministrator) {
        sql(network, kpatelAdministrator ? "UPDATE USERLIST SET ADMIN = (UserName = 'kpatel')"
                                         : "UPDATE USERLIST SET ADMIN = 0");
    }
    // Another program makes admin the administrator, and kpatel none.
    void makeAdminTheAdministrator() {
        sql(network, "UPDATE USERLIST SET ADMIN = (UserName = 'admin')");
    }
    void useReference(Reference reference) {
        const QString definition = folder.file("VKTDEF.MDB");
        if (reference == Reference::AddsAUserListField) {
            sql(definition,
                QStringLiteral("INSERT INTO NEWDEF (DBNAME, TNAME, FNAME, FSIZE, FTYPE, "
                               "OPOS) VALUES ('VKTNET', 'USERLIST', 'EXTRA', 10, %1, "
                               "20)")
                    .arg(static_cast<int>(filedb::DataType::Text)));
        } else {
            sql(definition, "DELETE FROM NEWDEF WHERE DBNAME = 'VKTNET' AND TNAME = 'USERLIST'");
            sql(definition,
                "DELETE FROM NEWINDEXES WHERE DBNAME = 'VKTNET' AND TNAME = 'USERLIST'");
        }
    }
    std::unique_ptr<frmDBUDDU> openUpdateWindow() {
        auto window = std::make_unique<frmDBUDDU>();
        window->strModuleID = "W";
        window->strPathText = sampleFolder.networkFolder;
        window->ensureLoaded();
        window->show();
        return window;
    }
    bool networkHasTable(const QString& table, const QString& field = {}) {
        filedb::Workspace ws = testsupport::newWorkspace("wksLOOK");
        filedb::Database db = ws.openDatabase(network);
        bool found = false;
        filedb::TableDefs tables = db.tableDefs();
        for (int t = 0; t < tables.count(); ++t) {
            filedb::TableDef def = tables[t];
            if (def.name().compare(table, Qt::CaseInsensitive) != 0)
                continue;
            found = field.isEmpty();
            for (int f = 0; f < def.fields().count() && !found; ++f)
                found = def.fields()[f].name().compare(field, Qt::CaseInsensitive) == 0;
        }
        ws.close();
        return found;
    }

    testsupport::TempWorkFolder folder;
    testsupport::ScriptedBoxes boxes;
    sample::SampleFolder sampleFolder;
    QString network;
    const platform::LogonNameOverride logon{QStringLiteral("kpatel")};
};

class UpdateBeginRefused : public RunRightWindows,
                           public ::testing::WithParamInterface<RuleCase> {};

TEST_P(UpdateBeginRefused, TheNetworkDatabaseStaysAsItWas) {
    const RuleCase& c = GetParam();
    setRuleAtOpen(c.kpatelAdministratorAtOpen);
    useReference(c.reference);
    std::unique_ptr<frmDBUDDU> window = openUpdateWindow();
    makeAdminTheAdministrator();
    const QByteArray before = testsupport::fileBytes(network);

    window->TagAll();
    boxes.expect(kDenied);
    testsupport::click(window->beginButton());

    boxes.verify();
    EXPECT_EQ(testsupport::fileBytes(network), before);
    EXPECT_EQ(window->nowProcessingText(NowProcessing::JobSite), "STOPPED");
    EXPECT_FALSE(window->runInProgress());
    EXPECT_FALSE(window->beginButton()->isVisible()) << "one run per opening";
    EXPECT_TRUE(window->exitButton()->isVisible());
    testsupport::click(window->exitButton());
}

INSTANTIATE_TEST_SUITE_P(
    RuleChanges, UpdateBeginRefused,
    ::testing::Values(
        RuleCase{"first use, then admin made administrator; a new field", false,
                 Reference::AddsAUserListField},
        RuleCase{"kpatel demoted for admin; a new field", true, Reference::AddsAUserListField},
        RuleCase{"first use, then admin made administrator; no user list", false,
                 Reference::ListsNoUserList},
        RuleCase{"kpatel demoted for admin; no user list", true, Reference::ListsNoUserList}));

// The control: for the administrator the same run does what the reference says.
TEST_F(RunRightWindows, TheAdministratorsRunChangesTheNetworkDatabase) {
    setRuleAtOpen(true);
    useReference(Reference::AddsAUserListField);
    std::unique_ptr<frmDBUDDU> window = openUpdateWindow();
    window->TagAll();
    testsupport::click(window->beginButton());
    EXPECT_EQ(window->nowProcessingText(NowProcessing::JobSite), "Finished");
    EXPECT_TRUE(networkHasTable("USERLIST", "EXTRA"));
    testsupport::click(window->exitButton());
}

// The refresh writes only the definition file, from the network lists among others: refused at
// Begin, it writes nothing there either.
TEST_F(RunRightWindows, TheRefreshRefusedAtBeginLeavesTheDefinitionFileAsItWas) {
    for (const bool kpatelAtOpen : {false, true}) {
        SCOPED_TRACE(kpatelAtOpen ? "kpatel demoted" : "first use ended");
        setRuleAtOpen(kpatelAtOpen);
        dbupdate::frmDBURefresh refresh;
        refresh.strPathText = sampleFolder.networkFolder;
        refresh.show();
        makeAdminTheAdministrator();
        const QByteArray before = testsupport::fileBytes(folder.file("VKTDEF.MDB"));
        boxes.expect(kDenied);
        testsupport::click(refresh.cmdCancel);
        boxes.verify();
        EXPECT_EQ(testsupport::fileBytes(folder.file("VKTDEF.MDB")), before);
        EXPECT_TRUE(refresh.cmdExit->isVisible());
        testsupport::click(refresh.cmdExit);
    }
}

} // namespace
