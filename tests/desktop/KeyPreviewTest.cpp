// Key preview: the window's handler sees each key press once, before the focused control, and
// consumes it by setting the code to 0.
#include "desktop/KeyPreview.h"
#include "Printers.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace {

// What the handler was given for one key press.
struct Seen {
    int keyCode;
    int shift;
};

class KeyPreviewTest : public ::testing::Test {
protected:
    // The window is shown, made active and waited for before box takes the focus, so typed keys go
    // to box and Tab has other to move on to. The assert ends the test if the window never becomes
    // active.
    void SetUp() override {
        box = new QLineEdit(&window);
        box->setObjectName("txtBox");
        other = new QLineEdit(&window);
        // other is moved below box so the two line edits do not overlap.
        other->move(0, 40);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();
    }

    QWidget window;
    QLineEdit* box = nullptr;
    QLineEdit* other = nullptr;
    // Filled only by the handlers of the tests that record presses.
    std::vector<Seen> seen;
};

TEST_F(KeyPreviewTest, TheWindowSeesEachKeyOnceBeforeTheControl) {
    platform::KeyPreview preview(&window, [this](int& keyCode, int shift) {
        seen.push_back({keyCode, shift});
    });
    // The typed Shift is a key press of its own (16), as in the handlers' key set.
    QTest::keyClick(box, Qt::Key_A, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_F5); // the line edit ignores it, so it travels to the window
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].keyCode, 16);
    EXPECT_EQ(seen[1].keyCode, 65);
    EXPECT_EQ(seen[1].shift, 1);
    EXPECT_EQ(seen[2].keyCode, 116);
    // The handler left the codes alone, so the A still reached the line edit; toUpper makes the
    // check hold whichever case was typed.
    EXPECT_EQ(box->text().toUpper(), "A");
}

TEST_F(KeyPreviewTest, ACodeSetToZeroConsumesTheKey) {
    platform::KeyPreview preview(&window, [](int& keyCode, int) {
        // Only A (65) is cleared, so of abc the a is consumed and only b and c reach the box.
        if (keyCode == 65)
            keyCode = 0;
    });
    QTest::keyClicks(box, "abc");
    EXPECT_EQ(box->text(), "bc");
}

TEST_F(KeyPreviewTest, SwitchedOffItSeesNothing) {
    platform::KeyPreview preview(&window, [this](int& keyCode, int shift) {
        seen.push_back({keyCode, shift});
        keyCode = 0;
    });
    // While switched off, the handler is not called at all even though it would consume every key,
    // so both letters reach the box.
    preview.setEnabled(false);
    QTest::keyClicks(box, "ab");
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(box->text(), "ab");
    // Once switched back on, the handler sees C and clears it, so C is recorded but the text stays
    // ab.
    preview.setEnabled(true);
    QTest::keyClick(box, Qt::Key_C);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(box->text(), "ab");
}

TEST_F(KeyPreviewTest, TabMovesTheFocusWithoutReachingTheHandler) {
    platform::KeyPreview preview(&window, [this](int& keyCode, int shift) {
        seen.push_back({keyCode, shift});
        keyCode = 0;
    });
    // Tab moves the focus from box to other, and the handler is given nothing for it.
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(KeyPreviewTest, KeysOfAnotherWindowAreNotPreviewed) {
    QWidget stranger;
    auto* strangerBox = new QLineEdit(&stranger);
    // The preview is attached to stranger, so a key typed into the fixture window's box must not
    // reach this handler.
    platform::KeyPreview preview(&stranger, [this](int& keyCode, int shift) {
        seen.push_back({keyCode, shift});
    });
    QTest::keyClick(box, Qt::Key_X);
    EXPECT_TRUE(seen.empty());
    // strangerBox only gives stranger a child control.
    Q_UNUSED(strangerBox);
}

} // namespace
