// The record-lock list without its window: the reload every tick (first row selected when the
// count changes, the selection derived from its row otherwise), the delete question and what it
// deletes, other programs' locks coming and going, and a network database that goes away.
#include "LockFixture.h"
#include "WindowDriver.h"

#include "access/RecordLockList.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

using accesstest::Lock;
using accesstest::LockFixture;
using accesstest::ScriptedBoxes;
using netaccess::RecordLockList;
using platform::BoxAnswer;

namespace {

// Each test builds a lock fixture, then a RecordLockList over that fixture's folder. ScriptedBoxes
// records every box shown and gives the scripted answers. The list never has a window here, so
// every reload happens only when a test calls tick().
class RecordLockListTest : public ::testing::Test {
protected:
    // A fresh fixture and a fresh list on each call let one test open several times. The path is
    // set before open(), which already fills the list, since tests read rows straight after it.
    void open(int count) {
        fixture = std::make_unique<LockFixture>(count);
        locks = std::make_unique<RecordLockList>();
        locks->strPathText = fixture->folder();
        locks->open();
    }

    // Screen row r as "tag|table|user", trimmed, with "*" in front when highlighted.
    QString row(int r) {
        // A highlighted first lock reads "*1|T01|user1". The end-of-list row reads "||End of
        // List." because its first two captions are blank.
        browse::BrowseList& list = locks->list();
        return (list.isRowHighlighted(r) ? QStringLiteral("*") : QString()) +
               list.caption(r, 0).trimmed() + u'|' + list.caption(r, 1).trimmed() + u'|' +
               list.caption(r, 2).trimmed();
    }
    // The table name of the selected lock, read from the data, "" for none.
    QString selectedTable() {
        // The browse list keeps " " as its empty bookmark, so the value is trimmed before the
        // test. positionOn moves the recordset to the bookmark, so the name comes from the stored
        // lock and not from a screen caption.
        const QString bookmark = locks->list().state().strSelectedBookmark;
        if (bookmark.trimmed().isEmpty())
            return QString();
        locks->list().positionOn(bookmark);
        return locks->list().recordset().fields(QStringLiteral("TABLENAME")).value().toString();
    }
    int selectedRow() { return locks->list().state().intSelectedRow; }
    // Raw codes with no modifiers, as the browse list reads them: 40 Down, 38 Up, 34 PgDn, 35 End,
    // 46 Delete and 68 the letter D.
    void key(int code) { locks->list().DispatchListKey(code, 0); }

