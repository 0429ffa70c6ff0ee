// The user rights window and the template fill: the template column (blank, code, "????????"),
// Update leaving the template mark alone, the fill replacing only the chosen template's rights,
// Exit and a close request stopping the copy, and the template tags a fill refuses.
#include "BatchPacingScope.h"
#include "RightsFixture.h"
#include "ScriptedBoxes.h"
#include "WidgetDriver.h"

#include "framework/TextBox.h"
#include "rights/frmPLKURL02.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

using rights::frmPLKURL02;
using rights::TemplateChoice;
using rightstest::RightsFixture;
using testsupport::click;
using testsupport::control;
using testsupport::focusName;
using testsupport::press;
using testsupport::ScriptedBoxes;
using testsupport::type;

namespace {

const QStringList kRightFields{QStringLiteral("USERTAG"), QStringLiteral("UAITAG"),
                               QStringLiteral("ALLOWED"), QStringLiteral("URTTAG")};

class UserRightsWindowTest : public ::testing::Test {
protected:
    UserRightsWindowTest() {
        for (int i = 1; i <= 40; ++i)
            fixture.addAccessItem(i, QStringLiteral("ITEM%1").arg(i, 2, 10, QLatin1Char('0')),
                                  QStringLiteral("Item %1").arg(i));
        fixture.addTemplate(1, QStringLiteral("T1"), QStringLiteral("First"));
        fixture.addTemplate(2, QStringLiteral("T2"), QStringLiteral("Second"));
        fixture.addRow(
            QStringLiteral("USERLIST"),
            {{"USERTAG", 7}, {"UserName", "jmorrow"}, {"REMARKS", "Estimator"}, {"ADMIN", false}});
    }
    ~UserRightsWindowTest() override {
        if (window)
            delete window.data();
    }
    void addRight(int user, int item, const filedb::Value& templateTag) {
        testsupport::Row row{{"USERTAG", user}, {"UAITAG", item}, {"ALLOWED", true}};
        if (!templateTag.isNull())
            row.push_back({"URTTAG", templateTag});
        fixture.addRow(QStringLiteral("USERRIGHTS"), row);
    }
    void open() {
        window = new frmPLKURL02;
        window->strPathText = fixture.folder();
        window->lngMAINHeight = 9000;
        window->lngMAINWidth = 12000;
        window->strUSERBOOKMARK =
            fixture.bookmarks(QStringLiteral("USERLIST"), QStringLiteral("USERNAME"))[0];
        window->setChooser([this](const QString& path) {
            EXPECT_EQ(path, fixture.folder());
            ++chooserShown;
            return choice;
        });
        window->load();
        testsupport::showActive(window);
    }
    QString row(int r) {
        auto& list = window->list();
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << list.caption(r, c).trimmed();
        return (list.isRowHighlighted(r) ? QStringLiteral("*") : QString()) + cells.join(u'|');
    }
    QPushButton* button(const char* name) {
        return control<QPushButton>(window, QString::fromLatin1(name));
    }
    // The user's rights as "UAITAG|URTTAG", in index order.
    QStringList rights(int user = 7) {
        QStringList result;
        for (const QString& r : fixture.rows(QStringLiteral("USERRIGHTS"),
                                             QStringLiteral("USERRIGHTS"), kRightFields)) {
            const QStringList f = r.split(u'|');
            if (f[0] == QString::number(user))
                result << f[1] + u'|' + f[3];
        }
        return result;
    }

