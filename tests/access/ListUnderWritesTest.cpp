// Browse lists while another program writes the same file between any two steps: it deletes any
// shown record, adds records inside the page, empties its table (or the list's scope) and fills
// it again. After every key, click, button and refresh the list is checked against the file as a
// third connection reads it: the rows show existing records, consecutive in index order with no
// repeat, then the end-of-list row; the highlighted row shows the selected record, so the record
// that Edit opens is the one the user sees highlighted. Whole-table and scoped lists of several
// sizes, and the record-lock viewer's reload.
#include "LockFixture.h"
#include "WindowDriver.h"

#include "access/AccessItemsList.h"
#include "access/ModulesList.h"
#include "access/RecordLockList.h"
#include "browse/Bookmarks.h"
#include "browse/BrowseList.h"
#include "platform/MessageBoxScript.h"
#include "sample/SampleFolder.h"

#include <QRandomGenerator>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>

using browse::BrowseList;
using browse::isBlankBookmark;
using browse::ListCommand;
using Kind = browse::ListCommand::Kind;

namespace {

// The file as another connection reads it: the records in the list's scope, in its index order.
struct FileView {
    std::vector<QString> marks;
    std::vector<std::vector<QString>> captions;
};

// What a failed check says; empty when the list is true to the file.
QString checkList(const BrowseList& list, const FileView& file) {
    const auto& s = list.state();
    const auto& config = list.config();
    int highlighted = 0;
    for (int r = 0; r < list.rowCount(); ++r)
        highlighted += list.isRowHighlighted(r) ? 1 : 0;
    if (s.intSelectedRow < 0 || s.intSelectedRow > s.intLastRow)
        return QStringLiteral("selected row out of range");
    if (highlighted != 1 || !list.isRowHighlighted(s.intSelectedRow))
        return QStringLiteral("the highlight is not on exactly the selected row");
    if (list.caption(0, config.markerColumn) == config.emptyText) {
        // Empty until the next refresh, also when another program has filled the table since.
        if (!isBlankBookmark(s.strFirstBookmark) || !isBlankBookmark(s.strLastBookmark) ||
            !isBlankBookmark(s.strSelectedBookmark) || s.intSelectedRow != 0)
            return QStringLiteral("an empty list that knows records");
        for (int r = 1; r < list.rowCount(); ++r) {
            if (!isBlankBookmark(list.rowBookmark(r)) || !list.isKeyCellBlank(r))
                return QStringLiteral("an empty list with a row %1").arg(r);
        }
        return {};
    }
    const int n = static_cast<int>(file.marks.size());
    if (n == 0)
        return QStringLiteral("rows shown for a table without records");
    if (s.strFirstBookmark != file.marks.front() || s.strLastBookmark != file.marks.back())
        return QStringLiteral("first or last bookmark is not the file's");
    int top = n;
    if (!isBlankBookmark(s.strTopBookmark)) {
        const auto at = std::find(file.marks.begin(), file.marks.end(), s.strTopBookmark);
        if (at == file.marks.end())
            return QStringLiteral("the top record no longer exists");
        top = static_cast<int>(at - file.marks.begin());
    }
    for (int r = 0; r < list.rowCount(); ++r) {
        const int at = top + r;
        if (at < n) {
            if (list.rowBookmark(r) != file.marks[at])
                return QStringLiteral("row %1 is not the record %2 after the top").arg(r).arg(r);
            for (int c = 0; c < list.columnCount(); ++c) {
                if (list.caption(r, c) != file.captions[at][c])
                    return QStringLiteral("row %1 shows other values than its record").arg(r);
            }
        } else if (at == n) {
            if (list.caption(r, config.markerColumn) != config.endText || !list.isKeyCellBlank(r))
                return QStringLiteral("row %1 should be the end-of-list row").arg(r);
        } else if (!list.isKeyCellBlank(r) || !isBlankBookmark(list.rowBookmark(r))) {
            return QStringLiteral("row %1 should be blank").arg(r);
        }
    }
    const QString shown = list.rowBookmark(s.intSelectedRow);
    if (isBlankBookmark(s.strSelectedBookmark)) {
        if (top + s.intSelectedRow != n)
            return QStringLiteral("the end-of-list row is selected but not highlighted");
    } else if (shown != s.strSelectedBookmark) {
        return QStringLiteral("the highlighted row does not show the selected record");
    }
    return {};
}

// A list over one table of a network database, with another connection that writes records
// whose codes are "<prefix><two even digits>", so that odd codes fall inside any page.
struct ListCase {
    const char* name;
    browse::BrowseListConfig (*config)();
    QString table;
    QString codeField;
    QString scopeField; // empty for a whole-table list
    QString scopeValue;
    int records;
};

void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name << '_' << c.records;
}

