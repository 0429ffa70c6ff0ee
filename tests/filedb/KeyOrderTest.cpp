// Index order and Seek: text keys compare without regard to letter case, Nulls come first, ties
// keep stored order, partial keys match the leading fields, and index names belong to their
// table.
#include "TableFixture.h"

using namespace filedb;
using namespace filedbtest;

namespace {

// Every test in this fixture starts from a new KEYS.MDB whose NAMES table holds nine rows, with
// SEQ giving each row's one-based stored position, so an expected SEQ list reads directly as a
// record order.
class KeyOrderTest : public FileDbTest {
protected:
    void SetUp() override {
        db = DbEngine::createDatabase(folder.file("KEYS.MDB"));
        // The single index is named NAME, and tests reach it as both "name" and "NAME", so index
        // lookup by name ignores case.
        createTable(db, "NAMES", {{"NAME", DataType::Text, 20}, {"SEQ", DataType::Long}},
                    {{"NAME", {"NAME"}}});
        Recordset rs = db.openRecordset("NAMES");
        // Stored SEQ 1 to 9 hold beta, Null, Alpha, alpha, BETA, Null, gamma, Beta, ALPHA: two
        // runs of three equal keys, one run of two Nulls and a lone gamma, each run spread over
        // the stored order.
        const std::vector<Value> names = {"beta",        Value::null(), "Alpha", "alpha", "BETA",
                                          Value::null(), "gamma",       "Beta",  "ALPHA"};
        for (int i = 0; i < int(names.size()); ++i)
            addRow(rs, {{"NAME", names[i]}, {"SEQ", i + 1}});
    }

    Database db;
};

TEST_F(KeyOrderTest, StoredOrderWithoutIndex) {
    Recordset rs = db.openRecordset("NAMES");
    // With no index set, both directions follow the order the rows were added.
    EXPECT_EQ(walk(rs, "SEQ"), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(walkBack(rs, "SEQ"), QStringList({"9", "8", "7", "6", "5", "4", "3", "2", "1"}));
}

TEST_F(KeyOrderTest, TextKeysOrderWithoutRegardToCaseNullsFirstTiesInStoredOrder) {
    Recordset rs = db.openRecordset("NAMES");
    rs.setIndex("name");
    // Nulls 2 and 6 come first, then the alpha run 3, 4, 9, the beta run 1, 5, 8 and gamma 7;
    // inside each run SEQ rises, which is stored order.
    const QStringList order = {"2", "6", "3", "4", "9", "1", "5", "8", "7"};
    EXPECT_EQ(walk(rs, "SEQ"), order);
    QStringList backwards = order;
    std::reverse(backwards.begin(), backwards.end());
    // The backward walk is the exact reverse, so inside a run of equal keys the later stored
    // record is met first.
    EXPECT_EQ(walkBack(rs, "SEQ"), backwards);
}

TEST_F(KeyOrderTest, SeekOnTextKeysIgnoresCase) {
    // One seek and where it should land: seq is the SEQ found and next is the SEQ one MoveNext
    // later.
    struct Case {
        const char* op;
        const char* key;
        int seq;  // 0: no match
        int next; // the record after it, 0: EOF
    };
    // "=" and ">=" land on the first record of a matching run, and ">" skips the whole run, so ">"
    // alpha gives beta's first, SEQ 1. "<" and "<=" land on the last record of the nearest run, so
    // "<=" b gives the last alpha, SEQ 9, whose next is SEQ 1. "alph" finds nothing because a
    // shorter string does not match as a prefix.
    const Case cases[] = {
        {"=", "alpha", 3, 4}, {"=", "ALPHA", 3, 4},  {"=", "BeTa", 1, 5},   {"=", "delta", 0, 0},
        {"=", "alph", 0, 0},  {">=", "B", 1, 5},     {">=", "alpha", 3, 4}, {">=", "delta", 7, 0},
        {">=", "zulu", 0, 0}, {">", "alpha", 1, 5},  {">", "GAMMA", 0, 0},  {"<=", "beta", 8, 7},
        {"<=", "b", 9, 1},    {"<=", "GAMMA", 7, 0}, {"<", "beta", 9, 1},   {"<", "BETA", 9, 1},
        {"<", "gamma", 8, 7},
    };
    Recordset rs = db.openRecordset("NAMES");
    rs.setIndex("NAME");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + c.key);
        // The same recordset is reused, so each seek runs from the position the previous case
        // left.
        rs.seek(c.op, {c.key});
        EXPECT_EQ(rs.noMatch(), c.seq == 0);
        if (c.seq == 0) {
            // Every no-match case in the table is an "=", ">=" or ">" seek, and each one leaves
            // the recordset at EOF.
            EXPECT_TRUE(rs.eof());
            continue;
        }
        // The ASSERT ends the test here rather than reading SEQ from EOF.
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.collect("SEQ").toLong(), c.seq);
        // A MoveNext after a seek continues in index order, which is what the next column checks.
        rs.moveNext();
        if (c.next == 0)
            EXPECT_TRUE(rs.eof());
        else
            EXPECT_EQ(rs.collect("SEQ").toLong(), c.next);
    }
}

