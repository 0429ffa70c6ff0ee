// Keyed record helpers: the first record of a key group, membership of the current record, and
// the neighbour to select after a delete. The data layer's seek ignores letter case; the
// helpers' comparisons after it do not.
#include "toolkit/KeyedRecords.h"
#include "ToolkitTest.h"

#include "filedb/DbError.h"

namespace {

using filedb::DataType;
using filedb::Value;
using toolkit::KeyList;
using namespace toolkittest;

// Rows 4 and 5 repeat row 1's code as "ab" and "AB ". A seek that ignores letter case can land on
// them, while the exact comparison after it refuses them. SEQ numbers the rows 1 to 5 for
// bookmarkOf.
class KeyedRecordsTest : public DatabaseTest {
protected:
    KeyedRecordsTest() {
        createTable(db, "ITEMS",
                    {{"MODULEID", DataType::Text, 3},
                     {"UAICODE", DataType::Text, 8},
                     {"SEQ", DataType::Long}},
                    {{"USERACCESSITEMS", {"MODULEID", "UAICODE"}}, {"SEQ", {"SEQ"}}});
        rs = db.openRecordset("ITEMS");
        addRows(rs, {{{"MODULEID", "A"}, {"UAICODE", "AB"}, {"SEQ", 1}},
                     {{"MODULEID", "A"}, {"UAICODE", "CD"}, {"SEQ", 2}},
                     {{"MODULEID", "C"}, {"UAICODE", "EF"}, {"SEQ", 3}},
                     {{"MODULEID", "W"}, {"UAICODE", "ab"}, {"SEQ", 4}},
                     {{"MODULEID", "X"}, {"UAICODE", "AB "}, {"SEQ", 5}}});
        // The fields are taken from rs once and serve as the key fields in every KeyList.
        module = rs.fields("MODULEID");
        code = rs.fields("UAICODE");
        seq = rs.fields("SEQ");
    }

    // The bookmark of the record with this SEQ.
    QString bookmarkOf(int n) {
        // This leaves rs on the SEQ index and on that record, so a test that needs another index
        // must set it after calling here.
        rs.setIndex("SEQ");
        rs.seek("=", {Value(n)});
        EXPECT_FALSE(rs.noMatch()) << n;
        return rs.bookmark();
    }

    filedb::Recordset rs;
    filedb::Field module, code, seq;
};

// A seek that lands on a record of another group, such as "B" landing on C's row, finds nothing.
// An empty Value ends the key list, so "none" is never compared against SEQ.
TEST_F(KeyedRecordsTest, SeekFindsTheFirstRecordOfTheGroupOrNothing) {
    const struct {
        const char* what;
        KeyList keys;
        int expectedSeq; // 0: no record
    } cases[] = {
        {"a group", {{Value("A"), module}}, 1},
        {"two keys", {{Value("A"), module}, {Value("CD"), code}}, 2},
        {"a key after every record", {{Value("Z"), module}}, 0},
        {"a key between two groups", {{Value("B"), module}}, 0},
        {"a second key that does not exist", {{Value("A"), module}, {Value("ZZ"), code}}, 0},
        {"a key in other letter case", {{Value("a"), module}}, 0},
        {"a second key in other letter case", {{Value("W"), module}, {Value("AB"), code}}, 0},
        {"a key without its trailing space", {{Value("X"), module}, {Value("AB"), code}}, 0},
        {"the list ends at a key not given",
         {{Value("C"), module}, {Value(), code}, {Value("none"), seq}},
         3},
    };
    for (const auto& c : cases) {
        const QString found = toolkit::zqSeekBookmark(rs, "USERACCESSITEMS", c.keys);
        if (c.expectedSeq == 0) {
            EXPECT_EQ(found, "") << c.what;
        } else {
            // bookmarkOf runs only after the seek, so its own moves cannot change what was found.
            EXPECT_EQ(found, bookmarkOf(c.expectedSeq)) << c.what;
        }
    }
}

// The refused seek still leaves rs on the USERACCESSITEMS index and on row 1, where it landed,
// rather than off the records.
TEST_F(KeyedRecordsTest, SeekLeavesTheIndexSetAndTheRecordsetWhereItLanded) {
    EXPECT_EQ(toolkit::zqSeekBookmark(rs, "USERACCESSITEMS", {{Value("a"), module}}), "");
    EXPECT_EQ(rs.index(), "USERACCESSITEMS");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.collect("SEQ"), Value::longValue(1)); // landed on "A", refused by the comparison
    const QString found = toolkit::zqSeekBookmark(rs, "SEQ", {{Value(3), seq}});
    EXPECT_EQ(found, rs.bookmark());
    EXPECT_EQ(rs.collect("SEQ"), Value::longValue(3));
}

