// A user's rights list filled while another program refills that user's rights: the other
// program deletes (and adds) rights after the list has found its first right and before it draws
// the page. The list then draws the page from the right that is first in the file at that
// moment, with no box; the refresh's fallback to the first right does the same. The list's
// search for its last right is made to yield here, which is where the other program writes:
// between the two steps, not at a moment left to chance.
#include "RightsFixture.h"

#include "OtherProgram.h"
#include "ScriptedBoxes.h"

#include "browse/BrowseList.h"
#include "rights/AccessItemLookup.h"
#include "rights/TemplateCodeLookup.h"
#include "rights/UserRightsList.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using rightstest::RightsFixture;

namespace {

constexpr int kUser = 7;

// Runs the other program's write at one yield of the list's scan.
class WritingHost : public browse::BrowseListHost {
public:
    int yields = 0;
    int writeAt = 0; // 0: never
    std::function<void()> write;

    void yieldToEventLoop() override {
        if (++yields == writeAt && write)
            write();
    }
};

// The rights list of user 7 over a network database: twelve rights (items 1 to 12), with the
// rights of a user before and one after it around them.
class RightsListDuringRefill {
public:
    RightsListDuringRefill() {
        for (int i = 0; i <= 12; ++i)
            fixture.addAccessItem(i, QStringLiteral("ITEM%1").arg(i, 2, 10, QLatin1Char('0')),
                                  QStringLiteral("Item %1").arg(i));
        for (int user : {kUser - 1, kUser + 1})
            addRight(user, 5);
        for (int i = 1; i <= 12; ++i)
            addRight(kUser, i);
        ws = filedb::DbEngine::createWorkspace(QStringLiteral("wksNET"), QStringLiteral("admin"),
                                               QString());
        db = ws.openDatabase(fixture.path());
        items->open(db);
        codes->open(db);
        browse::BrowseListConfig config = rights::userRightsListConfig(items, codes);
        config.lastRecordSearch = browse::LastRecordSearch::ScanYielding;
        list = std::make_unique<browse::BrowseList>(config);
        list->setHost(&host);
        list->open(db);
        list->setScopeValues({filedb::Value::longValue(kUser)});
    }
    ~RightsListDuringRefill() {
        list->close();
        items->close();
        codes->close();
        ws.close();
    }

    void addRight(int user, int item) {
        fixture.addRow(QStringLiteral("USERRIGHTS"),
                       {{"USERTAG", user}, {"UAITAG", item}, {"ALLOWED", true}, {"URTTAG", 0}});
    }
    // The other program's SQL at the `at`th yield of the list's scans.
    void writeAt(int at, const char* sql) {
        host.writeAt = at;
        host.write = [this, sql] { testsupport::otherProgramSql(fixture.path(), sql); };
    }

    // Each row's code, or the marker it shows; "*" before the highlighted row.
    QStringList page() const {
        QStringList rows;
        for (int r = 0; r < list->rowCount(); ++r) {
            const int column = list->isKeyCellBlank(r) ? list->config().markerColumn : 0;
            rows << (list->isRowHighlighted(r) ? QStringLiteral("*") : QString()) +
                        list->caption(r, column).trimmed();
        }
        return rows;
    }
    // The bookmark of user 7's first right as another connection reads the file; blank for none.
    QString firstRightInFile() {
        const QStringList rows =
            fixture.rows(QStringLiteral("USERRIGHTS"), QStringLiteral("USERRIGHTS"), {"USERTAG"});
        const QStringList marks =
            fixture.bookmarks(QStringLiteral("USERRIGHTS"), QStringLiteral("USERRIGHTS"));
        const auto at = rows.indexOf(QString::number(kUser));
        return at < 0 ? QStringLiteral(" ") : marks[at];
    }

