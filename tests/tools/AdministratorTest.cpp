// The sample command makes its user an administrator: a new user takes the next tag, a listed
// one is flagged, a blank name changes nothing.
#include "Printers.h"
#include "TempWorkFolder.h"
#include "sample/Administrator.h"
#include "sample/SampleFolder.h"

#include "filedb/FileDb.h"

#include <gtest/gtest.h>

namespace {

class Administrator : public ::testing::Test {
protected:
    // Members initialise before this body runs, so tmp and path already exist when each test's
    // fresh network database is built at path.
    Administrator() { sample::createNetworkDatabase(path); }

    struct User {
        bool found = false;
        int tag = 0;
        bool admin = false;
    };
    // Finds the user through the USERNAME index with an exact seek; a missing name gives a default
    // User: found false, tag 0, admin false.
    User user(const QString& name) {
        filedb::Workspace ws = filedb::DbEngine::createWorkspace("wksTEST", "admin", "");
        filedb::Recordset rs = ws.openDatabase(path).openRecordset("USERLIST");
        rs.setIndex("USERNAME");
        rs.seek("=", {name});
        if (rs.noMatch())
            return {};
        return {true, rs.fields("USERTAG").value().toLong(), rs.fields("ADMIN").value().toBool()};
    }
    // Reads USERTAG from the NETTAGS record the recordset opens on, the tag the next new user is
    // expected to take.
    int nextUserTag() {
        filedb::Workspace ws = filedb::DbEngine::createWorkspace("wksTEST", "admin", "");
        filedb::Recordset rs = ws.openDatabase(path).openRecordset("NETTAGS");
        return rs.fields("USERTAG").value().toLong();
    }
    long userCount() {
        filedb::Workspace ws = filedb::DbEngine::createWorkspace("wksTEST", "admin", "");
        return ws.openDatabase(path).openRecordset("USERLIST").recordCount();
    }

    testsupport::TempWorkFolder tmp;
    QString path = tmp.file("VKTNET.MDB");
};

TEST_F(Administrator, ANewUserTakesTheNextTagAndTheCounterMovesOn) {
    const int next = nextUserTag();
    const long users = userCount();
    // The name goes in padded and in mixed case, and the lookup below uses "newperson", so the
    // test expects it stored in a form that this trimmed spelling finds.
    sample::makeAdministrator(path, "  NewPerson ");
    const User added = user("newperson");
    ASSERT_TRUE(added.found);
    EXPECT_EQ(added.tag, next);
    EXPECT_TRUE(added.admin);
    // The counter moves by exactly one: with 5 before the call, the new user holds 5 and NETTAGS
    // then holds 6.
    EXPECT_EQ(nextUserTag(), next + 1);
    EXPECT_EQ(userCount(), users + 1);
}

TEST_F(Administrator, AListedUserIsFlaggedWithoutANewRow) {
    // Establishes that the sample's kpatel starts without the flag, so the true reading afterwards
    // comes from the call.
    ASSERT_FALSE(user("kpatel").admin);
    const int next = nextUserTag();
    const long users = userCount();
    sample::makeAdministrator(path, "KPatel");
    EXPECT_TRUE(user("kpatel").admin);
    EXPECT_EQ(nextUserTag(), next);
    EXPECT_EQ(userCount(), users);
}

TEST_F(Administrator, ABlankNameChangesNothing) {
    const long users = userCount();
    // Only the row count is checked for a blank name.
    sample::makeAdministrator(path, "   ");
    EXPECT_EQ(userCount(), users);
}

} // namespace