class ListUnderWrites {
public:
    explicit ListUnderWrites(const ListCase& c) : case_(c), list_(c.config()) {
        path_ = tmp_.file(QStringLiteral("VKTNET.MDB"));
        sample::createNetworkDatabase(path_);
        other_ = filedb::DbEngine::createWorkspace(QStringLiteral("wksOTHER"),
                                                   QStringLiteral("admin"), QString());
        otherDb_ = other_.openDatabase(path_);
        other_.beginTrans(); // the starting rows in one commit, not one each
        filedb::Recordset all = otherDb_.openRecordset(c.table);
        while (!all.bof() || !all.eof()) {
            all.moveFirst();
            all.deleteRecord();
            all.moveNext(); // off the deleted record: at EOF, and at BOF too once none is left
        }
        if (!c.scopeField.isEmpty()) {
            // Neighbours outside the scope on both sides of it.
            add(QStringLiteral("A"), 0, QStringLiteral("MA"));
            add(QStringLiteral("Z"), 0, QStringLiteral("MZ"));
        }
        for (int i = 0; i < c.records; ++i)
            add(0 + i * 2);
        other_.commitTrans();
        ws_ = filedb::DbEngine::createWorkspace(QStringLiteral("wksNET"), QStringLiteral("admin"),
                                                QString());
        db_ = ws_.openDatabase(path_);
        list_.open(db_);
        if (!c.scopeField.isEmpty())
            list_.setScopeValues({filedb::Value(c.scopeValue)});
        list_.FillFirstPage();
    }
    ~ListUnderWrites() {
        list_.close();
        ws_.close();
        other_.close();
    }

    BrowseList& list() { return list_; }

    FileView file() {
        FileView view;
        filedb::Recordset rs = otherDb_.openRecordset(case_.table);
        rs.setIndex(list_.config().index);
        if (!rs.bof() || !rs.eof()) {
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                if (!case_.scopeField.isEmpty() &&
                    rs.collect(case_.scopeField).toString() != case_.scopeValue)
                    continue;
                view.marks.push_back(rs.bookmark());
                std::vector<QString> cells;
                for (const auto& column : list_.config().columns)
                    cells.push_back(column.text ? column.text(rs) : QStringLiteral(" "));
                view.captions.push_back(cells);
            }
        }
        return view;
    }

    // One of the other program's writes; answers what it did.
    QString write(QRandomGenerator& random) {
        const int kind = random.bounded(10);
        std::vector<int> shownRows;
        for (int r = 0; r < list_.rowCount(); ++r) {
            if (!isBlankBookmark(list_.rowBookmark(r)))
                shownRows.push_back(r);
        }
        if (kind < 4 && !shownRows.empty()) {
            const int r = shownRows[random.bounded(static_cast<int>(shownRows.size()))];
            filedb::Recordset rs = otherDb_.openRecordset(case_.table);
            try {
                rs.setBookmark(list_.rowBookmark(r));
                rs.deleteRecord();
            } catch (const filedb::DbError&) {
                return QStringLiteral("(row %1 already gone)").arg(r);
            }
            return QStringLiteral("delete row %1").arg(r);
        }
        if (kind < 8 && !shownRows.empty()) {
            const int r = shownRows[random.bounded(static_cast<int>(shownRows.size()))];
            filedb::Recordset rs = otherDb_.openRecordset(case_.table);
            rs.setBookmark(list_.rowBookmark(r));
            const int number = rs.collect(case_.codeField).toString().mid(1).toInt() + 1;
            if (number < 100 && add(number))
                return QStringLiteral("insert after row %1").arg(r);
            return QStringLiteral("(no room after row %1)").arg(r);
        }
        if (kind == 8) {
            emptyScope();
            return QStringLiteral("empty");
        }
        for (int i = 0; i < 4; ++i)
            add(random.bounded(50) * 2);
        return QStringLiteral("refill");
    }

