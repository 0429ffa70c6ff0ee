// The positions of a table recordset: where it opens, how moves stop at both ends, where Next and
// Previous go after a Delete, which record is current after AddNew or Edit and Update, and what a
// pending edit buffer does.
#include "TableFixture.h"

#include <QFile>
#include <functional>

using namespace filedb;
using namespace filedbtest;

namespace {

// Each test starts with EMPTY and LETTERS, both indexed on NAME. LETTERS gets c, a, d, b in that
// stored order, with every NOTE left Null.
class RecordsetPositionTest : public FileDbTest {
protected:
    void SetUp() override {
        db = DbEngine::createDatabase(folder.file("POS.MDB"));
        createTable(db, "EMPTY", {{"NAME", DataType::Text, 10}}, {{"NAME", {"NAME"}}});
        createTable(db, "LETTERS", {{"NAME", DataType::Text, 10}, {"NOTE", DataType::Text, 10}},
                    {{"NAME", {"NAME"}}});
        Recordset rs = db.openRecordset("LETTERS");
        // The stored order c, a, d, b differs from the index order a, b, c, d, so each expected
        // list shows which order a walk used.
        for (const char* name : {"c", "a", "d", "b"})
            addRow(rs, {{"NAME", name}});
    }

    // Starts again from a new file with the four letters.
    void reset() {
        // The database is closed and its file removed before SetUp runs again, because
        // createDatabase refuses an existing file.
        db.close();
        QFile::remove(folder.file("POS.MDB"));
        SetUp();
    }

    // Opens LETTERS and moves to `name` without using Seek.
    Recordset openOn(const QString& name, const QString& index = QString()) {
        Recordset rs = db.openRecordset("LETTERS");
        if (!index.isEmpty())
            rs.setIndex(index);
        // Walks from the first record in the chosen order and returns positioned on the first
        // record whose NAME matches. With no match it records a failure and returns at EOF.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            if (rs.collect("NAME").toString() == name)
                return rs;
        }
        ADD_FAILURE() << "no record " << name.toStdString();
        return rs;
    }

    Database db;
};

TEST_F(RecordsetPositionTest, EmptyTableOpensAtBofAndEofWithNoCurrentRecord) {
    Recordset rs = db.openRecordset("EMPTY");
    EXPECT_TRUE(rs.bof());
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.recordCount(), 0);
    // Each of these eight operations needs a current record, so each fails with NoCurrentRecord
    // and leaves the recordset at both BOF and EOF.
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"MoveFirst", [&] { rs.moveFirst(); }},
        {"MoveLast", [&] { rs.moveLast(); }},
        {"MoveNext", [&] { rs.moveNext(); }},
        {"MovePrevious", [&] { rs.movePrevious(); }},
        {"Bookmark", [&] { (void)rs.bookmark(); }},
        {"Value", [&] { (void)rs.collect("NAME"); }},
        {"Edit", [&] { rs.edit(); }},
        {"Delete", [&] { rs.deleteRecord(); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        EXPECT_DB_ERROR(operation(), ErrorCode::NoCurrentRecord);
        EXPECT_TRUE(rs.bof());
        EXPECT_TRUE(rs.eof());
    }
}

TEST_F(RecordsetPositionTest, OpensOnTheFirstRecordInStoredOrder) {
    // The table name is found without regard to case, and name() reports the stored spelling
    // LETTERS.
    Recordset rs = db.openRecordset("letters");
    EXPECT_EQ(rs.name(), "LETTERS");
    EXPECT_FALSE(rs.bof());
    EXPECT_FALSE(rs.eof());
    EXPECT_EQ(rs.recordCount(), 4);
    // With no index, the recordset opens on c, the first record added.
    EXPECT_EQ(rs.collect("NAME").toString(), "c");
    EXPECT_DB_ERROR(db.openRecordset("NOSUCHTABLE"), ErrorCode::TableNotFound);
}

