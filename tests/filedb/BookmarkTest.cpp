// Bookmarks name one record of one table from any recordset, connection or later session, and
// never come to name another record once theirs is gone.
#include "TableFixture.h"

#include <QFile>
#include <QMap>
#include <functional>

using namespace filedb;
using namespace filedbtest;

namespace {

// SetUp writes ITEMS.MDB with four records added out of code order, then keeps each record's
// bookmark by code. It closes the database, so every test reopens the file in a new session.
class BookmarkTest : public FileDbTest {
protected:
    void SetUp() override {
        path = folder.file(QStringLiteral("ITEMS.MDB"));
        Database db = DbEngine::createDatabase(path);
        createTable(db, "ITEMS", {{"CODE", DataType::Text, 10}, {"QTY", DataType::Long}},
                    {{"CODE", {"CODE"}}});
        // Insertion order C, A, D, B differs from CODE index order, so checks that hold in both
        // orders test more than one path.
        addRows(db.openRecordset("ITEMS"), {{{"CODE", "C"}, {"QTY", 3}},
                                            {{"CODE", "A"}, {"QTY", 1}},
                                            {{"CODE", "D"}, {"QTY", 4}},
                                            {{"CODE", "B"}, {"QTY", 2}}});
        bookmarks = bookmarksByCode(db.openRecordset("ITEMS"));
        db.close();
    }

    // Walks rs in its default order, reading each record's code and bookmark; QMap::insert
    // replaces, so a repeated code would keep only the last bookmark.
    static QMap<QString, QString> bookmarksByCode(Recordset rs) {
        QMap<QString, QString> marks;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            marks.insert(rs.collect("CODE").toString(), rs.bookmark());
        return marks;
    }

    QString path;
    QMap<QString, QString> bookmarks;
};

// Bookmarks taken in SetUp's session must be non-blank and differ per record. The record found by
// seek in a later session must give back the same text, and reading it twice must give the same
// text again.
TEST_F(BookmarkTest, IsACanonicalTextOfItsRecord) {
    Workspace ws = newWorkspace();
    Recordset rs = ws.openDatabase(path).openRecordset("ITEMS");
    ASSERT_EQ(bookmarks.size(), 4);
    QStringList distinct;
    for (const QString& mark : bookmarks) {
        EXPECT_FALSE(mark.trimmed().isEmpty());
        EXPECT_FALSE(distinct.contains(mark));
        distinct << mark;
    }
    rs.setIndex("CODE");
    // Seeks an exact match for key B on the CODE index; noMatch reports whether a record was
    // found.
    rs.seek("=", {"B"});
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.bookmark(), bookmarks["B"]);
    EXPECT_EQ(rs.bookmark(), rs.bookmark());
}

