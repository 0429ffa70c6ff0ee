// The record-lock viewer as the user meets it: its layout, the keys (navigation, Delete, D, X
// and Esc act; Enter, A and E do nothing), clicks on the four selectable columns, the Delete
// button, and a load that fails. The timer is driven by calling its tick, never by waiting.
#include "LockFixture.h"
#include "WindowDriver.h"

#include "access/frmPLKRLKS01.h"
#include "framework/BrowseListView.h"
#include "framework/ListCell.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <functional>
#include <memory>

using accesstest::click;
using accesstest::control;
using accesstest::LockFixture;
using accesstest::ModalBoxes;
using accesstest::press;
using netaccess::frmPLKRLKS01;
using platform::BoxAnswer;

namespace {

// The window is held through a QPointer, so a test that closes it, and may thereby delete it,
// leaves a null pointer rather than a dangling one.
class RecordLocksWindowTest : public ::testing::Test {
protected:
    // The window is deleted only if it still exists, so tests that already closed it are not
    // deleted twice.
    ~RecordLocksWindowTest() override {
        if (window)
            delete window.data();
    }

    // The path and main sizes are set before load(). The timer is silenced after load() so that
    // only the explicit tick() at the end performs the first reload.
    void open(int count) {
        fixture = std::make_unique<LockFixture>(count);
        window = new frmPLKRLKS01;
        window->strPathText = fixture->folder();
        window->lngMAINHeight = 9000;
        window->lngMAINWidth = 14000;
        window->load();
        // The tests tick the reload by hand: a real one could slip in on a slow machine.
        window->tmrRLKS()->blockSignals(true);
        accesstest::showActive(window);
        window->tick();
    }

    // Two columns only, for example "*2|T02" for a highlighted second lock.
    QString row(int r) {
        browse::BrowseList& list = window->list();
        return (list.isRowHighlighted(r) ? QStringLiteral("*") : QString()) +
               list.caption(r, 0).trimmed() + u'|' + list.caption(r, 1).trimmed();
    }
    QWidget* named(const QString& name) { return control(window, name); }
    // Left, top, width, height in twips.
    QRect twips(const QString& name) {
        // Each edge is converted separately, so rounding errors do not add up between position and
        // size.
        const QRect g = named(name)->geometry();
        return {platform::pixelsToTwips(g.x()), platform::pixelsToTwips(g.y()),
                platform::pixelsToTwips(g.width()), platform::pixelsToTwips(g.height())};
    }
    bool closed() {
        // Pending events run first. A window that is gone counts as closed, and so does one that
        // is only hidden.
        accesstest::settle();
        return window.isNull() || !window->isVisible();
    }