// The compound index NEWDEF sorts on DBNAME, then TNAME, then FNAME, with text compared without
// regard to case.
TEST_F(KeyOrderTest, SeekOnLeadingFieldsOfACompoundKey) {
    createTable(db, "NEWDEF",
                {{"DBNAME", DataType::Text, 20},
                 {"TNAME", DataType::Text, 20},
                 {"FNAME", DataType::Text, 20},
                 {"ORD", DataType::Long}},
                {{"NEWDEF", {"DBNAME", "TNAME", "FNAME"}}});
    // The two VKTNET rows and the vktnet row form one run on DBNAME, so a key of one or two fields
    // can match several rows.
    addRows(db.openRecordset("NEWDEF"),
            {
                {{"DBNAME", "VKTNET"}, {"TNAME", "MODULES"}, {"FNAME", "MODULENAME"}, {"ORD", 1}},
                {{"DBNAME", "VKTNET"}, {"TNAME", "MODULES"}, {"FNAME", "MODULEID"}, {"ORD", 2}},
                {{"DBNAME", "vktnet"}, {"TNAME", "NETTAGS"}, {"FNAME", "USERTAG"}, {"ORD", 3}},
                {{"DBNAME", "VKTUSER"}, {"TNAME", "SETTINGS"}, {"FNAME", "SKEY"}, {"ORD", 4}},
                {{"DBNAME", "VKTDEF"}, {"TNAME", "NEWDEF"}, {"FNAME", "DBNAME"}, {"ORD", 5}},
            });
    struct Case {
        const char* op;
        std::vector<Value> keys;
        int ord; // 0: no match
    };
    // A shorter key compares only the leading fields. "=" vktnet lands on the first VKTNET row in
    // key order, MODULEID, ORD 2. ">" VKTNET passes all three to VKTUSER, ORD 4. "<=" VKTNET lands
    // on the run's last row, NETTAGS, ORD 3. "VKTU" matches nothing, because a field never matches
    // on a prefix.
    const std::vector<Case> cases = {
        {"=", {"vktnet"}, 2},
        {"=", {"VKTNET", "nettags"}, 3},
        {"=", {"VKTNET", "MODULES", "modulename"}, 1},
        {"=", {"VKTNET", "USERLIST"}, 0},
        {"=", {"VKTU"}, 0},
        {">=", {"VKTNET", "N"}, 3},
        {">=", {"VKTNET", "Z"}, 4},
        {">=", {"A"}, 5},
        {">", {"VKTNET"}, 4},
        {">", {"VKTUSER"}, 0},
        {"<", {"VKTNET"}, 5},
        {"<=", {"VKTNET"}, 3},
        {"<=", {"VKTNET", "MODULES"}, 1},
        {"<", {"VKTDEF"}, 0},
    };
    Recordset rs = db.openRecordset("NEWDEF");
    rs.setIndex("NEWDEF");
    // Key order is VKTDEF, VKTNET/MODULES/MODULEID, VKTNET/MODULES/MODULENAME, vktnet/NETTAGS,
    // VKTUSER, which differs from the stored order 1 to 5.
    EXPECT_EQ(walk(rs, "ORD"), QStringList({"5", "2", "1", "3", "4"}));
    for (const Case& c : cases) {
        QStringList keys;
        for (const Value& key : c.keys)
            keys << key.toString();
        SCOPED_TRACE(std::string(c.op) + " " + keys.join(',').toStdString());
        rs.seek(c.op, c.keys);
        EXPECT_EQ(rs.noMatch(), c.ord == 0);
        // A no-match case only checks the flag; the ORD check also needs a current record.
        if (c.ord != 0 && !rs.eof()) {
            EXPECT_EQ(rs.collect("ORD").toLong(), c.ord);
        }
    }
}