// An unknown index throws instead of coming back as "".
TEST_F(KeyedRecordsTest, SeekFailuresReachTheCaller) {
    EXPECT_THROW(toolkit::zqSeekBookmark(rs, "NOSUCHINDEX", {{Value("A"), module}}),
                 filedb::DbError);
}

// Each case compares the record its SEQ points at. Numbers compare by value across types, so 2
// matches 2.0, but text never equals a number and a binary key matches nothing.
TEST_F(KeyedRecordsTest, RecordMatchesComparesExactly) {
    const struct {
        const char* what;
        int onSeq;
        KeyList keys;
        bool expected;
    } cases[] = {
        {"no keys, on a record", 1, {}, true},
        {"equal text", 1, {{Value("A"), module}, {Value("AB"), code}}, true},
        {"AB against ab", 4, {{Value("AB"), code}}, false},
        {"AB against AB with a trailing space", 5, {{Value("AB"), code}}, false},
        {"AB with its trailing space", 5, {{Value("AB "), code}}, true},
        {"a number", 2, {{Value(2), seq}}, true},
        {"a number of another type", 2, {{Value(2.0), seq}}, true},
        {"a text against a number", 2, {{Value("2"), seq}}, false},
        {"another group", 3, {{Value("A"), module}}, false},
        {"the list ends at a key not given", 3, {{Value("C"), module}, {Value(), code}}, true},
        {"a binary key cannot be compared", 1, {{Value::binary("A"), module}}, false},
    };
    for (const auto& c : cases) {
        rs.setBookmark(bookmarkOf(c.onSeq));
        EXPECT_EQ(toolkit::zqRecordMatches(rs, c.keys), c.expected) << c.what;
    }
}

// Past the end, before the start, closed or empty, the answer is false, and no message box is
// shown.
TEST_F(KeyedRecordsTest, RecordMatchesIsFalseOffTheRecords) {
    rs.setIndex("SEQ");
    rs.moveLast();
    rs.moveNext();
    EXPECT_FALSE(toolkit::zqRecordMatches(rs));
    rs.moveFirst();
    rs.movePrevious();
    EXPECT_FALSE(toolkit::zqRecordMatches(rs));
    filedb::Recordset closed = db.openRecordset("ITEMS");
    closed.close();
    EXPECT_FALSE(toolkit::zqRecordMatches(closed));

    createTable(db, "EMPTY", {{"F", DataType::Long}});
    filedb::Recordset empty = db.openRecordset("EMPTY");
    EXPECT_FALSE(toolkit::zqRecordMatches(empty));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// The next record of the group is preferred, and the previous one is taken only when there is no
// next. With no keys, the whole index is the group.
TEST_F(KeyedRecordsTest, NeighbourIsTheNextOrThePreviousRecordOfTheGroup) {
    const struct {
        const char* what;
        int selectedSeq;
        KeyList keys;
        int expectedSeq; // 0: " "
    } cases[] = {
        {"the first of a group", 1, {{Value("A"), module}}, 2},
        {"the last of a group with earlier records", 2, {{Value("A"), module}}, 1},
        {"the only record of a group", 3, {{Value("C"), module}}, 0},
        {"the first record without keys", 1, {}, 2},
        {"the last record without keys", 5, {}, 4},
    };
    for (const auto& c : cases) {
        const QString selected = bookmarkOf(c.selectedSeq);
        // bookmarkOf left rs on SEQ, so the index whose order the neighbour follows is set again
        // for each case.
        rs.setIndex("USERACCESSITEMS");
        const QString neighbour = toolkit::zqNeighborBookmark(rs, selected, c.keys);
        if (c.expectedSeq == 0) {
            EXPECT_EQ(neighbour, " ") << c.what;
        } else {
            EXPECT_EQ(neighbour, bookmarkOf(c.expectedSeq)) << c.what;
        }
    }
}

TEST_F(KeyedRecordsTest, NeighbourOfTheOnlyRecordAndOfADeletedOne) {
    createTable(db, "ONE", {{"F", DataType::Long}});
    filedb::Recordset one = db.openRecordset("ONE");
    addRows(one, {{{"F", 1}}});
    one.moveFirst();
    const QString only = one.bookmark();
    EXPECT_EQ(toolkit::zqNeighborBookmark(one, only), " ");
    EXPECT_TRUE(one.bof()); // left on the last position examined

    // A bookmark whose record has been deleted cannot be moved to, and the DbError reaches the
    // caller.
    const QString gone = bookmarkOf(3);
    rs.setBookmark(gone);
    rs.deleteRecord();
    EXPECT_THROW(toolkit::zqNeighborBookmark(rs, gone), filedb::DbError);
}

} // namespace