    ScriptedBoxes boxes;
    RightsFixture fixture;
    QPointer<frmPLKURL02> window;
    TemplateChoice choice;
    int chooserShown = 0;
};

TEST_F(UserRightsWindowTest, ShowsWhereEachRightCameFrom) {
    addRight(7, 1, filedb::Value());   // entered by hand
    addRight(7, 2, filedb::Value(1));  // from T1
    addRight(7, 3, filedb::Value(9));  // from a template since deleted
    addRight(7, 99, filedb::Value(0)); // its access item is gone
    addRight(8, 4, filedb::Value(1));  // another user's
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Assign User Rights "));
    EXPECT_EQ(window->lblUSERNAME->text(), QStringLiteral("jmorrow"));
    EXPECT_EQ(window->lblREMARKS->text(), QStringLiteral("Estimator"));
    EXPECT_EQ(row(0), QStringLiteral("*ITEM01|Item 1|Yes|"));
    EXPECT_EQ(row(1), QStringLiteral("ITEM02|Item 2|Yes|T1"));
    EXPECT_EQ(row(2), QStringLiteral("ITEM03|Item 3|Yes|????????"));
    EXPECT_EQ(row(3), QStringLiteral("????????|") + QString(30, u'?') + QStringLiteral("|Yes|"));
    EXPECT_EQ(row(4), QStringLiteral("|End of List.||"));
    testsupport::shoot(window, QStringLiteral("frmPLKURL02"));
}

TEST_F(UserRightsWindowTest, UpdateLeavesTheTemplateMarkAsItWas) {
    addRight(7, 2, filedb::Value(1));
    open();
    press(Qt::Key_E);
    EXPECT_FALSE(button("cmdURTFill")->isVisible()) << "no fill while editing";
    window->txtUAICODE()->setText(QStringLiteral("item05"));
    window->txtALLOWED()->setText(QStringLiteral("n"));
    click(button("cmdUpdate"));
    press(Qt::Key_A);
    window->txtUAICODE()->setText(QStringLiteral("ITEM06"));
    window->txtALLOWED()->setText(QStringLiteral("Y"));
    click(button("cmdUpdate"));
    EXPECT_EQ(
        fixture.rows(QStringLiteral("USERRIGHTS"), QStringLiteral("USERRIGHTS"), kRightFields),
        (QStringList{QStringLiteral("7|5|False|1"), QStringLiteral("7|6|True|<Null>")}));
}

// A fill replaces the user's rights of the chosen template by its current items; rights entered
// by hand and rights of other templates stay; the list restarts on the user's first right.
TEST_F(UserRightsWindowTest, AFillReplacesOnlyTheChosenTemplatesRights) {
    addRight(7, 1, filedb::Value());
    addRight(7, 2, filedb::Value(0));
    addRight(7, 3, filedb::Value(1)); // a T1 right, replaced
    addRight(7, 4, filedb::Value(2));
    addRight(8, 3, filedb::Value(1)); // another user's T1 right
    fixture.addTemplateItem(1, 3, true);
    fixture.addTemplateItem(1, 5, false);
    fixture.addTemplateItem(2, 9, true);
    open();
    press(Qt::Key_Down);
    choice = {true, 1};
    for (int fill = 0; fill < 2; ++fill) { // twice: still one copy
        click(button("cmdURTFill"));
        EXPECT_EQ(chooserShown, fill + 1);
        EXPECT_EQ(rights(), (QStringList{"1|<Null>", "2|0", "3|1", "4|2", "5|1"}));
    }
    EXPECT_EQ(rights(8), QStringList{"3|1"});
    EXPECT_EQ(row(0), QStringLiteral("*ITEM01|Item 1|Yes|"));
    EXPECT_FALSE(window->bolRunning);

    // A template without items: its rights go, nothing comes.
    fixture.empty(QStringLiteral("URTITEMS"));
    click(button("cmdURTFill"));
    EXPECT_EQ(rights(), (QStringList{"1|<Null>", "2|0", "4|2"}));
}

TEST_F(UserRightsWindowTest, ACancelledChoiceChangesNothing) {
    addRight(7, 1, filedb::Value(1));
    addRight(7, 2, filedb::Value(1));
    fixture.addTemplateItem(1, 5, true);
    open();
    press(Qt::Key_Down);
    choice = {false, 1};
    click(button("cmdURTFill"));
    EXPECT_EQ(rights(), (QStringList{"1|1", "2|1"}));
    EXPECT_EQ(row(1), QStringLiteral("*ITEM02|Item 2|Yes|T1")) << "the list is not repainted";
}

TEST_F(UserRightsWindowTest, AFillFromATagBelowOneIsRefused) {
    addRight(7, 1, filedb::Value());
    addRight(7, 2, filedb::Value(0));
    open();
    choice = {true, 0};
    boxes.expect(QStringLiteral("Invalid Item"));
    click(button("cmdURTFill"));
    EXPECT_EQ(rights(), (QStringList{"1|<Null>", "2|0"})) << "rights entered by hand stay";
}

// Exit (and a close request) during the copy stop it after the batch being written (one row
// here); the window stays open and shows what was copied. The stop comes between two batches of
// the copy, after the deletes of the rights an earlier fill left.
TEST_F(UserRightsWindowTest, ExitOrACloseRequestStopsTheCopy) {
    for (int i = 1; i <= 30; ++i)
        fixture.addTemplateItem(1, i, true);
    open();
    choice = {true, 1};
    struct Case {
        const char* what;
        std::function<void(frmPLKURL02*)> stop;
    };
    const Case cases[] = {
        {"Exit", [](frmPLKURL02* w) { w->findChild<QPushButton*>("cmdExit")->click(); }},
        {"close", [](frmPLKURL02* w) { EXPECT_FALSE(w->close()); }},
        {"key X", [](frmPLKURL02*) { press(Qt::Key_X); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int copiedWhenStopped = -1;
        testsupport::BatchPacingScope pacing(1, [this, &c, &copiedWhenStopped] {
            if (window->bolRunning && copiedWhenStopped < 0) {
                c.stop(window);
                copiedWhenStopped = static_cast<int>(rights().size());
            }
        });
        click(button("cmdURTFill"));
        ASSERT_FALSE(window.isNull()) << "the window stays open";
        EXPECT_FALSE(window->bolRunning);
        EXPECT_EQ(copiedWhenStopped, 1);
        EXPECT_EQ(static_cast<int>(rights().size()), copiedWhenStopped)
            << "nothing after the batch being written";
        EXPECT_EQ(row(0), QStringLiteral("*ITEM01|Item 1|Yes|T1"));
    }
    // Outside a copy, Exit closes the window.
    click(button("cmdExit"));
    EXPECT_TRUE(window.isNull());
}

} // namespace

namespace {

// A second window of the same user, whose fill is started while the first window's copy pauses
// between two batches: it is refused with a box, and the user holds the template's items once.
// A delete of one of the user's rights there waits for the fill's end in the same way.
TEST_F(UserRightsWindowTest, OneFillOfAUserRunsAtATime) {
    for (int i = 1; i <= 10; ++i)
        fixture.addTemplateItem(1, i, true);
    open();
    choice = {true, 1};
    QPointer<frmPLKURL02> first = window;
    open();
    QPointer<frmPLKURL02> second = window;
    window = first;
    int gaps = 0;
    {
        testsupport::BatchPacingScope pacing(3, [&] {
            if (++gaps != 1)
                return;
            boxes.expect(QStringLiteral("Being Filled from a URT in Another Window"));
            second->FillFromTemplate();
            EXPECT_EQ(boxes.last().title, QStringLiteral("Cannot Update Record"));
            EXPECT_EQ(rights().size(), 3) << "the second fill wrote nothing";
        });
        first->FillFromTemplate();
    }
    QStringList once;
    for (int i = 1; i <= 10; ++i)
        once << QStringLiteral("%1|1").arg(i);
    EXPECT_EQ(rights(), once);
    // Once the fill has ended, the other window fills as usual.
    second->FillFromTemplate();
    EXPECT_EQ(rights(), once);
    delete second.data();
}

// Another program deletes the template while the fill copies it: all at once between two
// batches, or as a delete in batches does, the items first and the template a batch later, so
// that the copy runs out of items while the template still stands. Either way the user holds none
// of the template's rows, never a part of its items: a template found gone ends the fill with the
// box; one that still stands, without items, when the copy ends is copied as it is then.
TEST_F(UserRightsWindowTest, ATemplateDeletedDuringTheFillLeavesNoneOfItsRows) {
    struct Case {
        const char* what;
        int itemsGoneAtGap;
        int templateGoneAtGap;
        bool box;
    };
    const Case cases[] = {{"whole, between two batches", 2, 2, true},
                          {"items first, the template after the copy's end", 2, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture.empty(QStringLiteral("URTITEMS"));
        fixture.empty(QStringLiteral("USERRIGHTS"));
        fixture.empty(QStringLiteral("URTEMPLATES"));
        fixture.addTemplate(1, QStringLiteral("T1"), QStringLiteral("First"));
        fixture.addTemplate(2, QStringLiteral("T2"), QStringLiteral("Second"));
        for (int i = 1; i <= 5; ++i)
            fixture.addTemplateItem(1, i, true);
        addRight(7, 20, 2);
        addRight(7, 21, filedb::Value());
        open();
        choice = {true, 1};
        int gaps = 0;
        {
            testsupport::BatchPacingScope pacing(2, [&] {
                ++gaps;
                if (gaps == c.itemsGoneAtGap)
                    fixture.deleteWhere(QStringLiteral("URTITEMS"), QStringLiteral("URTTAG"), 1);
                if (gaps == c.templateGoneAtGap)
                    fixture.deleteWhere(QStringLiteral("URTEMPLATES"), QStringLiteral("URTTAG"), 1);
            });
            if (c.box)
                boxes.expect(QStringLiteral("User Rights Template No Longer Exists."));
            click(button("cmdURTFill"));
        }
        EXPECT_EQ(rights(), (QStringList{QStringLiteral("20|2"), QStringLiteral("21|<Null>")}))
            << "the other template's and the hand-entered rights stay";
        ASSERT_FALSE(window.isNull());
        EXPECT_FALSE(window->bolRunning);
        delete window.data();
    }
}

} // namespace
