// The modules window driven by its keys, buttons and row clicks: adding on a full page and
// cancelling, the checks of the boxes (refused boxes keep the focus, Update checks every box,
// duplicates and a module's own code), deleting with the neighbour selected, and a module
// deleted elsewhere meeting Edit, Update and Delete.
#include "ModulesFixture.h"
#include "OtherProgram.h"
#include "RacingWindow.h"
#include "WindowDriver.h"

#include "access/frmPLKMOD01.h"
#include "framework/BrowseListView.h"
#include "framework/ListCell.h"
#include "framework/TextBox.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <memory>

using accesstest::click;
using accesstest::control;
using accesstest::focusName;
using accesstest::press;
using accesstest::ScriptedBoxes;
using accesstest::type;
using netaccess::frmPLKMOD01;
using platform::BoxAnswer;
using testsupport::ModulesFixture;

namespace {

class ModulesWindowTest : public ::testing::Test {
protected:
    ~ModulesWindowTest() override {
        if (window)
            delete window.data();
    }

    template <class Window = frmPLKMOD01> Window* open(int modules) {
        fixture = std::make_unique<ModulesFixture>(modules);
        auto* opened = new Window;
        window = opened;
        window->strPathText = fixture->folder();
        window->lngMAINHeight = 9000;
        window->lngMAINWidth = 12000;
        window->load();
        accesstest::showActive(window);
        return opened;
    }
    // Another program's modules window stores `code` as a new module, or as the new code of
    // the module on list row `editRow`, through its own connection.
    void storeElsewhere(const QString& code, int editRow = -1) {
        frmPLKMOD01 other;
        other.strPathText = fixture->folder();
        other.load();
        if (editRow < 0) {
            other.Add();
        } else {
            other.list().SelectListRow(editRow);
            other.Edit();
        }
        other.txtMODULEID()->setText(code);
        other.txtMODULENAME()->setText(QStringLiteral("Stored elsewhere"));
        other.Update();
        EXPECT_EQ(other.strMode, QStringLiteral(" ")) << "the other program's store";
    }

    // Screen row r as "code|name", with "*" in front when highlighted.
    QString row(int r) {
        auto& list = window->list();
        return (list.isRowHighlighted(r) ? QStringLiteral("*") : QString()) +
               (list.caption(r, 0) + u'|' + list.caption(r, 1)).trimmed();
    }
    framework::ListCell* cell(const char* array, int r) {
        return control<framework::ListCell>(window,
                                            QString::fromLatin1(array) + u'_' + QString::number(r));
    }
    QPushButton* button(const char* name) {
        return control<QPushButton>(window, QString::fromLatin1(name));
    }
    framework::TextBox* code() { return window->txtMODULEID(); }
    framework::TextBox* name() { return window->txtMODULENAME(); }
    int boxTopTwips() { return platform::pixelsToTwips(code()->y()); }