// Seek compares each key value as the type of its key field, shown here with text and double keys
// on an Integer key.
TEST_F(KeyOrderTest, SeekKeysTakeTheTypesOfTheKeyFields) {
    createTable(db, "GROUPS", {{"GRP", DataType::Integer}, {"ORD", DataType::Long}},
                {{"GRP", {"GRP"}}});
    addRows(db.openRecordset("GROUPS"), {{{"GRP", 3}, {"ORD", 1}},
                                         {{"GRP", 2}, {"ORD", 2}},
                                         {{"GRP", 10}, {"ORD", 3}},
                                         {{"GRP", 2}, {"ORD", 4}},
                                         {{"GRP", Value::null()}, {"ORD", 5}}});
    Recordset rs = db.openRecordset("GROUPS");
    rs.setIndex("GRP");
    // The Null comes first, then the two 2s in stored order (ORD 2, 4), then 3 (ORD 1) and 10 (ORD
    // 3).
    EXPECT_EQ(walk(rs, "ORD"), QStringList({"5", "2", "4", "1", "3"}));
    // A text key compares as a number: "10" comes after "2".
    rs.seek(">", {"2"});
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.collect("ORD").toLong(), 1);
    rs.seek("=", {"10"});
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.collect("ORD").toLong(), 3);
    // The double 2.0 equals the integer 2 and lands on the first of the two, ORD 2.
    rs.seek("=", {2.0});
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.collect("ORD").toLong(), 2);
}

// Each of these raises an engine error: seeking with no index set, naming an unknown index, using
// the operator "<>", giving more key values than the index has fields, and giving no key values.
TEST_F(KeyOrderTest, BadSeeksAreErrors) {
    Recordset rs = db.openRecordset("NAMES");
    EXPECT_DB_ERROR(rs.seek("=", {"alpha"}), ErrorCode::NoCurrentIndex);
    EXPECT_DB_ERROR(rs.setIndex("NOSUCHINDEX"), ErrorCode::ItemNotFound);
    rs.setIndex("NAME");
    EXPECT_ANY_DB_ERROR(rs.seek("<>", {"alpha"}));
    EXPECT_ANY_DB_ERROR(rs.seek("=", {"alpha", "extra"}));
    EXPECT_ANY_DB_ERROR(rs.seek("=", std::vector<Value>{}));
}

TEST_F(KeyOrderTest, UniqueTextKeyRefusesADuplicateInAnotherCase) {
    // CODE gets an index with its last flag set, and the DuplicateKey errors below show that this
    // index refuses equal keys.
    createTable(db, "CODES", {{"CODE", DataType::Text, 10}}, {{"CODE", {"CODE"}, false, true}});
    Recordset rs = db.openRecordset("CODES");
    addRow(rs, {{"CODE", "abc"}});
    // All three spellings equal "abc" without regard to case, so each one is refused.
    for (const char* duplicate : {"abc", "ABC", "aBc"}) {
        SCOPED_TRACE(duplicate);
        rs.addNew();
        rs.setCollect("CODE", duplicate);
        EXPECT_DB_ERROR(rs.update(), ErrorCode::DuplicateKey);
        // CancelUpdate leaves add mode so the next AddNew starts clean, and the count shows that
        // the refused record was never written.
        rs.cancelUpdate();
        EXPECT_EQ(rs.recordCount(), 1);
    }
    EXPECT_EQ(walk(rs, "CODE"), QStringList({"abc"}));
}

TEST_F(KeyOrderTest, IndexNamedLikeItsTable) {
    createTable(db, "MODULES",
                {{"MODULEID", DataType::Text, 1}, {"MODULENAME", DataType::Text, 30}},
                {{"MODULES", {"MODULEID"}, true, true}});
    addRows(db.openRecordset("MODULES"), {{{"MODULEID", "W"}, {"MODULENAME", "Network"}},
                                          {{"MODULEID", "A"}, {"MODULENAME", "Access"}},
                                          {{"MODULEID", "P"}, {"MODULENAME", "Payroll"}}});
    // The index named MODULES adds no entry to the table list, and tables are listed in creation
    // order.
    EXPECT_EQ(db.tableDefs().names(), QStringList({"NAMES", "MODULES"}));
    const IndexDefs indexes = db.tableDef("MODULES").indexes();
    ASSERT_EQ(indexes.count(), 1);
    EXPECT_EQ(indexes[0].name(), "MODULES");
    EXPECT_TRUE(indexes[0].primary());

    Recordset rs = db.openRecordset("MODULES");
    rs.setIndex("MODULES");
    // Records stored as W, A, P come back as A, P, W in key order.
    EXPECT_EQ(walk(rs, "MODULEID"), QStringList({"A", "P", "W"}));
    // A lower-case key finds the upper-case W because the text index ignores case.
    rs.seek("=", {"w"});
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.collect("MODULENAME").toString(), "Network");
}

