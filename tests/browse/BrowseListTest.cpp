// The browse list against a plain model of the list: random keys, clicks, buttons and refreshes
// over tables of 0, 1, 3, 7, 8 and 20 modules, checked after every step (rows shown, the
// highlighted row, the bookmarks); another program deleting the selected module or filling an
// empty table between two steps; and the edge cases of the list as a table of scenarios.
#include "ListModel.h"
#include "ModulesFixture.h"

#include "ModulesListConfig.h"
#include "browse/BrowseList.h"
#include "platform/MessageBoxScript.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using browse::BrowseList;
using browse::ListCommand;
using Kind = browse::ListCommand::Kind;
using browsetest::ListModel;
using testsupport::ModulesFixture;

namespace {

class RecordingHost : public browse::BrowseListHost {
public:
    void focusList() override { ++focusCalls; }
    int focusCalls = 0;
};

Kind kindOf(ListModel::Command c) {
    switch (c) {
    case ListModel::Command::Add:
        return Kind::Add;
    case ListModel::Command::Edit:
        return Kind::Edit;
    case ListModel::Command::Delete:
        return Kind::Delete;
    case ListModel::Command::Exit:
        return Kind::Exit;
    case ListModel::Command::None:
        break;
    }
    return Kind::None;
}

// A modules list over a fixture table, with the model of what it should show.
class ListHarness {
public:
    explicit ListHarness(int modules)
        : fixture(modules), ws(filedb::DbEngine::createWorkspace(
                                QStringLiteral("wksNET"), QStringLiteral("admin"), QString())),
          list(testsupport::modulesListConfig()) {
        db = ws.openDatabase(fixture.path());
        list.setHost(&host);
        list.open(db);
        list.FillFirstPage();
        for (int i = 0; i < modules; ++i)
            codes.push_back(i);
        marks = fixture.bookmarks();
        model.n = modules;
        model.fill();
    }
    ~ListHarness() {
        list.close();
        ws.close();
    }

    QString markOf(int index) const {
        return index >= 0 && index < model.n ? marks[index] : QStringLiteral(" ");
    }

    // What the model says the screen and the state are, in the form screenOfList() writes.
    QString screenOfModel() const {
        QString text;
        for (int r = 0; r <= model.last; ++r) {
            const int shown = model.shownOn(r);
            text += r == model.row ? u'*' : u' ';
            if (shown >= 0 && shown < model.n)
                text +=
                    ModulesFixture::code(codes[shown]) + u'|' + ModulesFixture::name(codes[shown]);
            else if (shown == model.n)
                text += QStringLiteral(" |End of List.");
            else if (shown == -2)
                text += QStringLiteral(" |List is Empty.");
            else
                text += QStringLiteral(" | ");
            text += u'\n';
        }
        const bool known = !model.empty;
        text += QStringLiteral("first=%1 last=%2 top=%3 sel=%4 row=%5")
                    .arg(known ? markOf(0) : QStringLiteral(" "),
                         known ? markOf(model.n - 1) : QStringLiteral(" "), markOf(model.top),
                         markOf(model.sel))
                    .arg(model.row);
        return text;
    }

    QString screenOfList() const {
        QString text;
        for (int r = 0; r < list.rowCount(); ++r) {
            text += list.isRowHighlighted(r) ? u'*' : u' ';
            text += list.caption(r, 0) + u'|' + list.caption(r, 1) + u'\n';
        }
        const auto& s = list.state();
        text +=
            QStringLiteral("first=%1 last=%2 top=%3 sel=%4 row=%5")
                .arg(s.strFirstBookmark, s.strLastBookmark, s.strTopBookmark, s.strSelectedBookmark)
                .arg(s.intSelectedRow);
        return text;
    }

    // Another program deletes the record at `index` of the model's order.
    void deleteElsewhere(int index) {
        fixture.deleteModule(marks[index]);
        marks.erase(marks.begin() + index);
        codes.erase(codes.begin() + index);
        --model.n;
    }