private:
    // Adds the record with code number `number` unless it exists; answers whether it added.
    bool add(int number) {
        return add(QStringLiteral("C%1").arg(number, 2, 10, QLatin1Char('0')), number,
                   case_.scopeValue);
    }
    bool add(const QString& code, int number, const QString& scope) {
        filedb::Recordset rs = otherDb_.openRecordset(case_.table);
        rs.addNew();
        rs.setCollect(case_.codeField, code);
        if (case_.table == QLatin1String("MODULES")) {
            rs.setCollect(QStringLiteral("MODULENAME"), QStringLiteral("Module ") + code);
        } else {
            rs.setCollect(QStringLiteral("MODULEID"), scope);
            rs.setCollect(QStringLiteral("UAITAG"), filedb::Value(++tag_));
            rs.setCollect(QStringLiteral("Desc"), QStringLiteral("Item %1").arg(number));
            rs.setCollect(QStringLiteral("FORMNAME"), QStringLiteral("frmITEM"));
        }
        try {
            rs.update();
            return true;
        } catch (const filedb::DbError&) {
            return false; // the code is taken
        }
    }

    void emptyScope() {
        for (const QString& mark : file().marks) {
            filedb::Recordset rs = otherDb_.openRecordset(case_.table);
            rs.setBookmark(mark);
            rs.deleteRecord();
        }
    }

    ListCase case_;
    testsupport::TempWorkFolder tmp_;
    QString path_;
    filedb::Workspace other_;
    filedb::Database otherDb_;
    filedb::Workspace ws_;
    filedb::Database db_;
    BrowseList list_;
    int tag_ = 1000;
};

// One user step; answers its name. Commands that Edit or Delete act on are checked at once.
QString userStep(BrowseList& list, QRandomGenerator& random,
                 const std::function<bool(const QString&)>& exists) {
    const int choice = random.bounded(12);
    static const int keys[] = {40, 38, 34, 33, 36, 35};
    if (choice < 6) {
        list.DispatchListKey(keys[choice], 0);
        return QStringLiteral("key %1").arg(keys[choice]);
    }
    if (choice == 6) {
        const int which = keys[random.bounded(6)];
        list.NavigationButton(which);
        return QStringLiteral("button %1").arg(which);
    }
    if (choice < 9) {
        const int row = random.bounded(list.rowCount());
        const ListCommand command = list.SelectListRow(row);
        if (command.kind == Kind::Edit) {
            EXPECT_EQ(list.rowBookmark(row), list.state().strSelectedBookmark);
        }
        return QStringLiteral("click %1").arg(row);
    }
    if (choice == 9) {
        list.RefreshList();
        return QStringLiteral("refresh");
    }
    const ListCommand command = choice == 10 ? list.DispatchListKey(69, 0) : list.ActionButton();
    // The record Edit opens is the selected one: the one the highlighted row shows. When another
    // program deleted it, the window's handler finds it gone, says so and refreshes the list.
    const QString selected = list.state().strSelectedBookmark;
    if (command.kind == Kind::Edit && !isBlankBookmark(selected)) {
        if (exists(selected)) {
            EXPECT_EQ(list.rowBookmark(list.state().intSelectedRow), selected);
        }
        else
            list.RefreshList();
    }
    return choice == 10 ? QStringLiteral("E") : QStringLiteral("action button");
}

class WritesBetweenSteps : public ::testing::TestWithParam<ListCase> {};