// Index names belong to their table: URTTAG names an index on both URTEMPLATES and USERRIGHTS, and
// a table named URTTAG can exist beside both.
TEST_F(KeyOrderTest, OneIndexNameOnTwoTables) {
    createTable(db, "URTEMPLATES", {{"URTTAG", DataType::Long}, {"URTNAME", DataType::Text, 20}},
                {{"URTTAG", {"URTTAG"}}});
    createTable(db, "USERRIGHTS", {{"USERTAG", DataType::Long}, {"URTTAG", DataType::Long}},
                {{"URTTAG", {"URTTAG", "USERTAG"}}, {"USERTAG", {"USERTAG"}}});
    addRows(db.openRecordset("URTEMPLATES"),
            {{{"URTTAG", 2}, {"URTNAME", "Clerk"}}, {{"URTTAG", 1}, {"URTNAME", "Manager"}}});
    addRows(db.openRecordset("USERRIGHTS"), {{{"USERTAG", 7}, {"URTTAG", 2}},
                                             {{"USERTAG", 5}, {"URTTAG", 2}},
                                             {{"USERTAG", 9}, {"URTTAG", 1}}});
    // A table may also take the name an index already has.
    createTable(db, "URTTAG", {{"X", DataType::Long}}, {{"USERTAG", {"X"}}});

    Recordset templates = db.openRecordset("URTEMPLATES");
    templates.setIndex("URTTAG");
    EXPECT_EQ(walk(templates, "URTNAME"), QStringList({"Manager", "Clerk"}));
    Recordset rights = db.openRecordset("USERRIGHTS");
    rights.setIndex("URTTAG");
    // USERRIGHTS rows sort by URTTAG, then USERTAG: (1, 9), (2, 5), (2, 7), so the USERTAG list
    // reads 9, 5, 7.
    EXPECT_EQ(walk(rights, "USERTAG"), QStringList({"9", "5", "7"}));
    // Two key values fill both fields of the URTTAG index on USERRIGHTS and pick the row (2, 7).
    rights.seek("=", {2, 7});
    ASSERT_FALSE(rights.noMatch());
    EXPECT_EQ(rights.collect("USERTAG").toLong(), 7);
    templates.close();
    rights.close();

    // Deleting the index of one table leaves the other's.
    db.tableDef("URTEMPLATES").indexes().remove("URTTAG");
    EXPECT_FALSE(db.tableDef("URTEMPLATES").indexes().contains("URTTAG"));
    EXPECT_TRUE(db.tableDef("USERRIGHTS").indexes().contains("URTTAG"));
    // A recordset opened after the removal no longer finds the index name on URTEMPLATES.
    EXPECT_DB_ERROR(db.openRecordset("URTEMPLATES").setIndex("URTTAG"), ErrorCode::ItemNotFound);
    rights = db.openRecordset("USERRIGHTS");
    rights.setIndex("urttag");
    // The index left on USERRIGHTS still sorts as before and is still found in lower case.
    EXPECT_EQ(walk(rights, "USERTAG"), QStringList({"9", "5", "7"}));
    // The URTTAG table, created after the others, is listed last, and no index name adds a table.
    EXPECT_EQ(db.tableDefs().names(),
              QStringList({"NAMES", "URTEMPLATES", "USERRIGHTS", "URTTAG"}));
}

// Index names within one table are compared without regard to case, so "name" clashes with the
// existing NAME index.
TEST_F(KeyOrderTest, IndexNameUsedTwiceInOneTableIsRefused) {
    TableDef names = db.tableDef("NAMES");
    IndexDef index = names.createIndex("name");
    index.appendField("SEQ");
    EXPECT_DB_ERROR(names.indexes().append(index), ErrorCode::IndexExists);
    EXPECT_EQ(db.tableDef("NAMES").indexes().count(), 1);
    Recordset rs = db.openRecordset("NAMES");
    rs.setIndex("NAME");
    // The original index still leads with the first Null, SEQ 2.
    EXPECT_EQ(walk(rs, "SEQ").first(), "2");
}

} // namespace

