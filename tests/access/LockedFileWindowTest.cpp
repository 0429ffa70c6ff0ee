// The modules window while another program holds the file's exclusive lock (BEGIN EXCLUSIVE in
// the sqlite3 shell), one case per action: the action shows one box naming the lock, the list
// keeps the rows it showed, nothing is stored, and once the lock is released the same window
// does what the action asked.
#include "ModulesFixture.h"
#include "OtherProgram.h"
#include "WindowDriver.h"

#include "access/frmPLKMOD01.h"
#include "framework/TextBox.h"

#include <QPointer>
#include <QPushButton>
#include <functional>
#include <memory>

using accesstest::click;
using accesstest::control;
using accesstest::press;
using accesstest::ScriptedBoxes;
using accesstest::type;
using netaccess::frmPLKMOD01;
using platform::BoxAnswer;
using testsupport::ModulesFixture;

namespace {

class LockedFileWindowTest : public ::testing::Test {
public: // the cases' table drives it
    // QPointer turns null once the window is deleted, so a window the loop already deleted is not
    // deleted twice.
    ~LockedFileWindowTest() override {
        if (window)
            delete window.data();
    }

    void open(int modules) {
        fixture = std::make_unique<ModulesFixture>(modules);
        window = openWindow();
    }
    // Path and main window size are filled in before load(), and the window is shown active before
    // any case presses keys.
    QPointer<frmPLKMOD01> openWindow() {
        QPointer<frmPLKMOD01> w = new frmPLKMOD01;
        w->strPathText = fixture->folder();
        w->lngMAINHeight = 9000;
        w->lngMAINWidth = 12000;
        w->load();
        accesstest::showActive(w);
        return w;
    }

    QStringList rows() {
        QStringList shown;
        auto& list = window->list();
        // Each row becomes its two captions joined by '|' and trimmed, with a '*' in front when
        // highlighted. For example a highlighted row "M00" / "Module 00" gives "*M00|Module 00".
        for (int r = 0; r < list.rowCount(); ++r)
            shown << (list.isRowHighlighted(r) ? QStringLiteral("*") : QString()) +
                         (list.caption(r, 0) + u'|' + list.caption(r, 1)).trimmed();
        return shown;
    }
    QPushButton* button(const char* name) {
        return control<QPushButton>(window, QString::fromLatin1(name));
    }

    // The boxes shown since `from`: exactly one, naming the lock: the busy box of a write, or the
    // processing failure of a read with its number.
    void expectOneLockBox(qsizetype from) {
        const auto& shown = boxes.shown();
        // An ASSERT failure returns only from this helper; the calling case carries on.
        ASSERT_EQ(shown.size() - from, 1);
        const QString& text = shown.back().text;
        const bool busyBox = text.startsWith(QStringLiteral("The network database is busy"));
        // A read that meets the lock comes back as the processing-error box carrying 3045 or 3260
        // and the word "locked". Either this kind of box or the busy box passes.
        const bool lockFailure =
            shown.back().title == QStringLiteral("Error During Processing") &&
            (text.contains(QStringLiteral("3045")) || text.contains(QStringLiteral("3260"))) &&
            text.contains(QStringLiteral("locked"));
        EXPECT_TRUE(busyBox || lockFailure)
            << shown.back().title.toStdString() << ": " << text.toStdString();
    }

    ScriptedBoxes boxes;
    std::unique_ptr<ModulesFixture> fixture;
    QPointer<frmPLKMOD01> window;
};

struct LockedAction {
    const char* what;
    // The number of modules the fixture stores for this case.
    int modules;
    // Runs before the lock is taken.
    std::function<void(LockedFileWindowTest&)> before;
    // The user's action while the lock is held; `done` after the release.
    std::function<void(LockedFileWindowTest&)> act;
    std::function<void(LockedFileWindowTest&)> done;
};

} // namespace