    // Another program adds `count` modules to the table.
    void addElsewhere(int count) {
        for (int i = 0; i < count; ++i) {
            const int code = 50 + static_cast<int>(codes.size());
            fixture.addModule(ModulesFixture::code(code), ModulesFixture::name(code));
            codes.push_back(code);
        }
        std::sort(codes.begin(), codes.end());
        marks = fixture.bookmarks();
        model.n = static_cast<int>(codes.size());
    }

    ModulesFixture fixture;
    filedb::Workspace ws;
    filedb::Database db;
    RecordingHost host;
    BrowseList list;
    ListModel model;
    std::vector<int> codes; // module numbers in code order
    std::vector<QString> marks;
};

// One random user step, applied to the list and to the model; answers its name.
QString randomStep(ListHarness& h, QRandomGenerator& random) {
    BrowseList& list = h.list;
    ListModel& m = h.model;
    const int choice = random.bounded(16);
    const auto key = [&](int code, const char* name, void (ListModel::*move)()) {
        EXPECT_EQ(list.DispatchListKey(code, 0), ListCommand{}) << name;
        (m.*move)();
        return QString::fromLatin1(name);
    };
    switch (choice) {
    case 0:
        return key(40, "Down", &ListModel::down);
    case 1:
        return key(39, "Right", &ListModel::down);
    case 2:
        return key(38, "Up", &ListModel::up);
    case 3:
        return key(37, "Left", &ListModel::up);
    case 4:
        return key(34, "PgDn", &ListModel::pageDown);
    case 5:
        return key(33, "PgUp", &ListModel::pageUp);
    case 6:
        return key(36, "Home", &ListModel::home);
    case 7:
        return key(35, "End", &ListModel::end);
    case 8: {
        const int row = random.bounded(m.last + 1);
        const ListModel::Command expected = m.click(row);
        EXPECT_EQ(list.SelectListRow(row), ListCommand{kindOf(expected)}) << "click " << row;
        return QStringLiteral("click %1").arg(row);
    }
    case 9:
        list.RefreshList();
        m.refresh();
        return QStringLiteral("refresh");
    case 10:
        list.Activate(); // the first activation was made by the harness's caller
        m.refresh();
        return QStringLiteral("activate");
    case 11: {
        static const int codes[] = {36, 35, 33, 34, 38, 40};
        static void (ListModel::*moves[])() = {&ListModel::home,   &ListModel::end,
                                               &ListModel::pageUp, &ListModel::pageDown,
                                               &ListModel::up,     &ListModel::down};
        const int which = random.bounded(6);
        const int before = h.host.focusCalls;
        EXPECT_EQ(list.NavigationButton(codes[which]), ListCommand{});
        EXPECT_EQ(h.host.focusCalls, before + 1) << "a navigation button gives the list the focus";
        (m.*moves[which])();
        return QStringLiteral("button %1").arg(codes[which]);
    }
    case 12:
        EXPECT_EQ(list.ActionButton(), ListCommand{kindOf(m.addOrEdit())});
        return QStringLiteral("action button");
    case 13:
        EXPECT_EQ(list.DispatchListKey(13, 0), ListCommand{kindOf(m.addOrEdit())});
        return QStringLiteral("Enter");
    case 14:
        EXPECT_EQ(list.DispatchListKey(46, 0),
                  m.sel < 0 ? ListCommand{} : ListCommand{Kind::Delete});
        return QStringLiteral("Delete key");
    default: {
        static const std::pair<int, Kind> letters[] = {
            {65, Kind::Add}, {69, Kind::Edit}, {68, Kind::Delete}, {88, Kind::Exit}};
        const auto& [code, kind] = letters[random.bounded(4)];
        EXPECT_EQ(list.DispatchListKey(code, 0), ListCommand{kind});
        for (int other : {32, 66, 83, 27})
            EXPECT_EQ(list.DispatchListKey(other, 0), ListCommand{}) << "keys outside the table";
        return QStringLiteral("letter %1").arg(code);
    }
    }
}

class RandomWalk : public ::testing::TestWithParam<int> {};

TEST_P(RandomWalk, EveryStepShowsWhatTheModelShows) {
    const int modules = GetParam();
    for (quint32 seed = 1; seed <= 6; ++seed) {
        ListHarness h(modules);
        h.list.Activate();
        QRandomGenerator random(seed * 7919 + modules);
        QString history;
        ASSERT_EQ(h.screenOfList(), h.screenOfModel()) << "after the fill";
        for (int step = 0; step < 250; ++step) {
            history += randomStep(h, random) + QStringLiteral(", ");
            ASSERT_EQ(h.screenOfList(), h.screenOfModel())
                << "seed " << seed << " after: " << history.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TableSizes, RandomWalk, ::testing::Values(0, 1, 3, 7, 8, 20));

// Between two steps another program deletes the selected module; the next key finds it gone and
// the list starts again at the first module, without a box; the key does nothing more.
TEST_P(RandomWalk, SelectedModuleDeletedElsewhere) {
    const int modules = GetParam();
    if (modules == 0)
        GTEST_SKIP() << "nothing to delete";
    platform::MessageBoxScript boxes(
        [](const QString& problem) { ADD_FAILURE() << problem.toStdString(); });
    for (quint32 seed = 1; seed <= 6; ++seed) {
        ListHarness h(modules + 4);
        h.list.Activate();
        QRandomGenerator random(seed * 104729 + modules);
        QString history;
        for (int step = 0; step < 200; ++step) {
            if (h.model.sel >= 0 && h.model.n > 0 && random.bounded(6) == 0) {
                h.deleteElsewhere(h.model.sel);
                static const int needSelection[] = {40, 38, 34, 33, 40, 33};
                // Keys do nothing on a table that holds no records any more; take a refresh then.
                const int which = h.model.n == 0 ? 6 : random.bounded(7);
                if (which == 6) {
                    h.list.RefreshList();
                    history += QStringLiteral("deleted, refresh, ");
                } else {
                    // The fallback is the key's whole answer: no move from another record.
                    EXPECT_EQ(h.list.DispatchListKey(needSelection[which], 0), ListCommand{});
                    history += QStringLiteral("deleted, key %1, ").arg(needSelection[which]);
                }
                h.model.fallBack();
            } else {
                history += randomStep(h, random) + QStringLiteral(", ");
            }
            ASSERT_EQ(h.screenOfList(), h.screenOfModel())
                << "seed " << seed << " after: " << history.toStdString();
        }
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// Another program fills a table that the list showed empty: until a refresh the list stays
// empty and its keys and clicks do nothing; the refresh selects the end-of-list row on row 0.
TEST_P(RandomWalk, EmptyTableFilledElsewhere) {
    const int added = GetParam();
    if (added == 0)
        GTEST_SKIP() << "nothing to add";
    for (quint32 seed = 1; seed <= 6; ++seed) {
        ListHarness h(0);
        h.list.Activate();
        QRandomGenerator random(seed * 31 + added);
        QString history;
        for (int step = 0; step < 5; ++step)
            history += randomStep(h, random) + QStringLiteral(", ");
        h.addElsewhere(added);
        history += QStringLiteral("filled elsewhere, ");
        for (int step = 0; step < 200; ++step) {
            history += randomStep(h, random) + QStringLiteral(", ");
            ASSERT_EQ(h.screenOfList(), h.screenOfModel())
                << "seed " << seed << " after: " << history.toStdString();
        }
    }
}

// ---- Scenarios from the list's edge cases ----

struct Scenario {
    const char* name;
    int modules;
    std::vector<int> keys;         // key codes; 1000 + r clicks row r; 999 refreshes
    std::vector<const char*> rows; // "*" marks the highlighted row; "code|name"
};

void PrintTo(const Scenario& s, std::ostream* os) {
    *os << s.name;
}

class ListScenario : public ::testing::TestWithParam<Scenario> {};

TEST_P(ListScenario, ShowsTheExpectedPage) {
    const Scenario& s = GetParam();
    ListHarness h(s.modules);
    for (int key : s.keys) {
        if (key == 999)
            h.list.RefreshList();
        else if (key >= 1000)
            h.list.SelectListRow(key - 1000);
        else
            h.list.DispatchListKey(key, 0);
    }
    QStringList shown;
    for (int r = 0; r < h.list.rowCount(); ++r)
        shown << (h.list.isRowHighlighted(r) ? QStringLiteral("*") : QString()) +
                     (h.list.caption(r, 0) + u'|' + h.list.caption(r, 1)).trimmed();
    QStringList expected;
    for (const char* row : s.rows)
        expected << QString::fromLatin1(row);
    EXPECT_EQ(shown.join(u'/'), expected.join(u'/'));
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ListScenario,
    ::testing::Values(Scenario{"EmptyTable",
                               0,
                               {40, 34, 35, 36, 1000, 1003},
                               {"*|List is Empty.", "|", "|", "|", "|", "|", "|"}},
                      Scenario{"ThreeDownPastTheLast",
                               3,
                               {40, 40, 40, 40},
                               {"M00|Module 00", "M01|Module 01", "M02|Module 02", "*|End of List.",
                                "|", "|", "|"}},
                      Scenario{"ThreeUpFromTheMarker",
                               3,
                               {40, 40, 40, 38},
                               {"M00|Module 00", "M01|Module 01", "*M02|Module 02", "|End of List.",
                                "|", "|", "|"}},
                      Scenario{"SevenDownFromRowSixScrolls",
                               7,
                               {35, 36, 1006, 40},
                               {"M01|Module 01", "M02|Module 02", "M03|Module 03", "M04|Module 04",
                                "M05|Module 05", "M06|Module 06", "*|End of List."}},
                      Scenario{"UpOnTheFirstChangesNothing",
                               3,
                               {38},
                               {"*M00|Module 00", "M01|Module 01", "M02|Module 02", "|End of List.",
                                "|", "|", "|"}},
                      Scenario{"EndShowsTheLastAlone",
                               20,
                               {35},
                               {"*M19|Module 19", "|End of List.", "|", "|", "|", "|", "|"}},
                      Scenario{"PgDnKeepsRowThree",
                               20,
                               {1003, 34},
                               {"M06|Module 06", "M07|Module 07", "M08|Module 08", "*M09|Module 09",
                                "M10|Module 10", "M11|Module 11", "M12|Module 12"}},
                      Scenario{"PgDnNearTheEndStopsAtTheLast",
                               8,
                               {34, 34},
                               {"*M07|Module 07", "|End of List.", "|", "|", "|", "|", "|"}},
                      Scenario{"PgUpFromTheMarkerRow",
                               20,
                               {35, 40, 33},
                               {"*M13|Module 13", "M14|Module 14", "M15|Module 15", "M16|Module 16",
                                "M17|Module 17", "M18|Module 18", "M19|Module 19"}},
                      Scenario{"ClickMovesTheHighlightOnly",
                               7,
                               {1004},
                               {"M00|Module 00", "M01|Module 01", "M02|Module 02", "M03|Module 03",
                                "*M04|Module 04", "M05|Module 05", "M06|Module 06"}},
                      Scenario{"RefreshKeepsTheRow",
                               20,
                               {34, 1005, 999},
                               {"M06|Module 06", "M07|Module 07", "M08|Module 08", "M09|Module 09",
                                "M10|Module 10", "*M11|Module 11", "M12|Module 12"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BrowseList, SecondClickEditsAndTheMarkerRowOnlyTakesTheFocus) {
    ListHarness h(3);
    EXPECT_EQ(h.list.SelectListRow(1), ListCommand{});
    EXPECT_EQ(h.list.SelectListRow(1), ListCommand{Kind::Edit});
    const int focus = h.host.focusCalls;
    EXPECT_EQ(h.list.SelectListRow(3), ListCommand{}) << "the end-of-list row";
    EXPECT_EQ(h.host.focusCalls, focus + 1);
    EXPECT_EQ(h.list.state().intSelectedRow, 1);
}

TEST(BrowseList, ActivationRefreshesFromTheSecondOn) {
    ListHarness h(3);
    h.list.SelectListRow(1);
    h.list.Activate();
    h.fixture.addModule(QStringLiteral("M0A"), QStringLiteral("Added elsewhere"));
    EXPECT_EQ(h.list.caption(3, 1), QStringLiteral("End of List.")) << "the first activation";
    h.list.Activate();
    EXPECT_EQ(h.list.caption(3, 0), QStringLiteral("M0A"));
    EXPECT_EQ(h.list.caption(4, 1), QStringLiteral("End of List."));
    EXPECT_EQ(h.list.caption(1, 0), QStringLiteral("M01")) << "the selection keeps its row";
    EXPECT_TRUE(h.list.isRowHighlighted(1));
}

TEST(BrowseList, InputDuringARefreshScanIsIgnored) {
    // A scoped list scans for its last record and yields after each one; what arrives meanwhile
    // (here a key and a click from inside the yield) is ignored.
    browse::BrowseListConfig config = testsupport::modulesListConfig();
    config.lastRecordSearch = browse::LastRecordSearch::Scan;
    ModulesFixture fixture(12);
    auto ws = filedb::DbEngine::createWorkspace(QStringLiteral("wksNET"), QStringLiteral("admin"),
                                                QString());
    filedb::Database db = ws.openDatabase(fixture.path());
    BrowseList list(config);
    struct YieldingHost : browse::BrowseListHost {
        BrowseList* list = nullptr;
        int yields = 0;
        void yieldToEventLoop() override {
            ++yields;
            EXPECT_TRUE(list->busy());
            EXPECT_EQ(list->DispatchListKey(40, 0), ListCommand{});
            EXPECT_EQ(list->DispatchListKey(65, 0), ListCommand{});
            EXPECT_EQ(list->SelectListRow(2), ListCommand{});
            list->RefreshList(); // a nested refresh does nothing either
        }
    } host;
    host.list = &list;
    list.setHost(&host);
    list.open(db);
    list.FillFirstPage();
    EXPECT_EQ(host.yields, 0) << "the fill does not yield";
    list.RefreshList();
    EXPECT_EQ(host.yields, 12);
    EXPECT_FALSE(list.busy());
    EXPECT_EQ(list.state().intSelectedRow, 0);
    EXPECT_TRUE(list.isRowHighlighted(0));
    list.close();
    ws.close();
}

TEST(BrowseList, TableThatCannotBeReopenedLeavesAnEmptyListAndOneBox) {
    platform::MessageBoxScript boxes(
        [](const QString& problem) { ADD_FAILURE() << problem.toStdString(); });
    ListHarness h(8);
    h.list.DispatchListKey(34, 0);
    boxes.expect(QStringLiteral("Error During Processing"));
    h.db.close(); // the network database has gone away
    h.list.RefreshList();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(h.list.caption(0, 1), QStringLiteral("List is Empty."));
    EXPECT_TRUE(h.list.isRowHighlighted(0));
    EXPECT_EQ(h.list.state().strFirstBookmark, QStringLiteral(" "));
    EXPECT_EQ(h.list.state().strLastBookmark, QStringLiteral(" "));
    // Navigation is off: no key reaches the closed table, so no further box.
    for (int key : {40, 38, 33, 34, 35, 36})
        h.list.DispatchListKey(key, 0);
    EXPECT_EQ(h.list.SelectListRow(0), ListCommand{});
    EXPECT_EQ(boxes.shown().size(), 1);
}

TEST(BrowseList, NavigationOnAStalePageRecordRecoversThroughTheRefresh) {
    // The record on row 0 is deleted elsewhere; before Down acts the list finds its top gone and
    // refreshes around the unchanged selection (one record fewer precedes it, so it moves up to
    // row 5); Down then moves it to row 6.
    ListHarness h(20);
    h.list.SelectListRow(6);
    h.fixture.deleteModule(h.marks[0]);
    h.list.DispatchListKey(40, 0);
    EXPECT_EQ(h.list.state().strSelectedBookmark, h.marks[7]);
    EXPECT_EQ(h.list.state().intSelectedRow, 6);
    EXPECT_EQ(h.list.caption(0, 0), QStringLiteral("M01"));
    EXPECT_EQ(h.list.caption(6, 0), QStringLiteral("M07"));
    EXPECT_TRUE(h.list.isRowHighlighted(6));
}

TEST(BrowseList, ClickAndEditActOnTheRecordTheRowShows) {
    // A module on the page is deleted elsewhere: the rows below it move up before the click
    // acts, so the clicked row's record is the one selected, and a second click edits it.
    ListHarness h(20);
    h.list.SelectListRow(1);
    h.fixture.deleteModule(h.marks[2]);
    h.list.DispatchListKey(40, 0);
    h.list.DispatchListKey(40, 0);
    EXPECT_EQ(h.list.caption(2, 0), QStringLiteral("M03"));
    EXPECT_EQ(h.list.caption(3, 0), QStringLiteral("M04"));
    EXPECT_EQ(h.list.state().strSelectedBookmark, h.marks[4]);
    EXPECT_TRUE(h.list.isRowHighlighted(3));
    h.fixture.deleteModule(h.marks[0]);
    EXPECT_EQ(h.list.SelectListRow(4), ListCommand{});
    EXPECT_EQ(h.list.caption(4, 0), QStringLiteral("M06")) << "the page was drawn again first";
    EXPECT_EQ(h.list.state().strSelectedBookmark, h.list.rowBookmark(4));
    EXPECT_EQ(h.list.SelectListRow(4), ListCommand{Kind::Edit});
    EXPECT_EQ(h.list.state().strSelectedBookmark, h.marks[6]);
}

TEST(BrowseList, ATableEmptiedElsewhereShowsTheEmptyListAtTheNextKey) {
    ListHarness h(10);
    h.list.DispatchListKey(34, 0);
    h.fixture.deleteAllModules();
    for (int key : {40, 34, 35, 36}) {
        h.list.DispatchListKey(key, 0);
        EXPECT_EQ(h.list.caption(0, 1), QStringLiteral("List is Empty."));
        EXPECT_TRUE(h.list.isKeyCellBlank(1));
        EXPECT_EQ(h.list.state().strSelectedBookmark, QStringLiteral(" "));
    }
    EXPECT_EQ(h.list.DispatchListKey(69, 0), ListCommand{Kind::Edit}) << "the window checks E";
    EXPECT_EQ(h.list.DispatchListKey(13, 0), ListCommand{Kind::Add});
}

} // namespace

namespace {

TEST(BrowseList, PgUpAfterAnEmptyTableWasFilledElsewhere) {
    // The refresh leaves the end-of-list row selected on row 0 with no record on top; PgUp then
    // shows the page that ends six records above the last one.
    ListHarness h(0);
    h.addElsewhere(10);
    h.list.RefreshList();
    EXPECT_EQ(h.list.caption(0, 1), QStringLiteral("End of List."));
    EXPECT_EQ(h.list.state().strTopBookmark, QStringLiteral(" "));
    h.list.DispatchListKey(33, 0);
    EXPECT_EQ(h.list.state().strSelectedBookmark, h.marks[3]);
    EXPECT_EQ(h.list.state().strTopBookmark, h.marks[3]);
    EXPECT_EQ(h.list.state().intSelectedRow, 0);
    EXPECT_EQ(h.list.caption(6, 1), ModulesFixture::name(59));
    EXPECT_TRUE(h.list.isRowHighlighted(0));
}

} // namespace