    ScriptedBoxes boxes;
    std::unique_ptr<ModulesFixture> fixture;
    QPointer<frmPLKMOD01> window;
};

TEST_F(ModulesWindowTest, OpensBrowsingWithTheFocusOnTheList) {
    open(3);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Modules"));
    EXPECT_EQ(focusName(), QStringLiteral("hsbMAIN"));
    EXPECT_EQ(row(0), QStringLiteral("*M00|Module 00"));
    EXPECT_EQ(row(3), QStringLiteral("|End of List."));
    EXPECT_EQ(control<QWidget>(window, QStringLiteral("lblHMODULEID"))->property("text").toString(),
              QStringLiteral("Code"));
    for (const char* name : {"cmdAdd", "cmdEdit", "cmdDelete", "cmdPrint", "cmdExit"})
        EXPECT_TRUE(button(name)->isVisible()) << name;
    EXPECT_FALSE(button("cmdUpdate")->isVisible());
    EXPECT_FALSE(code()->isVisible());
    EXPECT_EQ(button("cmdExit")->text(), QStringLiteral("E&xit"));
    accesstest::shoot(window, QStringLiteral("frmPLKMOD01-browse"));
}

TEST_F(ModulesWindowTest, AddOnAFullPageScrollsAndCancelKeepsTheScroll) {
    open(8);
    press(Qt::Key_A);
    EXPECT_EQ(window->strMode, QStringLiteral("A"));
    EXPECT_EQ(boxTopTwips(), 510 + 300 * 6) << "typed on the last row";
    EXPECT_EQ(row(5), QStringLiteral("M06|Module 06")) << "the page scrolled by one row";
    EXPECT_EQ(row(6), QStringLiteral("|End of List."));
    EXPECT_EQ(code()->text(), QStringLiteral("   "));
    EXPECT_EQ(name()->text(), QString(50, u' '));
    EXPECT_EQ(focusName(), QStringLiteral("txtMODULEID"));
    EXPECT_EQ(button("cmdExit")->text(), QStringLiteral("&Cancel"));
    accesstest::shoot(window, QStringLiteral("frmPLKMOD01-add"));

    press(Qt::Key_Escape);
    EXPECT_EQ(window->strMode, QStringLiteral(" "));
    EXPECT_FALSE(code()->isVisible());
    EXPECT_EQ(row(0), QStringLiteral("*M01|Module 01")) << "the next record, highlighted";
    EXPECT_EQ(row(6), QStringLiteral("M07|Module 07"));
    EXPECT_EQ(focusName(), QStringLiteral("hsbMAIN"));
    EXPECT_EQ(fixture->storedModules().size(), 8u);
}

TEST_F(ModulesWindowTest, AddOnAnEmptyListStoresTheModuleOnRowZero) {
    open(0);
    EXPECT_EQ(row(0), QStringLiteral("*|List is Empty."));
    press(Qt::Key_Return); // Enter on the empty list adds
    EXPECT_EQ(boxTopTwips(), 510);
    type(QStringLiteral("net"));
    press(Qt::Key_Return);
    EXPECT_EQ(focusName(), QStringLiteral("txtMODULENAME"));
    EXPECT_EQ(code()->text(), QStringLiteral("NET")) << "upper-cased once its check has run";
    type(QStringLiteral("Network"));
    press(Qt::Key_Return);
    EXPECT_EQ(focusName(), QStringLiteral("cmdUpdate"));
    press(Qt::Key_Return); // Enter on Update stores
    EXPECT_EQ(window->strMode, QStringLiteral(" "));
    EXPECT_EQ(fixture->storedModules(), std::vector<QString>{QStringLiteral("NET|Network")});
    EXPECT_EQ(row(0), QStringLiteral("*NET|Network"));
    EXPECT_EQ(row(1), QStringLiteral("|End of List."));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(ModulesWindowTest, CancellingAnAddOnAnEmptyListShowsItEmptyAgain) {
    open(0);
    press(Qt::Key_A);
    press(Qt::Key_Escape);
    EXPECT_EQ(row(0), QStringLiteral("*|List is Empty."));
}

TEST_F(ModulesWindowTest, ARefusedBoxKeepsTheFocusAndAsksOnce) {
    open(3);
    press(Qt::Key_A);
    boxes.expect(QStringLiteral("Cannot Update Record"));
    press(Qt::Key_Tab); // leaves a code of blanks
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Empty Module Code Detected"));
    EXPECT_EQ(boxes.shown()[0].icon, platform::BoxIcon::Critical);
    EXPECT_EQ(focusName(), QStringLiteral("txtMODULEID"));
    EXPECT_EQ(window->intCurField, 1);

    // Typing a code and moving on passes; coming back to it checks only the name just left.
    type(QStringLiteral("abc"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focusName(), QStringLiteral("txtMODULENAME"));
    type(QStringLiteral("A name"));
    press(Qt::Key_Backtab);
    EXPECT_EQ(focusName(), QStringLiteral("txtMODULEID"));
    EXPECT_EQ(boxes.shown().size(), 1);

    // Cancel leaves without a check and without storing.
    code()->clear();
    press(Qt::Key_Escape);
    EXPECT_EQ(window->strMode, QStringLiteral(" "));
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(fixture->storedModules().size(), 3u);
}

TEST_F(ModulesWindowTest, UpdateAfterTypingOnlyACodeRefusesTheBlankName) {
    open(3);
    press(Qt::Key_A);
    type(QStringLiteral("NEW"));
    boxes.expect(QStringLiteral("Blank Module Name Detected."));
    click(button("cmdUpdate"));
    EXPECT_EQ(window->strMode, QStringLiteral("A"));
    EXPECT_EQ(focusName(), QStringLiteral("txtMODULENAME"));
    EXPECT_EQ(fixture->storedModules().size(), 3u);
}

TEST_F(ModulesWindowTest, DuplicateCodesAreRefusedButAModuleKeepsItsOwn) {
    open(3);
    press(Qt::Key_A);
    boxes.expect(QStringLiteral("Cannot Update Record"));
    type(QStringLiteral("m01"));
    press(Qt::Key_Tab);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text,
              QStringLiteral("Duplicate Module Code Detected.\n"
                             "The Module Code you have entered already exists."));
    EXPECT_EQ(focusName(), QStringLiteral("txtMODULEID"));
    press(Qt::Key_Escape);

    // Editing M01 and keeping its code: accepted.
    click(cell("lblMODULENAME", 1));
    click(cell("lblMODULENAME", 1)); // the second click edits, in the name box
    EXPECT_EQ(window->strMode, QStringLiteral("E"));
    EXPECT_EQ(focusName(), QStringLiteral("txtMODULENAME"));
    EXPECT_EQ(boxTopTwips(), 510 + 300);
    EXPECT_EQ(code()->text(), QStringLiteral("M01"));
    type(QStringLiteral("Renamed"));
    click(button("cmdUpdate"));
    EXPECT_EQ(window->strMode, QStringLiteral(" "));
    EXPECT_EQ(row(1), QStringLiteral("*M01|Renamed"));

    // Editing M01 to take M02's code: refused.
    press(Qt::Key_E);
    EXPECT_EQ(focusName(), QStringLiteral("txtMODULEID"));
    type(QStringLiteral("M02"));
    boxes.expect(QStringLiteral("Duplicate Module Code Detected."));
    click(button("cmdUpdate"));
    EXPECT_EQ(window->strMode, QStringLiteral("E"));
    EXPECT_EQ(fixture->storedModules()[1], QStringLiteral("M01|Renamed"));
}

// Two programs store the same code at the same moment: the other program's store lands between
// this window's check and its store. The code is stored once; this window says so in its own
// box, never the engine's, and stays in its add or edit with the code box focused.
TEST_F(ModulesWindowTest, TwoProgramsStoringOneCodeAtOnceStoreItOnce) {
    struct Case {
        const char* label;
        bool editing;     // this window edits M01; else it adds
        int otherEditRow; // the other program edits the module on that row; -1 adds
    };
    const Case cases[] = {
        {"both add", false, -1},
        {"this edits, the other adds", true, -1},
        {"this adds, the other edits", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto* racing = open<testsupport::RacingWindow<frmPLKMOD01>>(3);
        racing->betweenCheckAndStore = [this, &c] {
            storeElsewhere(QStringLiteral("NEW"), c.otherEditRow);
        };
        if (c.editing) {
            click(cell("lblMODULEID", 1));
            press(Qt::Key_E);
        } else {
            press(Qt::Key_A);
        }
        type(QStringLiteral("new"));
        press(Qt::Key_Tab);
        type(QStringLiteral("Mine"));
        boxes.expect(QStringLiteral("Cannot Update Record"));
        click(button("cmdUpdate"));
        const platform::BoxRequest box = boxes.last();
        EXPECT_EQ(box.text, QStringLiteral("Duplicate Module Code Detected.\n"
                                           "The Module Code you have entered already exists."));
        EXPECT_EQ(box.icon, platform::BoxIcon::Critical);
        EXPECT_EQ(window->strMode, QString::fromLatin1(c.editing ? "E" : "A"));
        EXPECT_EQ(focusName(), QStringLiteral("txtMODULEID"));
        const std::vector<QString> stored = fixture->storedModules();
        EXPECT_EQ(std::count(stored.begin(), stored.end(), QStringLiteral("NEW|Stored elsewhere")),
                  1);
        EXPECT_EQ(std::count_if(stored.begin(), stored.end(),
                                [](const QString& m) { return m.startsWith(u"NEW|"); }),
                  1);
        delete window.data();
    }
}

// Another program holds the write lock past the lock wait: Update and Delete say the network
// database is busy, store nothing and leave the window as it was; afterwards they go through.
TEST_F(ModulesWindowTest, AWriteRefusedByAnotherProgramsLockSaysTheDatabaseIsBusy) {
    open(3);
    const auto expectBusy = [this](const char* title) {
        const platform::BoxRequest box = boxes.last();
        EXPECT_EQ(box.title, QString::fromLatin1(title));
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("The network database is busy")))
            << box.text.toStdString();
        EXPECT_FALSE(box.text.contains(QStringLiteral("locked"))) << box.text.toStdString();
    };
    {
        testsupport::OtherProgramLock lock(fixture->path(), "BEGIN IMMEDIATE");
        press(Qt::Key_A);
        type(QStringLiteral("NEW"));
        press(Qt::Key_Tab);
        type(QStringLiteral("New module"));
        boxes.expect(QStringLiteral("Cannot Update Record"));
        click(button("cmdUpdate"));
        expectBusy("Cannot Update Record");
        EXPECT_EQ(window->strMode, QStringLiteral("A"));
        EXPECT_EQ(name()->text(), QStringLiteral("New module"));
    }
    click(button("cmdUpdate"));
    EXPECT_EQ(window->strMode, QStringLiteral(" "));
    EXPECT_EQ(fixture->storedModules().size(), 4u);
    {
        testsupport::OtherProgramLock lock(fixture->path(), "BEGIN IMMEDIATE");
        click(cell("lblMODULEID", 0));
        boxes.expect(QStringLiteral("Confirm Delete"), BoxAnswer::Ok);
        boxes.expect(QStringLiteral("Cannot Delete Record"));
        press(Qt::Key_D);
        expectBusy("Cannot Delete Record");
        EXPECT_EQ(fixture->storedModules().size(), 4u);
    }
}

TEST_F(ModulesWindowTest, DeleteAsksAndSelectsTheNeighbour) {
    open(3);
    click(cell("lblMODULEID", 1));
    boxes.expect(QStringLiteral("OK to Delete Module Code M01 Module 01?"), BoxAnswer::Cancel);
    press(Qt::Key_D);
    EXPECT_EQ(boxes.shown().back().title, QStringLiteral("Confirm Delete"));
    EXPECT_EQ(fixture->storedModules().size(), 3u);

    boxes.expect(QStringLiteral("Confirm Delete"), BoxAnswer::Ok);
    press(Qt::Key_Delete);
    EXPECT_EQ(row(1), QStringLiteral("*M02|Module 02")) << "the next module takes the row";

    boxes.expect(QStringLiteral("Confirm Delete"), BoxAnswer::Ok);
    click(button("cmdDelete"));
    EXPECT_EQ(row(0), QStringLiteral("*M00|Module 00")) << "the last deleted: the one before";

    boxes.expect(QStringLiteral("Confirm Delete"), BoxAnswer::Ok);
    press(Qt::Key_D);
    EXPECT_EQ(row(0), QStringLiteral("*|List is Empty."));
    EXPECT_TRUE(fixture->storedModules().empty());
    EXPECT_EQ(focusName(), QStringLiteral("hsbMAIN"));
}

TEST_F(ModulesWindowTest, DeleteRemovesTheModuleAskedAbout) {
    // While the question is open another program deletes a module and the window's table is
    // moved; OK still deletes the module that was named.
    open(4);
    click(cell("lblMODULEID", 2));
    boxes.expect(QStringLiteral("M02"), BoxAnswer::Ok);
    window->list().recordset().moveFirst(); // the recordset elsewhere when the answer comes
    press(Qt::Key_D);
    EXPECT_EQ(fixture->storedModules(), (std::vector<QString>{QStringLiteral("M00|Module 00"),
                                                              QStringLiteral("M01|Module 01"),
                                                              QStringLiteral("M03|Module 03")}));
}

// A module that another program deleted, met by Edit, Update or Delete: the window says so in its
// own words, never the engine's, and the list shows what is left.
TEST_F(ModulesWindowTest, AModuleDeletedElsewhereIsReportedAndTheListRefreshed) {
    open(4);
    const auto expectGone = [this](const char* title) {
        const platform::BoxRequest box = boxes.last();
        EXPECT_EQ(box.title, QString::fromLatin1(title));
        EXPECT_EQ(box.text, QStringLiteral("Record No Longer Exists."));
        EXPECT_EQ(box.icon, platform::BoxIcon::Critical);
        EXPECT_EQ(window->strMode, QStringLiteral(" "));
        EXPECT_FALSE(code()->isVisible());
    };
    // Edit.
    click(cell("lblMODULEID", 1));
    fixture->deleteModule(fixture->bookmarks()[1]);
    boxes.expect(QStringLiteral("Cannot Edit Record"));
    press(Qt::Key_E);
    expectGone("Cannot Edit Record");
    EXPECT_EQ(row(1), QStringLiteral("M02|Module 02"));
    EXPECT_EQ(row(3), QStringLiteral("|End of List."));

    // Update of the module being edited.
    click(cell("lblMODULEID", 1));
    press(Qt::Key_E);
    type(QStringLiteral("M02"));
    fixture->deleteModule(fixture->bookmarks()[1]);
    boxes.expect(QStringLiteral("Cannot Update Record"));
    click(button("cmdUpdate"));
    expectGone("Cannot Update Record");
    EXPECT_EQ(fixture->storedModules(), (std::vector<QString>{QStringLiteral("M00|Module 00"),
                                                              QStringLiteral("M03|Module 03")}))
        << "nothing stored in its place";
    EXPECT_EQ(row(1), QStringLiteral("M03|Module 03"));

    // Delete.
    click(cell("lblMODULEID", 1));
    fixture->deleteModule(fixture->bookmarks()[1]);
    boxes.expect(QStringLiteral("Cannot Delete Record"));
    press(Qt::Key_D);
    expectGone("Cannot Delete Record");
    EXPECT_EQ(row(0), QStringLiteral("*M00|Module 00"));
    EXPECT_EQ(row(1), QStringLiteral("|End of List."));
}

TEST_F(ModulesWindowTest, KeysAreCommandsOnlyWhileBrowsing) {
    open(3);
    press(Qt::Key_A);
    type(QStringLiteral("xde"));
    EXPECT_EQ(window->strMode, QStringLiteral("A")) << "letters are typed, not commands";
    EXPECT_EQ(code()->text(), QStringLiteral("xde"));
    click(cell("lblMODULEID", 2));
    EXPECT_FALSE(window->list().isRowHighlighted(2)) << "row clicks do nothing while editing";
    click(control<QPushButton>(window, QStringLiteral("cmdZQBEND")));
    EXPECT_EQ(row(0), QStringLiteral("M00|Module 00")) << "nor do the navigation buttons";
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
    EXPECT_TRUE(window.isNull() || !window->isVisible()) << "a second Esc closes the window";
}

TEST_F(ModulesWindowTest, PrintNeedsASelectedModule) {
    open(2);
    press(Qt::Key_End);
    press(Qt::Key_Down); // the end-of-list row
    click(button("cmdPrint"));
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), QStringLiteral("frmPLKMOD02"));
}

TEST_F(ModulesWindowTest, ALoadFailureLeavesOnlyTheExitButton) {
    testsupport::TempWorkFolder nothingHere;
    boxes.expect(QStringLiteral("Cannot Access"));
    boxes.expect(QStringLiteral("Error Displaying Form"));
    window = new frmPLKMOD01;
    window->strPathText = nothingHere.path();
    window->load();
    accesstest::showActive(window);
    EXPECT_FALSE(window->bolLoaded);
    EXPECT_TRUE(button("cmdExit")->isVisible());
    EXPECT_FALSE(button("cmdAdd")->isVisible());
    EXPECT_FALSE(control<QScrollBar>(window, QStringLiteral("hsbMAIN"))->isVisible());
    window->activateForm(); // no table to refresh
    click(button("cmdExit"));
    EXPECT_TRUE(window.isNull() || !window->isVisible());
}

} // namespace