    // Members are destroyed in reverse order, so the list goes first, then the fixture, and the
    // boxes outlive both.
    ScriptedBoxes boxes;
    std::unique_ptr<LockFixture> fixture;
    std::unique_ptr<RecordLockList> locks;
};

// With no locks, neither DeleteRecordLock nor the D and Delete keys may ask anything, and a tick
// keeps the "List is Empty." row.
TEST_F(RecordLockListTest, EmptyTableShowsListIsEmptyAndDeleteAsksNothing) {
    open(0);
    EXPECT_EQ(row(0), "*||List is Empty.");
    locks->DeleteRecordLock();
    key(68);
    key(46);
    locks->tick();
    EXPECT_EQ(row(0), "*||List is Empty.");
    // strMode " " is the value under which tick reloads (see
    // TicksWaitWhileTheDeleteQuestionIsOpen).
    EXPECT_EQ(locks->strMode, " ");
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(RecordLockListTest, CellsShowWholeNumbersAndBlankLedTextsWithNullDefaults) {
    // Built by hand rather than with open(), so that locks with a fractional tag and with nulls
    // are stored before the list first fills.
    fixture = std::make_unique<LockFixture>(0);
    fixture->add({Lock{filedb::Value(2.6), "ORDERS", "ann", "1/2/2024", 7, 3}});
    fixture->add({Lock{filedb::Value::null(), "PARTS", filedb::Value::null(), filedb::Value::null(),
                       filedb::Value::null(), filedb::Value::null()}});
    locks = std::make_unique<RecordLockList>();
    locks->strPathText = fixture->folder();
    locks->open();
    browse::BrowseList& list = locks->list();
    const QStringList first{list.caption(0, 0), list.caption(0, 1), list.caption(0, 2),
                            list.caption(0, 3), list.caption(0, 4), list.caption(0, 5)};
    // The tag 2.6 shows as "3". Text columns carry a leading blank; numeric ones do not.
    EXPECT_EQ(first, (QStringList{"3", " ORDERS", " ann", " 1/2/2024", "7", "3"}));
    // A null in a numeric column shows "0"; a null in a text column shows blank.
    EXPECT_EQ(list.caption(1, 0), "0");
    EXPECT_EQ(list.caption(1, 4), "0");
    EXPECT_EQ(list.caption(1, 5), "0");
    EXPECT_TRUE(list.caption(1, 2).trimmed().isEmpty());
    EXPECT_TRUE(list.caption(1, 3).trimmed().isEmpty());
    EXPECT_EQ(row(2), "||End of List.");
}

// open() fills the list without moving the count the reloads compare against. The first tick then
// takes the count to 3 and selects row 0 over the earlier click on row 2.
TEST_F(RecordLockListTest, FirstReloadSelectsTheFirstLockEvenAfterAClick) {
    open(3);
    locks->list().SelectListRow(2);
    ASSERT_EQ(selectedTable(), "T03");
    locks->tick();
    EXPECT_EQ(row(0), "*1|T01|user1");
    EXPECT_EQ(selectedTable(), "T01");
    EXPECT_EQ(locks->lngLockCount, 3);
    // With the count unchanged, a later click stays through the next reload.
    locks->list().SelectListRow(2);
    locks->tick();
    EXPECT_EQ(row(2), "*3|T03|user3");
    EXPECT_EQ(selectedTable(), "T03");
}

// The added lock is listed by table name, so T02A falls between T02 and T03 on row 2. The count
// goes from 3 to 4, so the reload selects row 0 and drops the click on row 2.
TEST_F(RecordLockListTest, AnotherProgramsLockAppearsInIndexOrderAndSelectsTheFirstRow) {
    open(3);
    locks->tick();
    locks->list().SelectListRow(2);
    fixture->add({Lock{9, "T02A", "eve", "now", 1, 1}});
    locks->tick();
    EXPECT_EQ(row(0), "*1|T01|user1");
    EXPECT_EQ(row(2), "9|T02A|eve");
    EXPECT_EQ(row(4), "||End of List.");
    // A lock released elsewhere vanishes the same way.
    fixture->remove(QStringLiteral("T02A"));
    locks->list().SelectListRow(1);
    // The count falls back to 3, which again counts as a change, so the click on row 1 is dropped
    // in favour of T01.
    locks->tick();
    EXPECT_EQ(row(2), "3|T03|user3");
    EXPECT_EQ(selectedTable(), "T01");
}

// With the count unchanged the list returns to its first page, and the selection is whatever now
// stands on the highlighted row, so Delete removes the lock the user sees highlighted.
TEST_F(RecordLockListTest, ReloadAfterMovingAwayKeepsTheRowAndSelectsWhatStandsOnIt) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        int expectedRow;
        QString expectedTable; // "" for the end-of-list row
    };
    // Ten locks and seven visible rows. "End and Down" traced: End shows T10 alone on row 0, and
    // Down moves onto the end-of-list row 1. The reload returns to the first page and keeps row 1,
    // where T02 now stands. Eight Downs go six rows down and then scroll twice, staying on row 6;
    // after the reload T07 stands there.
    const Case cases[] = {
        {"PgDn", {34}, 0, "T01"},
        {"PgDn and Down", {34, 40, 40}, 2, "T03"},
        {"End", {35}, 0, "T01"},
        {"End and Down onto the end-of-list row", {35, 40}, 1, "T02"},
        {"Down past row 6 (scrolled)", {40, 40, 40, 40, 40, 40, 40, 40}, 6, "T07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(10);
        locks->tick();
        for (int k : c.keys)
            key(k);
        locks->tick();
        // The star is removed because row 0 is highlighted only in the cases that end on it.
        EXPECT_EQ(row(0).remove(u'*'), "1|T01|user1");
        EXPECT_EQ(selectedRow(), c.expectedRow);
        EXPECT_TRUE(locks->list().isRowHighlighted(c.expectedRow));
        EXPECT_EQ(selectedTable(), c.expectedTable);
    }
}

// Two Downs from row 0 land on the end-of-list row 2. Its bookmark is blank, so the reload selects
// no lock and the delete has nothing to ask about.
TEST_F(RecordLockListTest, ReloadOfAShortListKeepsTheEndOfListRowSelected) {
    open(2);
    locks->tick();
    key(40);
    key(40);
    ASSERT_EQ(row(2), "*||End of List.");
    locks->tick();
    EXPECT_EQ(row(2), "*||End of List.");
    EXPECT_EQ(selectedTable(), "");
    locks->DeleteRecordLock(); // nothing selected: no question
    EXPECT_EQ(fixture->storedTables().size(), 2);
}

// Down selects T02. After the delete the list is rebuilt at once, without a tick, with row 0
// selected.
TEST_F(RecordLockListTest, DeleteAsksAndRemovesOnlyTheSelectedLock) {
    open(3);
    locks->tick();
    key(40);
    boxes.expect(QStringLiteral("Confirm Delete"), BoxAnswer::Ok);
    locks->DeleteRecordLock();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "OK to Delete this Record Lock?");
    EXPECT_EQ(fixture->storedTables(), (QStringList{"T01", "T03"}));
    EXPECT_EQ(row(0), "*1|T01|user1");
    EXPECT_EQ(row(1), "3|T03|user3");
    EXPECT_EQ(locks->strMode, " ");
}

TEST_F(RecordLockListTest, CancelKeepsTheLockAndTheList) {
    open(3);
    locks->tick();
    key(40);
    boxes.expect(QStringLiteral("Confirm Delete"), BoxAnswer::Cancel);
    locks->DeleteRecordLock();
    EXPECT_EQ(fixture->storedTables(), (QStringList{"T01", "T02", "T03"}));
    EXPECT_EQ(row(1), "*2|T02|user2");
    EXPECT_EQ(locks->strMode, " ");
}

