// A button pressed by its access key does what a click on it or Tab and Space do, in the running
// program: the checks that run when the button gets the focus or a box loses it run first. For
// every button with an access key and such a check (the template chooser's OK reached by the
// rights window's Fill, Update of the rights and template-item windows, Update of the job-site
// list, whose boxes change their text when they lose the focus), after a valid value, a refused
// value corrected, and a value changed after it was checked, the rows stored and the boxes shown
// are the same whichever way the button is pressed.
#include "ProgramWindows.h"

#include "WidgetDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <functional>

using testsupport::click;
using testsupport::control;
using testsupport::focusName;
using testsupport::press;
using testsupport::type;

namespace {

enum class Press { Click, TabAndSpace, AccessKey };

std::string pressName(Press how) {
    switch (how) {
    case Press::Click:
        return "click";
    case Press::TabAndSpace:
        return "tab_and_space";
    case Press::AccessKey:
        return "access_key";
    }
    return "?";
}

void PrintTo(Press how, std::ostream* os) {
    *os << pressName(how);
}

// Presses the button named `name` of `window`, the focus standing in the box before it.
void pressButton(QWidget* window, const QString& name, Qt::Key letter, Press how) {
    auto* button = control<QAbstractButton>(window, name);
    switch (how) {
    case Press::Click:
        click(button);
        break;
    case Press::TabAndSpace:
        // A refused check hands the focus back to its box; the user then has nothing to press.
        press(Qt::Key_Tab);
        if (QApplication::focusWidget() == button)
            press(Qt::Key_Space);
        break;
    case Press::AccessKey:
        press(letter, Qt::AltModifier);
        break;
    }
}

// A scenario on one button: what the user types before pressing it, the boxes that must come
// (their texts, in order), and the rows stored afterwards.
struct Scenario {
    const char* name;
    std::function<void()> typeBefore;
    QStringList boxes;
    QStringList rows;
};

class AccessKeyPress : public shelltest::ProgramWindows {
protected:
    ~AccessKeyPress() override {
        for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
            sub->close();
        testsupport::settle();
    }

    // The rows of `table` in `database` whose `keyField` holds `key`, each as the texts of
    // `fields` joined by "|", sorted.
    QStringList rows(const QString& database, const QString& table, const QString& keyField,
                     const filedb::Value& key, const QStringList& fields) {
        QStringList result;
        filedb::Database db = ws.openDatabase(database);
        filedb::Recordset rs = db.openRecordset(table);
        for (; !rs.eof(); rs.moveNext()) {
            if (rs.collect(keyField).toString() != key.toString())
                continue;
            QStringList texts;
            for (const QString& field : fields) {
                const filedb::Value value = rs.collect(field);
                texts << (value.isNull() ? QStringLiteral("<Null>") : value.toString());
            }
            result << texts.join(u'|');
        }
        rs.close();
        db.close();
        result.sort();
        return result;
    }
    QStringList rightsOf(int userTag) {
        return rows(
            networkDatabasePath(), QStringLiteral("USERRIGHTS"), QStringLiteral("USERTAG"),
            filedb::Value(userTag),
            {QStringLiteral("UAITAG"), QStringLiteral("ALLOWED"), QStringLiteral("URTTAG")});
    }
    QStringList itemsOf(int templateTag) {
        return rows(networkDatabasePath(), QStringLiteral("URTITEMS"), QStringLiteral("URTTAG"),
                    filedb::Value(templateTag),
                    {QStringLiteral("UAITAG"), QStringLiteral("ALLOWED")});
    }
    QStringList shownBoxes() const {
        QStringList texts;
        for (const platform::BoxRequest& box : boxes.shown())
            texts << box.text;
        return texts;
    }
    void expectBoxes(const QStringList& texts) {
        for (const QString& text : texts)
            boxes.expect(text);
    }

