// The administrator rule decides from UserName and ADMIN alone. Values that another program
// stored in the other fields, or in other users' rows, never stop it; a value of its own two
// fields that is not of the field's type never lets anyone in.
#include "ToolkitTest.h"

#include "OtherProgram.h"
#include "toolkit/AdministratorRule.h"

namespace {

using filedb::DataType;
using toolkit::AdministratorRule;
using namespace toolkittest;

class AdministratorRuleTest : public DatabaseTest {
protected:
    AdministratorRuleTest() {
        createTable(db, "USERLIST",
                    {{"USERTAG", DataType::Long},
                     {"UserName", DataType::Text, 20},
                     {"REMARKS", DataType::Text, 40},
                     {"ADMIN", DataType::Boolean}},
                    {{"USERNAME", {"UserName"}}});
    }
    // Rows as another program stores them, with whatever SQLite takes.
    void store(const char* sql) { testsupport::otherProgramSql(folder.file("TEST.MDB"), sql); }
    AdministratorRule rule(const char* logon) {
        return toolkit::administratorRule(db, QString::fromLatin1(logon));
    }
};

TEST_F(AdministratorRuleTest, TheUsersAndTheirFlagsDecide) {
    EXPECT_EQ(rule("anyone"), AdministratorRule::NoAdministrators) << "an empty list";
    store("INSERT INTO USERLIST (USERTAG, UserName, ADMIN) VALUES (1, 'jmorrow', 0), "
          "(2, 'kpatel', NULL)");
    EXPECT_EQ(rule("anyone"), AdministratorRule::NoAdministrators);
    store("INSERT INTO USERLIST (USERTAG, UserName, ADMIN) VALUES (3, 'admin', -1)");
    EXPECT_EQ(rule("ADMIN"), AdministratorRule::Administrator) << "names ignore letter case";
    EXPECT_EQ(rule("jmorrow"), AdministratorRule::NotAdministrator);
    EXPECT_EQ(rule(""), AdministratorRule::NotAdministrator) << "an empty name is nobody";
}

// Damage the rule does not read, in another user's row: the administrator is let in, the others
// are not, exactly as without it.
TEST_F(AdministratorRuleTest, DamageInFieldsItDoesNotReadNeverDecides) {
    const char* damage[] = {
        "INSERT INTO USERLIST (USERTAG, UserName, REMARKS, ADMIN) VALUES (2, 'jmorrow', "
        "x'00ff10', 0)",
        "INSERT INTO USERLIST (USERTAG, UserName, REMARKS, ADMIN) VALUES (3, 'kpatel', "
        "CAST(x'c328ffa0' AS TEXT), 0)",
        "INSERT INTO USERLIST (USERTAG, UserName, ADMIN) VALUES (1000000000000, 'lchen', 0)",
        "INSERT INTO USERLIST (USERTAG, UserName, ADMIN) VALUES ('four', 'rdubois', 0)",
    };
    store("INSERT INTO USERLIST (USERTAG, UserName, ADMIN) VALUES (1, 'admin', 1)");
    for (const char* sql : damage) {
        SCOPED_TRACE(sql);
        store(sql);
        EXPECT_EQ(rule("admin"), AdministratorRule::Administrator);
        EXPECT_EQ(rule("jmorrow"), AdministratorRule::NotAdministrator);
        EXPECT_EQ(rule("kpatel"), AdministratorRule::NotAdministrator);
    }
}

// Damage in the fields the rule reads: a flag that cannot be read may be True, so it makes the
// list one with administrators but makes nobody one; a name that cannot be read names nobody.
TEST_F(AdministratorRuleTest, DamageInTheFieldsItReadsNeverLetsAnyoneIn) {
    struct Case {
        const char* rows;
        const char* logon;
        AdministratorRule expected;
    };
    const Case cases[] = {
        {"(1, 'jmorrow', 'yes')", "jmorrow", AdministratorRule::NotAdministrator},
        {"(1, 'jmorrow', 'yes')", "kpatel", AdministratorRule::NotAdministrator},
        {"(1, 'jmorrow', 2.5)", "jmorrow", AdministratorRule::NotAdministrator},
        {"(1, 'jmorrow', x'01')", "kpatel", AdministratorRule::NotAdministrator},
        {"(1, x'61646d696e', 1)", "admin", AdministratorRule::NotAdministrator},
        {"(1, CAST(x'61ff' AS TEXT), 1)", "a", AdministratorRule::NotAdministrator},
        {"(1, 'admin', 1), (2, 'jmorrow', 'yes')", "admin", AdministratorRule::Administrator},
        {"(1, 'admin', 1), (2, x'00', 1)", "admin", AdministratorRule::Administrator},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rows) + " as " + c.logon);
        store("DELETE FROM USERLIST");
        store(("INSERT INTO USERLIST (USERTAG, UserName, ADMIN) VALUES " + std::string(c.rows))
                  .c_str());
        EXPECT_EQ(rule(c.logon), c.expected);
    }
}

// A user list that is not there is damage, not a first use: the rule cannot be read, and the
// check of a write refuses whoever asks.
TEST_F(AdministratorRuleTest, WithoutTheTableNobodyMay) {
    db.tableDefs().remove("USERLIST");
    for (const char* logon : {"anyone", "admin", ""}) {
        SCOPED_TRACE(logon);
        try {
            toolkit::checkAdministrator(db, QString::fromLatin1(logon));
            ADD_FAILURE() << "the check let a write through";
        } catch (const filedb::DbError& error) {
            EXPECT_EQ(error.code(), filedb::ErrorCode::TableNotFound);
            EXPECT_TRUE(error.description().contains("USERLIST"));
        }
    }
}

TEST_F(AdministratorRuleTest, TheCheckOfAWriteThrowsForARefusedUser) {
    store("INSERT INTO USERLIST (USERTAG, UserName, ADMIN) VALUES (1, 'admin', 1)");
    EXPECT_NO_THROW(toolkit::checkAdministrator(db, "admin"));
    try {
        toolkit::checkAdministrator(db, "kpatel");
        ADD_FAILURE() << "let in";
    } catch (const toolkit::AccessDenied& denied) {
        EXPECT_EQ(denied.logonName, QStringLiteral("kpatel"));
    }
}

} // namespace