TEST_F(RecordsetPositionTest, MovesStopAtBothEnds) {
    struct Case {
        const char* index;
        QStringList order;
    };
    // Runs once without an index, in stored order, and once on NAME, in key order.
    for (const Case& c : {Case{"", {"c", "a", "d", "b"}}, Case{"NAME", {"a", "b", "c", "d"}}}) {
        SCOPED_TRACE(c.index);
        Recordset rs = db.openRecordset("LETTERS");
        // An empty index string means setIndex is not called.
        if (*c.index)
            rs.setIndex(c.index);
        rs.moveFirst();
        for (const QString& name : c.order) {
            ASSERT_FALSE(rs.eof());
            EXPECT_EQ(rs.collect("NAME").toString(), name);
            rs.moveNext();
        }
        // Moving past the last record gives EOF without BOF, and a further MoveNext fails and
        // keeps EOF.
        EXPECT_TRUE(rs.eof());
        EXPECT_FALSE(rs.bof());
        EXPECT_DB_ERROR(rs.moveNext(), ErrorCode::NoCurrentRecord);
        EXPECT_TRUE(rs.eof());
        // MovePrevious from EOF returns to the last record.
        rs.movePrevious();
        EXPECT_EQ(rs.collect("NAME").toString(), c.order.last());

        rs.moveFirst();
        // The mirror case: MovePrevious from the first record gives BOF without EOF, a further one
        // fails, and MoveNext returns to the first record.
        rs.movePrevious();
        EXPECT_TRUE(rs.bof());
        EXPECT_FALSE(rs.eof());
        EXPECT_DB_ERROR(rs.movePrevious(), ErrorCode::NoCurrentRecord);
        rs.moveNext();
        EXPECT_EQ(rs.collect("NAME").toString(), c.order.first());
        rs.moveLast();
        EXPECT_EQ(rs.collect("NAME").toString(), c.order.last());
    }
}

TEST_F(RecordsetPositionTest, AfterDeleteNextAndPreviousStepFromTheDeletedPosition) {
    struct Case {
        const char* index;
        const char* deleted;
        bool next;          // MoveNext, else MovePrevious
        const char* landed; // "EOF" or "BOF" at an end
    };
    // In stored order c, a, d, b, deleting a leads forward to d and back to c; deleting c, the
    // first, and moving back gives BOF; deleting b, the last, and moving forward gives EOF. In key
    // order a, b, c, d, deleting b leads to c or a.
    const Case cases[] = {
        {"", "a", true, "d"},        {"", "a", false, "c"},     {"", "c", false, "BOF"},
        {"", "c", true, "a"},        {"", "b", true, "EOF"},    {"", "b", false, "d"},
        {"NAME", "b", true, "c"},    {"NAME", "b", false, "a"}, {"NAME", "d", true, "EOF"},
        {"NAME", "a", false, "BOF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.index) + " delete " + c.deleted +
                     (c.next ? " next" : " previous"));
        Recordset rs = openOn(c.deleted, c.index);
        rs.deleteRecord();
        EXPECT_EQ(rs.recordCount(), 3);
        // The deleted record can no longer be read, and a second Delete of it fails.
        EXPECT_ANY_DB_ERROR((void)rs.collect("NAME"));
        EXPECT_ANY_DB_ERROR(rs.deleteRecord());
        if (c.next)
            rs.moveNext();
        else
            rs.movePrevious();
        if (QString(c.landed) == "EOF")
            EXPECT_TRUE(rs.eof());
        else if (QString(c.landed) == "BOF")
            EXPECT_TRUE(rs.bof());
        else
            EXPECT_EQ(show(rs.collect("NAME")), c.landed);
        rs.close();
        // Each case starts again from the four letters.
        reset();
    }
}

// A walk that met the end among the records read ahead, on a table emptied afterwards: Move
// First, Move Last and a move in from an end find nothing and stand off both ends, as on a table
// that was empty from the start.
TEST_F(RecordsetPositionTest, AWalkThatMetTheEndThenFindsTheTableEmptied) {
    const std::vector<std::pair<const char*, std::function<void(Recordset&)>>> moves = {
        {"MoveFirst", [](Recordset& rs) { rs.moveFirst(); }},
        {"MoveLast", [](Recordset& rs) { rs.moveLast(); }},
        {"MovePrevious from EOF", [](Recordset& rs) { rs.movePrevious(); }},
    };
    for (const auto& [name, move] : moves) {
        SCOPED_TRACE(name);
        // Each case calls reset first, because the previous case emptied the table.
        reset();
        Recordset rs = db.openRecordset("LETTERS");
        rs.setIndex("NAME");
        rs.moveFirst();
        while (!rs.eof())
            rs.moveNext();
        Recordset other = db.openRecordset("LETTERS");
        // A second recordset on the same table deletes every record in stored order while the
        // first one waits at EOF.
        while (!other.eof()) {
            other.deleteRecord();
            other.moveNext();
        }
        // Each move fails with NoCurrentRecord and sets both BOF and EOF.
        EXPECT_DB_ERROR(move(rs), ErrorCode::NoCurrentRecord);
        EXPECT_TRUE(rs.bof());
        EXPECT_TRUE(rs.eof());
    }
}