// Runs of equal keys of every length from 1 to 12 (in mixed case, and a run of Nulls) end at
// every place of a read-ahead batch, so that each move query starts at every kind of boundary:
// inside a run, at its last record, at the table's ends. Walks in both directions and from a
// seek in the middle must meet every record once, in key order, ties in stored order.
TEST_F(KeyOrderTest, RunsOfEqualKeysEndingAnywhereInAReadAhead) {
    // NAME orders by text alone. GRPNAME orders by GRP first and then NAME, which regroups the
    // runs and splits the Nulls in two.
    createTable(db, "RUNS",
                {{"NAME", DataType::Text, 20}, {"GRP", DataType::Long}, {"SEQ", DataType::Long}},
                {{"NAME", {"NAME"}}, {"GRPNAME", {"GRP", "NAME"}}});
    struct Entry {
        Value name;
        int grp;
        int seq;
    };
    std::vector<Entry> rows;
    int seq = 0;
    // Lengths 1 to 12 give 78 rows. The name is kNN, in lower case at even i and upper case at odd
    // i, so each run mixes cases. GRP is the length modulo 3.
    for (int length = 1; length <= 12; ++length) {
        // Padding to two digits makes "k09" sort before "k10", so text order follows run length.
        const QString name = QStringLiteral("k%1").arg(length, 2, 10, QLatin1Char('0'));
        for (int i = 0; i < length; ++i)
            rows.push_back({i % 2 ? name.toUpper() : name, length % 3, ++seq});
    }
    // Ten Nulls with GRP alternating 0 and 1 bring the table to 88 rows, and under GRPNAME they
    // form two runs of five.
    for (int i = 0; i < 10; ++i)
        rows.push_back({Value::null(), i % 2, ++seq});
    // Stored order differs from key order; ties still go by stored order.
    std::vector<Entry> stored;
    // Taking every seventh row from each start 0 to 6 places each row exactly once, because the
    // starts cover every remainder modulo 7.
    for (size_t step = 0; step < 7; ++step) {
        for (size_t i = step; i < rows.size(); i += 7)
            stored.push_back(rows[i]);
    }
    Recordset writer = db.openRecordset("RUNS");
    for (const Entry& e : stored)
        addRow(writer, {{"NAME", e.name}, {"GRP", e.grp}, {"SEQ", e.seq}});

    // Builds the expected SEQ order from the stored rows, sorted by the rules the earlier tests
    // show for the index.
    const auto keyOrder = [&](bool byGroup) {
        std::vector<Entry> sorted = stored; // stable: ties keep stored order
        std::stable_sort(sorted.begin(), sorted.end(), [&](const Entry& a, const Entry& b) {
            // For GRPNAME the group decides before the name.
            if (byGroup && a.grp != b.grp)
                return a.grp < b.grp;
            // A Null sorts before any text, and two Nulls compare equal, so the stable sort keeps
            // them in stored order.
            if (a.name.isNull() || b.name.isNull())
                return a.name.isNull() && !b.name.isNull();
            // The case-insensitive compare makes "k03" and "K03" equal, so each run keeps its
            // stored order.
            return a.name.toString().compare(b.name.toString(), Qt::CaseInsensitive) < 0;
        });
        QStringList seqs;
        for (const Entry& e : sorted)
            seqs << QString::number(e.seq);
        return seqs;
    };
    for (const char* index : {"NAME", "GRPNAME"}) {
        SCOPED_TRACE(index);
        Recordset rs = db.openRecordset("RUNS");
        rs.setIndex(index);
        const QStringList order = keyOrder(QLatin1String(index) == QLatin1String("GRPNAME"));
        EXPECT_EQ(walk(rs, "SEQ"), order);
        QStringList backwards = order;
        std::reverse(backwards.begin(), backwards.end());
        EXPECT_EQ(walkBack(rs, "SEQ"), backwards);
        // From every record, a few moves each way (the first query from a record seeked to).
        for (int from = 0; from < order.size(); ++from) {
            // Each start is reached by MoveFirst and MoveNext alone.
            rs.moveFirst();
            for (int i = 0; i < from; ++i)
                rs.moveNext();
            // Holds the SEQ of the record reached; checking it against the expected order makes a
            // wrong start fail before the window check.
            const QString bookmark = rs.collect("SEQ").toString();
            ASSERT_EQ(bookmark, order[from]);
            QStringList met;
            // Up to ten records are read. Near the end fewer remain, and mid() shortens the
            // expected list in the same way, so starting at 85 of 88 both lists hold three.
            for (int i = 0; i < 10 && !rs.eof(); ++i, rs.moveNext())
                met << rs.collect("SEQ").toString();
            EXPECT_EQ(met, order.mid(from, 10)) << "forward from " << from;
        }
    }
}