TEST_F(BookmarkTest, PositionsEveryRecordsetOnTheSameTableOnTheSameRecord) {
    Workspace first = newWorkspace("wksFirst");
    Database db = first.openDatabase(path);
    Recordset holder = db.openRecordset("ITEMS");

    // Each case opens a recordset in its own way, and each must honour the bookmarks from SetUp.
    struct Case {
        const char* where;
        std::function<Recordset()> open;
    };
    // keep holds the later workspaces so they stay alive after their lambda returns, while the
    // loop still uses the recordset.
    std::vector<Workspace> keep;
    const std::vector<Case> cases = {
        {"the same recordset", [&] { return holder; }},
        {"a second recordset of the same database", [&] { return db.openRecordset("ITEMS"); }},
        {"a recordset in index order",
         [&] {
             // The lowercase name is expected to open the same ITEMS table.
             Recordset rs = db.openRecordset("items");
             rs.setIndex("CODE");
             return rs;
         }},
        {"a recordset of another workspace",
         [&] {
             keep.push_back(newWorkspace("wksSecond"));
             return keep.back().openDatabase(path).openRecordset("ITEMS");
         }},
        {"a recordset after the file was closed and opened again",
         [&] {
             // Closing db and first leaves holder and db unusable, so this case has to stay last
             // in the list.
             db.close();
             first.close();
             keep.push_back(newWorkspace("wksAgain"));
             return keep.back().openDatabase(path).openRecordset("ITEMS");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Each case's open runs once, in list order, and the recordset it returns is checked
        // against all four bookmarks.
        Recordset rs = c.open();
        for (auto it = bookmarks.cbegin(); it != bookmarks.cend(); ++it) {
            rs.setBookmark(it.value());
            EXPECT_EQ(rs.collect("CODE").toString(), it.key());
            EXPECT_EQ(rs.bookmark(), it.value());
        }
        // A is last in neither insertion order (C, A, D, B) nor code order, so moving on from A
        // must find another record in every case.
        rs.setBookmark(bookmarks["A"]);
        rs.moveNext();
        EXPECT_FALSE(rs.eof());
    }
}

TEST_F(BookmarkTest, OfAGoneRecordFailsAndNeverNamesAnotherRecord) {
    struct Case {
        const char* how;
        QStringList gone;
        // remove changes the file at the given path through a workspace of its own.
        std::function<void(const QString& path)> remove;
    };
    // Finds each code through the CODE index and deletes that record, failing when a code is not
    // found.
    auto deleteCodes = [](Database db, const QStringList& codes) {
        Recordset rs = db.openRecordset("ITEMS");
        rs.setIndex("CODE");
        for (const QString& code : codes) {
            rs.seek("=", {code});
            ASSERT_FALSE(rs.noMatch()) << code.toStdString();
            rs.deleteRecord();
        }
    };
    // Drops ITEMS and creates it again with the same fields and index, then adds six new records,
    // more than the four that were lost.
    auto recreate = [](Database db) {
        db.tableDefs().remove("ITEMS");
        createTable(db, "ITEMS", {{"CODE", DataType::Text, 10}, {"QTY", DataType::Long}},
                    {{"CODE", {"CODE"}}});
        Recordset rs = db.openRecordset("ITEMS");
        for (const char* code : {"N1", "N2", "N3", "N4", "N5", "N6"})
            addRow(rs, {{"CODE", code}});
    };
    const std::vector<Case> cases = {
        {"deleted in this workspace",
         {"A"},
         [&](const QString& p) {
             Workspace ws = newWorkspace();
             deleteCodes(ws.openDatabase(p), {"A"});
         }},
        {"the last record deleted, then a record added",
         {"B"},
         [&](const QString& p) {
             Workspace ws = newWorkspace();
             Database db = ws.openDatabase(p);
             deleteCodes(db, {"B"});
             addRow(db.openRecordset("ITEMS"), {{"CODE", "E"}});
         }},
        {"every record deleted, then records added",
         {"A", "B", "C", "D"},
         [&](const QString& p) {
             Workspace ws = newWorkspace();
             Database db = ws.openDatabase(p);
             deleteCodes(db, {"A", "B", "C", "D"});
             Recordset rs = db.openRecordset("ITEMS");
             for (const char* code : {"N1", "N2", "N3", "N4", "N5", "N6"})
                 addRow(rs, {{"CODE", code}});
         }},
        {"the table dropped and created again under the same name",
         {"A", "B", "C", "D"},
         [&](const QString& p) {
             Workspace ws = newWorkspace();
             recreate(ws.openDatabase(p));
         }},
        {"the table re-created twice",
         {"A", "B", "C", "D"},
         [&](const QString& p) {
             // Two separate workspaces each drop and re-create the table, so the file goes through
             // two generations of ITEMS.
             Workspace first = newWorkspace();
             recreate(first.openDatabase(p));
             first.close();
             Workspace second = newWorkspace();
             recreate(second.openDatabase(p));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each case starts from a new file: the old one is removed and SetUp runs again, which
        // also refills bookmarks.
        QFile::remove(path);
        SetUp(); // a fresh file with the four records
        // before keeps this file's bookmarks, which the checks below compare against.
        const QMap<QString, QString> before = bookmarks;
        c.remove(path);

        // A separate workspace reads the file as remove left it.
        Workspace ws = newWorkspace("wksCheck");
        Recordset rs = ws.openDatabase(path).openRecordset("ITEMS");
        for (const QString& code : c.gone)
            EXPECT_DB_ERROR(rs.setBookmark(before[code]), ErrorCode::NotAValidBookmark);
        // Records that survived must still be reached through their old bookmarks.
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (c.gone.contains(it.key()))
                continue;
            rs.setBookmark(it.value());
            EXPECT_EQ(rs.collect("CODE").toString(), it.key());
        }
        // No record of the table now carries a bookmark that once named a gone record.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            for (const QString& code : c.gone)
                EXPECT_NE(rs.bookmark(), before[code])
                    << "record " << show(rs.collect("CODE")).toStdString();
        }
        // Closing the workspace before the next case deletes and rewrites the file.
        ws.close();
    }
}

TEST_F(BookmarkTest, ThatNamesNoRecordFails) {
    Workspace ws = newWorkspace();
    Recordset rs = ws.openDatabase(path).openRecordset("ITEMS");
    // Each text, including the empty and the blank one, must fail with NotAValidBookmark rather
    // than position the recordset.
    for (const char* text : {"", "abc", "-1", "0", "99999", "1.5", " "}) {
        SCOPED_TRACE(text);
        EXPECT_DB_ERROR(rs.setBookmark(text), ErrorCode::NotAValidBookmark);
    }
}

} // namespace