// About a second on an idle machine, several under load: four walks of 150 steps, a third of them
// with another program's commit before them, which is what the test is about.
TEST_P(WritesBetweenSteps, TheListStaysTrueToTheFile) {
    const ListCase& c = GetParam();
    platform::MessageBoxScript boxes(
        [](const QString& problem) { ADD_FAILURE() << problem.toStdString(); });
    for (quint32 seed = 1; seed <= 4; ++seed) {
        ListUnderWrites h(c);
        QRandomGenerator random(seed * 7919 + c.records);
        QString history;
        ASSERT_EQ(checkList(h.list(), h.file()), QString()) << "after the fill";
        for (int step = 0; step < 150; ++step) {
            if (random.bounded(3) == 0)
                history += h.write(random) + QStringLiteral(", ");
            history += userStep(h.list(), random,
                                [&h](const QString& mark) {
                                    const FileView now = h.file();
                                    return std::find(now.marks.begin(), now.marks.end(), mark) !=
                                           now.marks.end();
                                }) +
                       QStringLiteral(", ");
            ASSERT_EQ(checkList(h.list(), h.file()), QString())
                << "seed " << seed << " after: " << history.toStdString();
        }
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, WritesBetweenSteps,
    ::testing::Values(
        ListCase{"Modules", netaccess::modulesListConfig, "MODULES", "MODULEID", {}, {}, 1},
        ListCase{"Modules", netaccess::modulesListConfig, "MODULES", "MODULEID", {}, {}, 6},
        ListCase{"Modules", netaccess::modulesListConfig, "MODULES", "MODULEID", {}, {}, 8},
        ListCase{"Modules", netaccess::modulesListConfig, "MODULES", "MODULEID", {}, {}, 40},
        ListCase{"AccessItemsOfOneModule", netaccess::accessItemsListConfig, "USERACCESSITEMS",
                 "UAICODE", "MODULEID", "MM", 1},
        ListCase{"AccessItemsOfOneModule", netaccess::accessItemsListConfig, "USERACCESSITEMS",
                 "UAICODE", "MODULEID", "MM", 7},
        ListCase{"AccessItemsOfOneModule", netaccess::accessItemsListConfig, "USERACCESSITEMS",
                 "UAICODE", "MODULEID", "MM", 30}),
    [](const auto& info) {
        return std::string(info.param.name) + '_' + std::to_string(info.param.records);
    });

// The record-lock viewer reloads on its timer while other programs place and release locks;
// keys and clicks come between the reloads. About a second on an idle machine, several under load:
// four walks, each lock placed or released is another program's commit.
TEST(RecordLockReload, TheListStaysTrueToTheLocksBetweenReloadsAndKeys) {
    accesstest::ScriptedBoxes boxes;
    for (quint32 seed = 1; seed <= 4; ++seed) {
        auto fixture = std::make_unique<accesstest::LockFixture>(10);
        netaccess::RecordLockList locks;
        locks.strPathText = fixture->folder();
        locks.open();
        QRandomGenerator random(seed * 31);
        int next = 11;
        QString history;
        auto file = [&] {
            FileView view;
            auto ws = filedb::DbEngine::createWorkspace(QStringLiteral("wksCHECK"),
                                                        QStringLiteral("admin"), QString());
            filedb::Database db = ws.openDatabase(fixture->path());
            filedb::Recordset rs = db.openRecordset(QStringLiteral("RECORDLOCKS"));
            rs.setIndex(locks.list().config().index);
            if (!rs.bof() || !rs.eof()) {
                for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                    view.marks.push_back(rs.bookmark());
                    std::vector<QString> cells;
                    for (const auto& column : locks.list().config().columns)
                        cells.push_back(column.text ? column.text(rs) : QStringLiteral(" "));
                    view.captions.push_back(cells);
                }
            }
            ws.close();
            return view;
        };
        for (int step = 0; step < 120; ++step) {
            const int write = random.bounded(6);
            if (write == 0) {
                fixture->add(accesstest::LockFixture::numbered(next++));
                history += QStringLiteral("lock added, ");
            } else if (write == 1) {
                const QStringList tables = fixture->storedTables();
                if (!tables.isEmpty()) {
                    fixture->remove(tables[random.bounded(static_cast<int>(tables.size()))]);
                    history += QStringLiteral("lock released, ");
                }
            } else if (write == 2 && random.bounded(4) == 0) {
                fixture->removeAll();
                history += QStringLiteral("all released, ");
            }
            const int action = random.bounded(4);
            if (action == 0) {
                locks.ReloadLockList();
                history += QStringLiteral("reload, ");
            } else if (action == 1) {
                const int row = random.bounded(locks.list().rowCount());
                locks.list().SelectListRow(row);
                history += QStringLiteral("click %1, ").arg(row);
            } else {
                static const int keys[] = {40, 38, 34, 33, 36, 35};
                const int key = keys[random.bounded(6)];
                locks.list().DispatchListKey(key, 0);
                history += QStringLiteral("key %1, ").arg(key);
            }
            ASSERT_EQ(checkList(locks.list(), file()), QString())
                << "seed " << seed << " after: " << history.toStdString();
        }
        locks.close();
    }
}

} // namespace