    // Opens the list of menu item `command`, selects its row `row` and opens that record's
    // detail window with the button `detail`.
    QWidget* openDetail(const char* command, int row, const QString& detail) {
        choose(command);
        for (int i = 0; i < row; ++i)
            press(Qt::Key_Down);
        click(control<QAbstractButton>(activeChild(), detail));
        return activeChild();
    }
};

// ---- The template chooser's OK, reached by Fill in the rights window of lchen (tag 4), whose
// rights are three entered by hand. ESTIMATE (tag 2) holds items 10 to 14, PAYROLL (tag 3)
// items 10, 14, 15 and 16.

const QStringList kLchenAfterEstimate{"10|True|2",      "11|True|2",      "12|True|2",
                                      "13|True|2",      "14|False|2",     "17|True|<Null>",
                                      "18|True|<Null>", "19|False|<Null>"};

std::vector<Scenario> chooserScenarios() {
    return {
        {"valid", [] { type(QStringLiteral("ESTIMATE")); }, {}, kLchenAfterEstimate},
        {"refused_corrected",
         [] {
             type(QStringLiteral("NOPE"));
             press(Qt::Key_Tab);
             type(QStringLiteral("ESTIMATE"));
         },
         {QStringLiteral("Cannot Find User Rights Template Code: NOPE")},
         kLchenAfterEstimate},
        {"changed_after_check",
         [] {
             type(QStringLiteral("PAYROLL"));
             press(Qt::Key_Tab);
             EXPECT_EQ(focusName(), QStringLiteral("cmdOK")) << "PAYROLL was checked";
             press(Qt::Key_Backtab);
             type(QStringLiteral("ESTIMATE"));
         },
         {},
         kLchenAfterEstimate},
    };
}

class ChooserOk : public AccessKeyPress,
                  public ::testing::WithParamInterface<std::tuple<int, Press>> {};

TEST_P(ChooserOk, FillsFromTheTemplateTheBoxShows) {
    const Scenario scenario = chooserScenarios().at(std::get<0>(GetParam()));
    const Press how = std::get<1>(GetParam());
    QWidget* rights = openDetail("miPLKURL01", 3, QStringLiteral("cmdDetail"));
    ASSERT_EQ(rights->objectName(), QStringLiteral("frmPLKURL02"));
    expectBoxes(scenario.boxes);
    bool closedByOk = false;
    whenModalShown([&](QWidget* chooser) {
        EXPECT_EQ(chooser->objectName(), QStringLiteral("frmPLKURL05"));
        scenario.typeBefore();
        pressButton(chooser, QStringLiteral("cmdOK"), Qt::Key_O, how);
        closedByOk = !chooser->isVisible();
        if (!closedByOk)
            qobject_cast<QDialog*>(chooser)->reject(); // never leave the test waiting
    });
    press(Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(closedByOk);
    EXPECT_EQ(shownBoxes(), scenario.boxes);
    EXPECT_EQ(rightsOf(4), scenario.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, ChooserOk,
    ::testing::Combine(::testing::Range(0, 3),
                       ::testing::Values(Press::Click, Press::TabAndSpace, Press::AccessKey)),
    [](const auto& info) {
        return std::string(chooserScenarios().at(std::get<0>(info.param)).name) + "_" +
               pressName(std::get<1>(info.param));
    });

// ---- Update of the two windows over access-item rows: a new row of item CREWS (tag 16), its
// Allowed box the last before Update.

const QString kNotYesNo = QStringLiteral("'Allowed' Option Must Be 'Y/N'.");

struct RowsWindow {
    const char* name;
    const char* command; // the list the window is opened from
    int row;             // the owner's row in that list
    const char* detail;  // the list's button that opens the window
    int ownerTag;
    bool userRights; // the rows are a user's rights, else a template's items
    QStringList before;
};

const RowsWindow kRowsWindows[] = {
    {"rights",
     "miPLKURL01",
     3,
     "cmdDetail",
     4,
     true,
     {"17|True|<Null>", "18|True|<Null>", "19|False|<Null>"}},
    {"template_items",
     "miPLKURT01",
     1,
     "cmdDetail",
     2,
     false,
     {"10|True", "11|True", "12|True", "13|True", "14|False"}},
};

std::vector<Scenario> updateScenarios(bool userRights, const QStringList& before) {
    QStringList added = before;
    added << (userRights ? QStringLiteral("16|True|<Null>") : QStringLiteral("16|True"));
    added.sort();
    const auto code = [] {
        type(QStringLiteral("CREWS"));
        press(Qt::Key_Tab);
    };
    return {
        {"valid",
         [code] {
             code();
             type(QStringLiteral("y"));
         },
         {},
         added},
        {"refused_corrected",
         [code] {
             code();
             type(QStringLiteral("x"));
             press(Qt::Key_Tab);
             type(QStringLiteral("y"));
         },
         {kNotYesNo},
         added},
        {"changed_after_check",
         [code] {
             code();
             type(QStringLiteral("y"));
             press(Qt::Key_Tab);
             EXPECT_EQ(focusName(), QStringLiteral("cmdUpdate")) << "the row was checked";
             press(Qt::Key_Backtab);
             type(QStringLiteral("x"));
         },
         {kNotYesNo},
         before},
    };
}

class RowsUpdate : public AccessKeyPress,
                   public ::testing::WithParamInterface<std::tuple<int, int, Press>> {};

TEST_P(RowsUpdate, StoresTheRowTheBoxesShowOrNothing) {
    const RowsWindow& target = kRowsWindows[std::get<0>(GetParam())];
    const Scenario scenario =
        updateScenarios(target.userRights, target.before).at(std::get<1>(GetParam()));
    const Press how = std::get<2>(GetParam());
    QWidget* window = openDetail(target.command, target.row, QString::fromLatin1(target.detail));
    const auto stored = [&] {
        return target.userRights ? rightsOf(target.ownerTag) : itemsOf(target.ownerTag);
    };
    ASSERT_EQ(stored(), target.before);
    click(control<QAbstractButton>(window, QStringLiteral("cmdAdd")));
    ASSERT_EQ(focusName(), QStringLiteral("txtUAICODE"));
    expectBoxes(scenario.boxes);

    scenario.typeBefore();
    pressButton(window, QStringLiteral("cmdUpdate"), Qt::Key_U, how);
    EXPECT_EQ(shownBoxes(), scenario.boxes);
    EXPECT_EQ(stored(), scenario.rows);
    const bool storedRow = scenario.rows != target.before;
    EXPECT_EQ(control<QAbstractButton>(window, QStringLiteral("cmdUpdate"))->isVisible(),
              !storedRow)
        << "the edit ends only with a stored row";
}

INSTANTIATE_TEST_SUITE_P(
    Presses, RowsUpdate,
    ::testing::Combine(::testing::Range(0, 2), ::testing::Range(0, 3),
                       ::testing::Values(Press::Click, Press::TabAndSpace, Press::AccessKey)),
    [](const auto& info) {
        const RowsWindow& target = kRowsWindows[std::get<0>(info.param)];
        return std::string(target.name) + "_" +
               updateScenarios(target.userRights, target.before).at(std::get<1>(info.param)).name +
               "_" + pressName(std::get<2>(info.param));
    });

// ---- Update of the job-site list: the name is upper-cased and the folder loses its trailing
// separator when their boxes lose the focus, so the row stored is the one the boxes show.

class JobSiteUpdate : public AccessKeyPress, public ::testing::WithParamInterface<Press> {};

TEST_P(JobSiteUpdate, StoresWhatTheBoxesShowOnceLeft) {
    choose("miDBBrowse");
    QWidget* list = activeChild();
    click(control<QAbstractButton>(list, QStringLiteral("cmdAdd")));
    ASSERT_EQ(focusName(), QStringLiteral("txtPATHNAME"));
    type(QStringLiteral("north"));
    press(Qt::Key_Tab);
    type(QStringLiteral("/jobs/north/"));
    pressButton(list, QStringLiteral("cmdUpdate"), Qt::Key_U, GetParam());
    EXPECT_EQ(shownBoxes(), QStringList());
    EXPECT_EQ(rows(QStringLiteral("DBPATHS.MDB"), QStringLiteral("DBPATHS"),
                   QStringLiteral("PATHNAME"), filedb::Value(QStringLiteral("NORTH")),
                   {QStringLiteral("PATHNAME"), QStringLiteral("PathText")}),
              QStringList{QStringLiteral("NORTH|/jobs/north")});
}

INSTANTIATE_TEST_SUITE_P(Presses, JobSiteUpdate,
                         ::testing::Values(Press::Click, Press::TabAndSpace, Press::AccessKey),
                         [](const auto& info) { return pressName(info.param); });

} // namespace