// open() alone has selected the only lock. After the delete, row 0 becomes the end-of-list row,
// and only the tick's reload turns it into "List is Empty.".
TEST_F(RecordLockListTest, DeletingTheOnlyLockShowsEndOfListUntilTheNextReload) {
    open(1);
    boxes.expect(QStringLiteral("Confirm Delete"), BoxAnswer::Ok);
    locks->DeleteRecordLock();
    EXPECT_EQ(row(0), "*||End of List.");
    EXPECT_TRUE(fixture->storedTables().isEmpty());
    locks->tick();
    EXPECT_EQ(row(0), "*||List is Empty.");
}

// T02 is deleted elsewhere after it was selected. Only "Error During Processing" is scripted. The
// two other locks must survive, and the list is rebuilt with T01 selected.
TEST_F(RecordLockListTest, LockGoneBeforeTheDeleteIsReportedAndNoOtherLockIsDeleted) {
    open(3);
    locks->tick();
    key(40);
    fixture->remove(QStringLiteral("T02"));
    boxes.expect(QStringLiteral("Error During Processing"));
    locks->DeleteRecordLock();
    EXPECT_EQ(fixture->storedTables(), (QStringList{"T01", "T03"}));
    EXPECT_EQ(row(0), "*1|T01|user1");
    EXPECT_EQ(row(1), "3|T03|user3");
    EXPECT_EQ(locks->strMode, " ");
}

// While strMode is "D", tick skips its reload, so the lock added behind the list stays hidden
// until the mode is back at " ".
TEST_F(RecordLockListTest, TicksWaitWhileTheDeleteQuestionIsOpen) {
    open(1);
    fixture->add(LockFixture::numbered(2));
    locks->strMode = QStringLiteral("D");
    locks->tick();
    EXPECT_EQ(row(1), "||End of List.");
    locks->strMode = QStringLiteral(" ");
    locks->tick();
    EXPECT_EQ(row(1), "2|T02|user2");
}

// The network database going away: one "Cannot Access" box for the run of failing reloads, an
// empty list that takes no navigation or delete, and the first lock selected when it is back.
TEST_F(RecordLockListTest, LostDatabaseShowsOneBoxAndAnEmptyListUntilItIsBack) {
    // Renaming the database file away stands in for the network share vanishing. Three failing
    // ticks in a row must show a single box, and Down and Delete on the emptied list must show
    // none.
    open(3);
    locks->tick();
    key(40);
    const QString moved = fixture->path() + QStringLiteral(".away");
    ASSERT_TRUE(QFile::rename(fixture->path(), moved));
    boxes.expect(QStringLiteral("Cannot Access"));
    locks->tick();
    locks->tick();
    locks->tick();
    EXPECT_EQ(row(0), "*||List is Empty.");
    EXPECT_EQ(locks->lngLockCount, 0);
    key(40);
    locks->DeleteRecordLock();
    EXPECT_EQ(boxes.shown().size(), 1);

    // Once the file is back, one tick reloads all three locks and selects T01.
    ASSERT_TRUE(QFile::rename(moved, fixture->path()));
    locks->tick();
    EXPECT_EQ(row(0), "*1|T01|user1");
    EXPECT_EQ(locks->lngLockCount, 3);
    // A later loss is reported again.
    ASSERT_TRUE(QFile::rename(fixture->path(), moved));
    boxes.expect(QStringLiteral("Cannot Access"));
    locks->tick();
    EXPECT_EQ(boxes.shown().size(), 2);
    // The file is put back before the fixture is destroyed.
    ASSERT_TRUE(QFile::rename(moved, fixture->path()));
}

// The lock with a blank table name sorts first, onto row 0, ahead of the numbered lock on row 1,
// with the end-of-list row 2 below them.
TEST_F(RecordLockListTest, ClicksSelectOnlyRowsThatHoldALock) {
    fixture = std::make_unique<LockFixture>(0);
    fixture->add({Lock{1, "", "nobody", "t", 1, 1}});
    fixture->add(LockFixture::numbered(2));
    locks = std::make_unique<RecordLockList>();
    locks->strPathText = fixture->folder();
    locks->open();
    locks->tick();
    ASSERT_EQ(row(0), "*1||nobody");
    struct Case {
        const char* name;
        int row;
    };
    // Row 0 is clicked twice: once as the blank-named lock and once as the row already selected.
    // Neither that, nor the end-of-list row, nor cleared row 5, may move the selection away from
    // row 0.
    for (const Case& c : {Case{"a blank table name", 0}, Case{"the selected row", 0},
                          Case{"the end-of-list row", 2}, Case{"a cleared row", 5}}) {
        SCOPED_TRACE(c.name);
        locks->list().SelectListRow(c.row);
        EXPECT_EQ(selectedRow(), 0);
    }
    // A blank-named lock is still reached by the keys.
    locks->list().SelectListRow(1);
    ASSERT_EQ(selectedRow(), 1);
    // Up from row 1 must still land on the blank-named lock on row 0.
    key(38);
    EXPECT_EQ(row(0), "*1||nobody");
}

} // namespace