TEST_F(LockedFileWindowTest, EachActionUnderTheLockReportsOnceAndWorksAfterTheRelease) {
    using T = LockedFileWindowTest;
    const auto nothing = [](T&) {};
    const LockedAction cases[] = {
        {"refresh on activation", 6, nothing, [](T& t) { t.window->activateForm(); },
         [](T& t) {
             t.window->activateForm();
             press(Qt::Key_End);
             // With six modules, M00 to M05, End brings the last one to the list's first row once
             // the refresh has worked.
             EXPECT_EQ(t.window->list().caption(0, 0).trimmed(), QStringLiteral("M05"));
         }},
        {"a navigation key", 6, nothing, [](T&) { press(Qt::Key_End); },
         [](T& t) {
             press(Qt::Key_End);
             EXPECT_EQ(t.window->list().caption(0, 0).trimmed(), QStringLiteral("M05"));
         }},
        {"Edit", 6, [](T&) { press(Qt::Key_Down); }, [](T&) { press(Qt::Key_E); },
         [](T& t) {
             press(Qt::Key_E);
             EXPECT_EQ(t.window->strMode, QStringLiteral("E"));
             EXPECT_EQ(t.window->txtMODULEID()->text(), QStringLiteral("M01"));
         }},
        {"Delete", 6, nothing, [](T&) { press(Qt::Key_D); },
         [](T& t) {
             t.boxes.expect(QStringLiteral("Confirm Delete"), BoxAnswer::Ok);
             press(Qt::Key_D);
             EXPECT_EQ(t.fixture->storedModules().size(), 5u);
             // Delete acts on the highlighted first row, M00, which leaves five modules with M01
             // on top.
             EXPECT_EQ(t.window->list().caption(0, 0).trimmed(), QStringLiteral("M01"));
         }},
        {"Add on a full page", 8, nothing, [](T&) { press(Qt::Key_A); },
         [](T& t) {
             press(Qt::Key_A);
             EXPECT_EQ(t.window->strMode, QStringLiteral("A"));
         }},
        {"Update of an added module", 6,
         [](T&) {
             press(Qt::Key_A);
             type(QStringLiteral("NEW"));
             press(Qt::Key_Tab);
             type(QStringLiteral("New module"));
         },
         [](T& t) { click(t.button("cmdUpdate")); },
         [](T& t) {
             EXPECT_EQ(t.window->strMode, QStringLiteral("A")) << "the edit stays for a retry";
             click(t.button("cmdUpdate"));
             EXPECT_EQ(t.window->strMode, QStringLiteral(" "));
             EXPECT_EQ(t.fixture->storedModules().back(), QStringLiteral("NEW|New module"));
             // "NEW" sorts after M05, so it is listed seventh, at row 6.
             EXPECT_EQ(t.window->list().caption(6, 0).trimmed(), QStringLiteral("NEW"));
         }},
        {"Update of an edited module", 6,
         [](T&) {
             press(Qt::Key_E);
             press(Qt::Key_Tab);
             type(QStringLiteral("Renamed"));
         },
         [](T& t) { click(t.button("cmdUpdate")); },
         [](T& t) {
             click(t.button("cmdUpdate"));
             EXPECT_EQ(t.window->strMode, QStringLiteral(" "));
             // Edit acted on the highlighted first module, M00, so its description is the one
             // renamed.
             EXPECT_EQ(t.fixture->storedModules().front(), QStringLiteral("M00|Renamed"));
         }},
    };
    // Each case gets a fresh fixture and window and deletes the window at its end, so the cases
    // share only the box script.
    for (const LockedAction& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.modules);
        T& t = *this;
        c.before(t);
        // Snapshots are taken after before() and before the lock, so the checks under the lock see
        // only what act() changed.
        const QStringList shownBefore = rows();
        const std::vector<QString> storedBefore = fixture->storedModules();
        {
            // The lock ends with this block, so storedModules() and done() run after the release.
            testsupport::OtherProgramLock lock(fixture->path(), "BEGIN EXCLUSIVE");
            const qsizetype from = boxes.shown().size();
            boxes.expect(QString()); // whatever its words: checked below
            c.act(t);
            expectOneLockBox(from);
            // The rows are compared only when the window is back in browse mode, strMode " ".
            if (window->strMode == QLatin1String(" ")) {
                EXPECT_EQ(rows(), shownBefore) << "the list keeps what it showed";
            }
        }
        EXPECT_EQ(fixture->storedModules(), storedBefore) << "nothing stored under the lock";
        c.done(t);
        // Any Add or Edit still open is left with Escape before the window is deleted.
        if (window->strMode != QLatin1String(" "))
            press(Qt::Key_Escape);
        delete window.data();
        // Checks the box script against the boxes this case showed, before the next case adds to
        // it.
        boxes.verify();
    }
}

// Opening is itself the action here. Under the lock load() shows one box with 3045 and marks the
// window as failed. A second window opened after the release loads and pages normally.
TEST_F(LockedFileWindowTest, AWindowOpenedUnderTheLockSaysSoOnceAndOpensAfterTheRelease) {
    fixture = std::make_unique<ModulesFixture>(6);
    {
        testsupport::OtherProgramLock lock(fixture->path(), "BEGIN EXCLUSIVE");
        boxes.expect(QStringLiteral("Error Displaying Form"));
        window = openWindow();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_TRUE(boxes.shown().back().text.contains(QStringLiteral("3045")))
            << boxes.shown().back().text.toStdString();
        EXPECT_TRUE(window->loadFailed());
        delete window.data();
    }
    window = openWindow();
    EXPECT_FALSE(window->loadFailed());
    // The first module is listed and highlighted.
    EXPECT_EQ(rows().at(0), QStringLiteral("*M00|Module 00"));
    press(Qt::Key_End);
    EXPECT_EQ(window->list().caption(0, 0).trimmed(), QStringLiteral("M05"));
}