TEST_F(RecordsetPositionTest, DeleteUntilEmptyLoopsEnd) {
    struct Case {
        const char* loop;
        const char* index;
        std::function<void(Recordset&)> run;
    };
    const std::vector<Case> cases = {
        {"delete, then move next until EOF", "",
         [](Recordset& rs) {
             // The guard of 10 caps the loop above the four records it needs, so a loop that never
             // reaches its end fails instead of hanging.
             for (int guard = 0; !rs.eof() && guard < 10; ++guard) {
                 rs.deleteRecord();
                 rs.moveNext();
             }
         }},
        {"delete, then move next until EOF, in index order", "NAME",
         [](Recordset& rs) {
             rs.moveFirst();
             for (int guard = 0; !rs.eof() && guard < 10; ++guard) {
                 rs.deleteRecord();
                 rs.moveNext();
             }
         }},
        {"move first and delete while records remain", "",
         [](Recordset& rs) {
             // recordCount falls with each delete, which is what ends this loop.
             for (int guard = 0; rs.recordCount() > 0 && guard < 10; ++guard) {
                 rs.moveFirst();
                 rs.deleteRecord();
             }
         }},
        {"move last and delete until BOF", "NAME",
         [](Recordset& rs) {
             rs.moveLast();
             // Deleting from the last record backward ends once MovePrevious passes the first
             // record and sets BOF.
             for (int guard = 0; !rs.bof() && guard < 10; ++guard) {
                 rs.deleteRecord();
                 rs.movePrevious();
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop);
        reset();
        Recordset rs = db.openRecordset("LETTERS");
        if (*c.index)
            rs.setIndex(c.index);
        c.run(rs);
        EXPECT_EQ(rs.recordCount(), 0);
        // A new recordset sees zero records and stands at both BOF and EOF, so the deletes were
        // written to the table.
        Recordset fresh = db.openRecordset("LETTERS");
        EXPECT_EQ(fresh.recordCount(), 0);
        EXPECT_TRUE(fresh.bof() && fresh.eof());
    }
}

// AddNew and Update leave the current record where it was, and lastModified gives the bookmark of
// the added record.
TEST_F(RecordsetPositionTest, AfterAddNewTheCurrentRecordStaysAndLastModifiedNamesTheNewOne) {
    for (const char* index : {"", "NAME"}) {
        SCOPED_TRACE(index);
        Recordset rs = openOn("d", index);
        const QString current = rs.bookmark();
        const long before = rs.recordCount();
        rs.addNew();
        EXPECT_EQ(rs.editMode(), dbEditAdd);
        // The add buffer starts with NAME as Null.
        EXPECT_TRUE(rs.collect("NAME").isNull());
        rs.setCollect("NAME", "new");
        rs.update();
        EXPECT_EQ(rs.editMode(), dbEditNone);
        EXPECT_EQ(rs.recordCount(), before + 1);
        EXPECT_EQ(rs.collect("NAME").toString(), "d");
        EXPECT_EQ(rs.bookmark(), current);
        const QString added = rs.lastModified();
        EXPECT_NE(added, current);
        // Moving to the lastModified bookmark reaches the new record.
        rs.setBookmark(added);
        EXPECT_EQ(rs.collect("NAME").toString(), "new");
        // Deleting the new record returns LETTERS to four rows before the indexed pass.
        rs.deleteRecord();
    }
}

// When AddNew starts with no current record, the added record becomes current; the cases are an
// empty table and a position past the last record.
TEST_F(RecordsetPositionTest, WithNoCurrentRecordTheNewRecordBecomesCurrent) {
    struct Case {
        const char* where;
        const char* table;
        std::function<void(Recordset&)> position;
    };
    const std::vector<Case> cases = {
        {"an empty table", "EMPTY", [](Recordset&) {}},
        {"past the last record", "LETTERS",
         [](Recordset& rs) {
             rs.moveLast();
             rs.moveNext();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Recordset rs = db.openRecordset(c.table);
        c.position(rs);
        rs.addNew();
        rs.setCollect("NAME", "x");
        rs.update();
        ASSERT_FALSE(rs.eof());
        ASSERT_FALSE(rs.bof());
        EXPECT_EQ(rs.collect("NAME").toString(), "x");
        EXPECT_EQ(rs.bookmark(), rs.lastModified());
        // A second new record leaves the first current.
        addRow(rs, {{"NAME", "y"}});
        EXPECT_EQ(rs.collect("NAME").toString(), "x");
    }
    // EMPTY holds x and y from the first case, in the order they were added; the second case wrote
    // to LETTERS.
    Recordset empty = db.openRecordset("EMPTY");
    EXPECT_EQ(walk(empty, "NAME"), QStringList({"x", "y"}));
}

// Edit and Update keep the same record current, and lastModified names that record.
TEST_F(RecordsetPositionTest, AfterEditLastModifiedNamesTheEditedRecord) {
    Recordset rs = openOn("a");
    const QString mark = rs.bookmark();
    rs.edit();
    EXPECT_EQ(rs.editMode(), dbEditInProgress);
    // The edit buffer starts from the stored values.
    EXPECT_EQ(rs.collect("NAME").toString(), "a");
    // setCollect finds the field without regard to case, and reading back shows the new NOTE
    // before Update writes it.
    rs.setCollect("note", "edited");
    EXPECT_EQ(rs.collect("NOTE").toString(), "edited");
    rs.update();
    EXPECT_EQ(rs.lastModified(), mark);
    EXPECT_EQ(rs.bookmark(), mark);
    EXPECT_EQ(rs.collect("NOTE").toString(), "edited");
    EXPECT_EQ(rs.recordCount(), 4);
    // After the update, only a, the second record in stored order, has a NOTE.
    EXPECT_EQ(walk(db.openRecordset("LETTERS"), "NOTE"),
              QStringList({"<Null>", "edited", "<Null>", "<Null>"}));
}

// Writing a value or calling Update needs AddNew or Edit first. A completed Update ends edit mode,
// so a second Update fails.
TEST_F(RecordsetPositionTest, WritingWithoutAddNewOrEditIsAnError) {
    Recordset rs = openOn("a");
    EXPECT_DB_ERROR(rs.update(), ErrorCode::UpdateWithoutEdit);
    EXPECT_DB_ERROR(rs.setCollect("NOTE", "x"), ErrorCode::UpdateWithoutEdit);
    // Writing through a Field obeys the same rule as setCollect.
    EXPECT_DB_ERROR(rs.fields("NOTE").setValue("x"), ErrorCode::UpdateWithoutEdit);
    rs.edit();
    rs.setCollect("NOTE", "x");
    rs.update();
    EXPECT_DB_ERROR(rs.update(), ErrorCode::UpdateWithoutEdit);
    EXPECT_EQ(walk(rs, "NOTE"), QStringList({"<Null>", "x", "<Null>", "<Null>"}));
}

TEST_F(RecordsetPositionTest, PendingChangesAreDiscardedByCancelMoveSeekBookmarkAndClose) {
    struct Case {
        const char* by;
        std::function<void(Recordset&)> discard;
    };
    // Setting the bookmark to the record already current still discards the buffer. Seek works
    // here because openOn uses the NAME index.
    const std::vector<Case> cases = {
        {"CancelUpdate", [](Recordset& rs) { rs.cancelUpdate(); }},
        {"MoveNext", [](Recordset& rs) { rs.moveNext(); }},
        {"MoveFirst", [](Recordset& rs) { rs.moveFirst(); }},
        {"Seek", [](Recordset& rs) { rs.seek("=", {"b"}); }},
        {"Bookmark", [](Recordset& rs) { rs.setBookmark(rs.bookmark()); }},
        {"Close", [](Recordset& rs) { rs.close(); }},
    };
    const QStringList unchanged = {"<Null>", "<Null>", "<Null>", "<Null>"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.by);
        for (bool adding : {false, true}) {
            Recordset rs = openOn("a", "NAME");
            if (adding)
                rs.addNew();
            else
                rs.edit();
            // Both NAME and NOTE are changed, so the checks below cover both fields.
            rs.setCollect("NAME", "zz");
            rs.setCollect("NOTE", "pending");
            c.discard(rs);
            // After Close the recordset is no longer open, so edit mode and count are checked only
            // for the other cases.
            if (rs.isOpen()) {
                EXPECT_EQ(rs.editMode(), dbEditNone);
                EXPECT_EQ(rs.recordCount(), 4);
            }
            Recordset check = db.openRecordset("LETTERS");
            EXPECT_EQ(walk(check, "NAME"), QStringList({"c", "a", "d", "b"}));
            EXPECT_EQ(walk(check, "NOTE"), unchanged);
        }
    }
    // After CancelUpdate on an Edit, reads return the stored values again.
    Recordset rs = openOn("a");
    rs.edit();
    rs.setCollect("NOTE", "pending");
    rs.cancelUpdate();
    EXPECT_EQ(rs.collect("NAME").toString(), "a");
    EXPECT_TRUE(rs.collect("NOTE").isNull());
}

// Fields are found by position or by name without regard to case, and a Field object reads the
// current record at each call.
TEST_F(RecordsetPositionTest, FieldsByNameIgnoreCaseAndFollowTheCurrentRecord) {
    Recordset rs = db.openRecordset("LETTERS");
    EXPECT_EQ(rs.fieldCount(), 2);
    EXPECT_EQ(rs.fields(0).name(), "NAME");
    EXPECT_EQ(rs.fields(1).name(), "NOTE");
    for (const char* spelling : {"NAME", "name", "Name", "nAmE"}) {
        SCOPED_TRACE(spelling);
        EXPECT_EQ(rs.fields(spelling).name(), "NAME");
        EXPECT_EQ(rs.fields(spelling).value().toString(), "c");
    }
    // A near name does not match: "NAMES" is not found.
    EXPECT_DB_ERROR(rs.fields("NAMES"), ErrorCode::ItemNotFound);
    // Position 2 is past the two fields.
    EXPECT_ANY_DB_ERROR(rs.fields(2));

    Field name = rs.fields("name");
    EXPECT_EQ(name.type(), DataType::Text);
    // size() reports the declared text length, 10.
    EXPECT_EQ(name.size(), 10);
    // The Field made while c was current now reads a, the new current record.
    rs.moveNext();
    EXPECT_EQ(name.value().toString(), "a");
    rs.edit();
    // During an Edit, setting the Field's value changes the same buffer that collect reads.
    name.setValue("aa");
    EXPECT_EQ(rs.collect("NAME").toString(), "aa");
    rs.update();
    EXPECT_EQ(name.value().toString(), "aa");
}

// A Field made before the table's definition changed finds its field again by the name it was
// made with, in its new place; a field removed reads as gone, by that name.
TEST_F(RecordsetPositionTest, FieldsHeldAcrossADefinitionChangeFollowTheirNames) {
    createTable(db, "THREE",
                {{"FIRST", DataType::Text, 10},
                 {"SECOND", DataType::Long, 0},
                 {"THIRD", DataType::Text, 10}},
                {});
    Recordset rs = db.openRecordset("THREE");
    addRow(rs, {{"FIRST", "one"}, {"SECOND", 2}, {"THIRD", "three"}});
    rs.moveFirst();
    Field first = rs.fields("FIRST");
    Field third = rs.fields("third");
    EXPECT_EQ(third.value().toString(), "three");

    // FIRST is removed through the table definition while the recordset and both Field objects
    // stay alive.
    db.tableDefs().item("THREE").fields().remove("FIRST");
    // MoveFirst reads the record again after the change.
    rs.moveFirst();
    // THIRD has moved from third place to second and is still found by its name.
    EXPECT_EQ(third.value().toString(), "three");
    EXPECT_EQ(third.name(), "THIRD");
    try {
        // Reading the removed field raises ItemNotFound, with FIRST named in quotes in the
        // description.
        first.value();
        ADD_FAILURE() << "a removed field was read";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::ItemNotFound);
        EXPECT_TRUE(e.description().contains("'FIRST'")) << e.description().toStdString();
    }
}

} // namespace
