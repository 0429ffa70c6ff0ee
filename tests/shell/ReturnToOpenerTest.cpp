// Closing a window gives the keyboard back to the window the user opened it from, with other
// children open in the work area: a report, a search and a list each return to their opener, and
// when the opener has gone, the child that was active most recently gets the keyboard.
#include "ProgramWindows.h"

#include "WidgetDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

using testsupport::click;
using testsupport::control;
using testsupport::focusName;
using testsupport::press;
using testsupport::type;

namespace {

class ReturnToOpener : public shelltest::ProgramWindows {
protected:
    ReturnToOpener() {
        // Two other children, opened before the user list: the work area on its own would go
        // back to the first of them, the next one in the order the children were created.
        choose("miPLKMOD01");
        choose("miPLKURT01");
        choose("miPLKURL01");
        users = activeChild();
    }

    QMdiSubWindow* frameOf(QWidget* window) const {
        return qobject_cast<QMdiSubWindow*>(window->parentWidget());
    }
    // The window that holds the keyboard: the active child, with the focus inside it.
    void expectKeyboardOn(QWidget* window) {
        EXPECT_EQ(activeChild(), window);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && window->isAncestorOf(focus)) << "the focus is on " << focusName();
    }

    QWidget* users = nullptr;
};

TEST_F(ReturnToOpener, AReportASearchAndAListEachGiveTheKeyboardBackToTheirOpener) {
    ASSERT_EQ(users->objectName(), QStringLiteral("frmPLKURL01"));
    press(Qt::Key_B, Qt::AltModifier);
    QWidget* rights = activeChild();
    ASSERT_EQ(rights->objectName(), QStringLiteral("frmPLKURL02"));

    // The rights report, closed by Esc.
    press(Qt::Key_P, Qt::AltModifier);
    QPointer<QWidget> report = activeChild();
    ASSERT_EQ(report->objectName(), QStringLiteral("frmPLKURL04"));
    press(Qt::Key_Escape);
    EXPECT_TRUE(report.isNull());
    expectKeyboardOn(rights);

    // The access-item search of the code box, a window of its own, closed by Esc.
    press(Qt::Key_A, Qt::AltModifier);
    ASSERT_EQ(focusName(), QStringLiteral("txtUAICODE"));
    QString search;
    whenModalShown([&](QWidget* window) {
        search = window->objectName();
        press(Qt::Key_Escape);
    });
    type(QStringLiteral("?"));
    EXPECT_EQ(search, QStringLiteral("frmzqSearch"));
    expectKeyboardOn(rights);
    EXPECT_EQ(focusName(), QStringLiteral("txtUAICODE"));
    press(Qt::Key_Escape); // ends the edit

    // The rights window itself, a list opened from the user list.
    QPointer<QWidget> rightsWindow = rights;
    press(Qt::Key_Escape);
    EXPECT_TRUE(rightsWindow.isNull());
    expectKeyboardOn(users);
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), 3) << "the next Esc closed nothing else";
}

TEST_F(ReturnToOpener, WithTheOpenerGoneTheMostRecentlyActiveChildGetsTheKeyboard) {
    const QList<QMdiSubWindow*> children = main.mdiArea()->subWindowList();
    ASSERT_EQ(children.size(), 3);
    QWidget* templates = children[1]->widget();
    main.mdiArea()->setActiveSubWindow(children[1]);
    main.mdiArea()->setActiveSubWindow(frameOf(users));
    press(Qt::Key_P, Qt::AltModifier);
    QPointer<QWidget> report = activeChild();
    ASSERT_EQ(report->objectName(), QStringLiteral("frmPLKURL03"));

    frameOf(users)->close();
    testsupport::settle();
    EXPECT_EQ(activeChild(), report) << "closing a window in the back moves no keyboard";
    press(Qt::Key_Escape);
    EXPECT_TRUE(report.isNull());
    expectKeyboardOn(templates);
}

TEST_F(ReturnToOpener, HidingAChildGivesTheKeyboardBackAsClosingDoes) {
    press(Qt::Key_P, Qt::AltModifier);
    QWidget* report = activeChild();
    ASSERT_EQ(report->objectName(), QStringLiteral("frmPLKURL03"));
    frameOf(report)->hide();
    testsupport::settle();
    expectKeyboardOn(users);
}

} // namespace