    testsupport::ScriptedBoxes boxes;
    RightsFixture fixture;
    filedb::Workspace ws;
    filedb::Database db;
    std::shared_ptr<rights::AccessItemLookup> items = std::make_shared<rights::AccessItemLookup>();
    std::shared_ptr<rights::TemplateCodeLookup> codes =
        std::make_shared<rights::TemplateCodeLookup>();
    WritingHost host;
    std::unique_ptr<browse::BrowseList> list;
};

struct Refill {
    const char* what;
    const char* sql; // run after the fill has found user 7's first right
    QStringList page;
};

void PrintTo(const Refill& r, std::ostream* os) {
    *os << r.what;
}

class RightsListFillDuringRefill : public ::testing::TestWithParam<Refill> {};

TEST_P(RightsListFillDuringRefill, DrawsThePageFromTheRightThatIsFirstNow) {
    const Refill& refill = GetParam();
    RightsListDuringRefill h;
    h.writeAt(1, refill.sql);
    h.list->FillFirstPage();
    ASSERT_GE(h.host.yields, 1) << "the other program never wrote";
    EXPECT_EQ(h.page(), refill.page);
    const QString first = h.firstRightInFile();
    EXPECT_EQ(h.list->state().strFirstBookmark, first);
    EXPECT_EQ(h.list->state().strTopBookmark, first);
    EXPECT_EQ(h.list->state().strSelectedBookmark, first);
    EXPECT_EQ(h.list->rowBookmark(0), first);
    EXPECT_EQ(h.list->state().intSelectedRow, 0);
    EXPECT_TRUE(h.boxes.shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Refills, RightsListFillDuringRefill,
    ::testing::Values(
        Refill{"TheFirstRightDeleted",
               "DELETE FROM USERRIGHTS WHERE USERTAG = 7 AND UAITAG = 1",
               {"*ITEM02", "ITEM03", "ITEM04", "ITEM05", "ITEM06", "ITEM07", "ITEM08"}},
        Refill{"TheWholeFirstPageDeleted",
               "DELETE FROM USERRIGHTS WHERE USERTAG = 7 AND UAITAG <= 7",
               {"*ITEM08", "ITEM09", "ITEM10", "ITEM11", "ITEM12", "End of List.", ""}},
        Refill{"EveryRightDeleted",
               "DELETE FROM USERRIGHTS WHERE USERTAG = 7",
               {"*List is Empty.", "", "", "", "", "", ""}},
        Refill{"EveryRightDeletedAndSomeCopiedAgain",
               "DELETE FROM USERRIGHTS WHERE USERTAG = 7; "
               "INSERT INTO USERRIGHTS(USERTAG, UAITAG, ALLOWED, URTTAG) "
               "VALUES(7, 2, 1, 0), (7, 4, 1, 0), (7, 6, 1, 0)",
               {"*ITEM02", "ITEM04", "ITEM06", "End of List.", "", "", ""}},
        Refill{"ARightAddedBeforeTheFirst",
               "INSERT INTO USERRIGHTS(USERTAG, UAITAG, ALLOWED, URTTAG) VALUES(7, 0, 1, 0)",
               {"*ITEM00", "ITEM01", "ITEM02", "ITEM03", "ITEM04", "ITEM05", "ITEM06"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(RightsListRefreshDuringRefill, TheFallBackToTheFirstRightFindsItAgainWhenItIsDeleted) {
    // The selected right is gone, so the refresh falls back to the first right; another program
    // deletes that one too once the fallback has found it.
    RightsListDuringRefill h;
    h.list->FillFirstPage();
    h.list->SelectListRow(2);
    testsupport::otherProgramSql(h.fixture.path(),
                                 "DELETE FROM USERRIGHTS WHERE USERTAG = 7 AND UAITAG = 3");
    // The refresh's own scan yields at each of the eleven rights left; the fallback's first yield
    // comes next.
    h.host.yields = 0;
    h.writeAt(12, "DELETE FROM USERRIGHTS WHERE USERTAG = 7 AND UAITAG = 1");
    h.list->RefreshList();
    ASSERT_GE(h.host.yields, 12) << "the fallback did not scan";
    EXPECT_EQ(h.page(),
              QStringList({"*ITEM02", "ITEM04", "ITEM05", "ITEM06", "ITEM07", "ITEM08", "ITEM09"}));
    EXPECT_EQ(h.list->state().strFirstBookmark, h.firstRightInFile());
    EXPECT_EQ(h.list->state().strSelectedBookmark, h.firstRightInFile());
    EXPECT_TRUE(h.boxes.shown().isEmpty());
}

} // namespace