    // ModalBoxes take the focus the way real boxes do, so any stray second handling of a key press
    // would show up as an extra box.
    ModalBoxes boxes;
    std::unique_ptr<LockFixture> fixture;
    QPointer<frmPLKRLKS01> window;
};

TEST_F(RecordLocksWindowTest, LayoutFollowsTheDesign) {
    open(3);
    accesstest::shoot(window, QStringLiteral("frmPLKRLKS01"));
    EXPECT_EQ(window->windowTitle(), "Record Locks");
    EXPECT_EQ(window->size(), platform::twipsToPixels(QSize(11355, 3330)));
    struct Place {
        const char* name;
        QRect twips;
    };
    // Twips round to whole pixels of 15 twips.
    const auto near = [](QRect a, QRect b) {
        return std::abs(a.x() - b.x()) < 15 && std::abs(a.y() - b.y()) < 15 &&
               std::abs(a.width() - b.width()) < 15 && std::abs(a.height() - b.height()) < 15;
    };
    for (const Place& p :
         {Place{"lblHTAGNO", {240, 255, 975, 270}}, Place{"lblTAGNO_0", {240, 510, 975, 315}},
          Place{"lblTABLENAME_6", {1200, 2310, 2655, 315}},
          Place{"lblRLUSERNAME_1", {3840, 810, 2625, 315}},
          Place{"lblRLTIMESTAMP_2", {6450, 1110, 2520, 315}},
          Place{"lblUSERTAG_3", {8955, 1410, 975, 315}},
          Place{"lblSESSION_4", {9915, 1710, 975, 315}}, Place{"cmdDelete", {240, 2775, 735, 375}},
          Place{"cmdExit", {10425, 2775, 735, 375}}, Place{"hsbMAIN", {10995, 1380, 30, 30}}}) {
        EXPECT_TRUE(near(twips(p.name), p.twips)) << p.name;
    }
    // Dividing by 15 compares whole pixels. Only the top of the action button and the left edge of
    // the end button are checked.
    EXPECT_EQ(twips("cmdZQBACTION").y() / 15, 1110 / 15);
    EXPECT_EQ(twips("cmdZQBEND").x() / 15, 10890 / 15);
    EXPECT_EQ(control<QLabel>(window, "lblHSESSION")->text(), "Session #");
    EXPECT_EQ(control<QLabel>(window, "lblHRLTIMESTAMP")->text(), " R/L Time Stamp");
    EXPECT_EQ(control<QPushButton>(window, "cmdDelete")->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(control<QPushButton>(window, "cmdExit")->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(window->tmrRLKS()->interval(), 1000);
    EXPECT_TRUE(window->tmrRLKS()->isActive());
    EXPECT_EQ(window->strMode(), " ");
}

TEST_F(RecordLocksWindowTest, NavigationKeysMoveTheSelectionAndCommandLettersDoNothing) {
    open(3);
    press(Qt::Key_Down);
    // Down moves from row 0 to the second lock. Return, A and E must leave it there and keep the
    // window open.
    EXPECT_EQ(row(1), "*2|T02");
    for (int key : {Qt::Key_Return, Qt::Key_A, Qt::Key_E})
        press(key);
    EXPECT_EQ(row(1), "*2|T02");
    EXPECT_FALSE(closed());
    // End shows the last lock alone on row 0.
    press(Qt::Key_End);
    EXPECT_EQ(row(0), "*3|T03");
}

// Each way of deleting asks once and deletes the selected lock alone, and the list has the
// keyboard afterwards. The boxes take the focus as real ones do, so a press that reached the
// window a second time on its way up would ask again.
TEST_F(RecordLocksWindowTest, DeleteKeyDAndTheButtonEachAskOnceForTheSelectedLock) {
    open(6);
    QStringList stored = fixture->storedTables();
    struct Case {
        const char* name;
        std::function<void()> act;
        BoxAnswer answer;
    };
    // Each case first presses Down, which puts it on the second lock of what remains, so an Ok
    // removes index 1 of the mirrored list. Four Ok answers over six locks leave the two checked
    // at the end.
    for (const Case& c :
         {Case{"Delete", [] { press(Qt::Key_Delete); }, BoxAnswer::Ok},
          Case{"d", [] { press(Qt::Key_D); }, BoxAnswer::Ok},
          Case{"Shift+D", [] { press(Qt::Key_D, Qt::ShiftModifier); }, BoxAnswer::Ok},
          Case{"button", [this] { click(named("cmdDelete")); }, BoxAnswer::Ok},
          Case{"Delete, Cancel", [] { press(Qt::Key_Delete); }, BoxAnswer::Cancel}}) {
        SCOPED_TRACE(c.name);
        press(Qt::Key_Down); // the second lock
        const qsizetype asked = boxes.shown().size();
        boxes.expect(QStringLiteral("OK to Delete this Record Lock?"), c.answer);
        c.act();
        EXPECT_EQ(boxes.shown().size(), asked + 1);
        if (c.answer == BoxAnswer::Ok)
            stored.removeAt(1);
        EXPECT_EQ(fixture->storedTables(), stored);
        // After each box, the keyboard must be back on hsbMAIN, the control that carries the
        // list's keys.
        EXPECT_EQ(QApplication::focusWidget(), named("hsbMAIN"));
    }
    EXPECT_EQ(stored.size(), 2);
}

TEST_F(RecordLocksWindowTest, OnlyTheFirstFourColumnsSelectTheirRow) {
    open(3);
    // Clicks on the session and user-tag columns must not move the selection away from row 0.
    click(named("lblSESSION_2"));
    click(named("lblUSERTAG_2"));
    EXPECT_EQ(row(0), "*1|T01");
    for (const char* cell :
         {"lblTAGNO_1", "lblTABLENAME_2", "lblRLUSERNAME_1", "lblRLTIMESTAMP_2"}) {
        click(named(QString::fromLatin1(cell)));
        // The row comes from the name's suffix; for example, "lblTABLENAME_2" gives 2.
        const int r = QString::fromLatin1(cell).section(u'_', 1).toInt();
        EXPECT_TRUE(window->list().isRowHighlighted(r)) << cell;
    }
    // The action button has nothing to do here.
    click(named("cmdZQBACTION"));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// Each case opens a fresh window, since the previous case closed its own.
TEST_F(RecordLocksWindowTest, ExitEscAndXInEitherCaseCloseTheWindow) {
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Case& c :
         {Case{"Esc", Qt::Key_Escape, Qt::NoModifier}, Case{"x", Qt::Key_X, Qt::NoModifier},
          Case{"X", Qt::Key_X, Qt::ShiftModifier}}) {
        SCOPED_TRACE(c.name);
        open(2);
        press(c.key, c.modifiers);
        EXPECT_TRUE(closed());
    }
    open(2);
    click(named("cmdExit"));
    EXPECT_TRUE(closed());
}

TEST_F(RecordLocksWindowTest, LoadFailureLeavesOnlyExitAndTicksDoNothing) {
    // The path points into a missing subfolder and the database file is also renamed away, so
    // load() shows both scripted boxes in order.
    fixture = std::make_unique<LockFixture>(2);
    window = new frmPLKRLKS01;
    window->strPathText = fixture->folder() + QStringLiteral("/nowhere");
    ASSERT_TRUE(QFile::rename(fixture->path(), fixture->path() + QStringLiteral(".away")));
    boxes.expect(QStringLiteral("Cannot Access"));
    boxes.expect(QStringLiteral("Error Displaying Form"));
    window->load();
    window->tmrRLKS()->blockSignals(true);
    accesstest::showActive(window);
    accesstest::shoot(window, QStringLiteral("frmPLKRLKS01-loadfailure"));
    EXPECT_TRUE(window->loadFailed());
    EXPECT_TRUE(named("cmdExit")->isVisible());
    EXPECT_FALSE(named("cmdDelete")->isVisible());
    EXPECT_FALSE(named("lblTAGNO_0")->isVisible());
    // Neither a tick nor Down may add a third box after the failed load.
    window->tick();
    press(Qt::Key_Down);
    EXPECT_EQ(boxes.shown().size(), 2);
    click(named("cmdExit"));
    EXPECT_TRUE(closed());
    // The file is restored before the fixture is destroyed.
    ASSERT_TRUE(QFile::rename(fixture->path() + QStringLiteral(".away"), fixture->path()));
}

} // namespace
