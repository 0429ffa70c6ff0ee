// The text box: the whole text selected on focus, Enter that moves on and types nothing, the
// key-press handler, focus signals that ignore a window's activation changes, and line breaks
// that become blanks however they arrive.
#include "framework/TextBox.h"
#include "ToolkitTest.h"
#include "framework/TextBoxes.h"
#include "toolkit/LineBreaks.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <functional>

namespace {

using framework::TextBox;

// Each case gives the code passed in, the upper and keepEnter flags, the expected answer, and the
// argument as it should read after the call.
TEST(KeyPress, UpperCasesLettersAndTurnsEnterIntoTab) {
    const struct {
        std::int16_t code;
        bool upper;
        bool keepEnter;
        int answer;
        std::int16_t argumentAfter;
    } cases[] = {
        {97, true, false, 65, 65},    {122, true, false, 90, 90}, {65, true, false, 65, 65},
        {90, true, false, 90, 90},    {48, true, false, 48, 48},  {33, true, false, 33, 33},
        {123, true, false, 123, 123}, {96, true, false, 96, 96},  {97, false, false, 97, 97},
        {13, false, true, 13, 13},    {13, true, true, 13, 13},   {13, false, false, 0, 13},
        {8, false, false, 8, 8},
    };
    // From the table, 97 to 122 become 65 to 90 when upper is set, both in the answer and in the
    // argument. 65, 90, 48, 33, 123 and 96 pass unchanged. 13 with keepEnter false answers 0,
    // while the argument stays 13.
    for (const auto& c : cases) {
        std::int16_t code = c.code;
        EXPECT_EQ(framework::zqKeyPress(code, c.upper, c.keepEnter), c.answer) << c.code;
        EXPECT_EQ(code, c.argumentAfter) << c.code;
    }
    QCoreApplication::processEvents(); // the queued Tab has no focused control to go to
}

// position is a place in the text that must move with the edit. For example, "line one\r\nline
// two" at 18 becomes one blank in place of CR LF, so the end moves to 17.
TEST(OneLineText, EachLineBreakBecomesOneBlankAndAPlaceMovesWithIt) {
    const struct {
        QString text;
        int position;
        QString line;
        int movedTo;
    } cases[] = {
        {"line one\nline two", 17, "line one line two", 17},
        {"line one\r\nline two", 18, "line one line two", 17},
        {"a\rb", 3, "a b", 3},
        {QString("a") + QChar(0x2028) + "b" + QChar(0x2029) + "c", 5, "a b c", 5},
        {"a\n\rb", 4, "a  b", 4}, // LF CR is two breaks
        {"a\r\n\r\nb", 6, "a  b", 4},
        {"a\r\nb", 2, "a b", 2}, // between CR and LF: after the blank
        {"a\r\nb", 1, "a b", 1},
        {"\r\n", 2, " ", 1},
        {"no break", 3, "no break", 3},
        {"", 0, "", 0},
    };
    // For "a\r\n\r\nb" at 6, each CR LF loses one place, giving "a  b" at 4.
    for (const auto& c : cases) {
        int position = c.position;
        EXPECT_EQ(toolkit::oneLineText(c.text, &position), c.line) << c.text.toStdString();
        EXPECT_EQ(position, c.movedTo) << c.text.toStdString();
    }
}

// A lone half of a surrogate pair is dropped and later places shift back by one. Whole pairs and
// combining accents stay.
TEST(WholeCharacters, AHalfCharacterGoesAndAPlaceMovesWithIt) {
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    const QChar high = smile[0], low = smile[1];
    const QString accent = QString::fromUtf8("e\xCC\x81"); // e and a combining acute accent
    const struct {
        QString text;
        int position;
        QString whole;
        int movedTo;
    } cases[] = {
        {"ab" + QString(high), 3, "ab", 2},
        {QString(low) + "ab", 3, "ab", 2},
        {"a" + QString(high) + "b", 1, "ab", 1},
        {"a" + smile + accent + " " + smile, 8, "a" + smile + accent + " " + smile, 8},
        {QString(high) + QString(high) + low, 3, smile, 2},
        {"", 0, "", 0},
    };
    // For a high, a high and then a low at 3, only the first high is unpaired, so the result is
    // the pair at 2.
    for (const auto& c : cases) {
        int position = c.position;
        EXPECT_EQ(toolkit::wholeCharacters(c.text, &position), c.whole) << c.text.toStdString();
        EXPECT_EQ(position, c.movedTo) << c.text.toStdString();
    }
}

class TextBoxTest : public ::testing::Test {
protected:
    // Two text boxes and a button in one active window. Focus moves on from first to second to
    // button in the order they were created.
    void SetUp() override {
        first = new TextBox(&window);
        first->setObjectName("txtFIRST");
        second = new TextBox(&window);
        second->setObjectName("txtSECOND");
        second->move(0, 30);
        button = new QPushButton("&Update", &window);
        button->setObjectName("cmdUPDATE");
        button->move(0, 60);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Lets queued events (the deferred selection, a queued Tab) arrive.
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    QWidget window;
    TextBox* first = nullptr;
    TextBox* second = nullptr;
    QPushButton* button = nullptr;
};

// Focus given by the program selects the whole text once queued events arrive. An empty box has
// nothing to select and keeps its cursor at 0.
TEST_F(TextBoxTest, FocusSelectsTheWholeText) {
    second->setText("abc");
    second->setFocus(Qt::OtherFocusReason);
    settle();
    EXPECT_EQ(second->selectedText(), "abc");
    EXPECT_EQ(second->selectionStart(), 0);

    first->setFocus(Qt::OtherFocusReason);
    settle();
    EXPECT_EQ(first->selectedText(), "");
    EXPECT_EQ(first->cursorPosition(), 0);
}

// The selection made on focus survives the mouse press that gave the focus, so typing replaces the
// old text.
TEST_F(TextBoxTest, AMouseClickThatGivesTheFocusSelectsTooAndTypingReplaces) {
    first->setFocus();
    second->setText("old text");
    QTest::mouseClick(second, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    settle();
    ASSERT_TRUE(second->hasFocus());
    EXPECT_EQ(second->selectedText(), "old text");
    QTest::keyClicks(second, "new");
    EXPECT_EQ(second->text(), "new");
}

// Return and keypad Enter both move the focus on and leave the text as it was.
TEST_F(TextBoxTest, EnterMovesOnAndTypesNothing) {
    first->setFocus();
    settle();
    QTest::keyClicks(first, "ab");
    QTest::keyClick(first, Qt::Key_Return);
    settle();
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(first->text(), "ab");
    QTest::keyClick(second, Qt::Key_Enter, Qt::KeypadModifier);
    settle();
    EXPECT_TRUE(button->hasFocus());
    EXPECT_EQ(second->text(), "");
}

// The handler sees each typed character. Setting it to 0 swallows the character, and zqKeyPress
// with upper set upper-cases the rest. Return still moves the focus on.
TEST_F(TextBoxTest, AKeyPressHandlerCanChangeOrSwallowTheCharacter) {
    first->setKeyPressHandler([](std::int16_t& keyAscii) {
        if (keyAscii == '-')
            keyAscii = 0;
        else
            keyAscii = static_cast<std::int16_t>(framework::zqKeyPress(keyAscii, true, false));
    });
    first->setFocus();
    settle();
    QTest::keyClicks(first, "a-b1z");
    EXPECT_EQ(first->text(), "AB1Z");
    QTest::keyClick(first, Qt::Key_Return);
    settle();
    EXPECT_TRUE(second->hasFocus());
}

// Focus events with ActiveWindowFocusReason emit neither gotFocus nor lostFocus. A real focus
// change emits each signal once.
TEST_F(TextBoxTest, ActivationChangesAreNoFocusChanges) {
    button->setFocus();
    settle();
    QSignalSpy got(first, &TextBox::gotFocus);
    QSignalSpy lost(first, &TextBox::lostFocus);
    first->setFocus(Qt::OtherFocusReason);
    settle();
    EXPECT_EQ(got.count(), 1);

    // A message box taking the activation and handing the focus back.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(first, &out);
    QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(first, &in);
    EXPECT_EQ(got.count(), 1);
    EXPECT_EQ(lost.count(), 0);

    second->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_EQ(lost.count(), 1);
}

// Each path puts the same text, holding CR LF, LF, CR and a trailing paragraph separator, and each
// break becomes one blank.
TEST_F(TextBoxTest, LineBreaksBecomeBlanksHoweverTheTextArrives) {
    const QString pasted = QStringLiteral("line one\r\nline two\nthree\rfour") + QChar(0x2029);
    const QString line = QStringLiteral("line one line two three four ");
    const struct {
        const char* path;
        std::function<void(TextBox*)> put;
    } cases[] = {
        {"set by the program", [&](TextBox* b) { b->setText(pasted); }},
        {"inserted by the program", [&](TextBox* b) { b->insert(pasted); }},
        {"Ctrl+V",
         [&](TextBox* b) {
             QGuiApplication::clipboard()->setText(pasted);
             QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
         }},
        {"Shift+Insert",
         [&](TextBox* b) {
             QGuiApplication::clipboard()->setText(pasted);
             QTest::keyClick(b, Qt::Key_Insert, Qt::ShiftModifier);
         }},
        {"the paste of the box's menu",
         [&](TextBox* b) {
             QGuiApplication::clipboard()->setText(pasted);
             b->paste();
         }},
        {"an input method",
         [&](TextBox* b) {
             QInputMethodEvent event;
             event.setCommitString(pasted);
             QApplication::sendEvent(b, &event);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        first->clear();
        first->setFocus();
        settle();
        c.put(first);
        settle();
        EXPECT_EQ(first->text(), line);
    }
}

// Key events that carry only a line break insert nothing, so the typed letters join up.
TEST_F(TextBoxTest, TypedBreaksTypeNothing) {
    first->setFocus();
    settle();
    QTest::keyClicks(first, "ab");
    for (const char* typed : {"\n", "\r"}) {
        QKeyEvent event(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(typed));
        QApplication::sendEvent(first, &event);
    }
    QTest::keyClicks(first, "cd");
    EXPECT_EQ(first->text(), "abcd");
}

// The pasted CR LF counts as one place, so "ab cdefgh" is cut to 8 as "ab cdefg", with the cursor
// at the end.
TEST_F(TextBoxTest, APastedCrLfTakesOnePlaceOfTheMaximumLength) {
    first->setMaxLength(8);
    first->setFocus();
    settle();
    QGuiApplication::clipboard()->setText("ab\r\ncdefgh");
    QTest::keyClick(first, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(first->text(), "ab cdefg");
    EXPECT_EQ(first->cursorPosition(), 8);

    // Text set by the program is cut by the line edit before its breaks are replaced.
    first->setText("ab\r\ncdefgh");
    // setText is cut to 8 first, giving "ab\r\ncdef", and then its break becomes a blank, leaving
    // 7 characters.
    EXPECT_EQ(first->text(), "ab cdef");
}

// The Ctrl+V event carries a character, and the handler sees it first. Swallowing it refuses the
// paste as well.
TEST_F(TextBoxTest, AHandlerThatSwallowsTheKeysCharacterRefusesThePaste) {
    first->setKeyPressHandler([](std::int16_t& keyAscii) { keyAscii = 0; });
    first->setFocus();
    settle();
    QGuiApplication::clipboard()->setText("pasted");
    QKeyEvent ctrlV(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(first, &ctrlV);
    EXPECT_EQ(first->text(), "");
}

} // namespace

// The pasted text keeps its accent and its emoji, and its CR LF becomes a blank.
TEST_F(TextBoxTest, TextOutsideAsciiSurvivesAndAMaximumNeverSplitsACharacter) {
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString site = QString::fromUtf8("Caf\x65\xCC\x81 ") + smile + QStringLiteral("\r\nsite");
    first->setFocus();
    settle();
    QGuiApplication::clipboard()->setText(site);
    QTest::keyClick(first, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(first->text(),
              QString::fromUtf8("Caf\x65\xCC\x81 ") + smile + QStringLiteral(" site"));

    // With one place left, an emoji (two places) is refused whole however it arrives.
    first->setMaxLength(3);
    const struct {
        const char* path;
        std::function<void(TextBox*)> put;
    } cases[] = {
        {"set by the program", [&](TextBox* b) { b->setText("ab" + smile); }},
        {"Ctrl+V",
         [&](TextBox* b) {
             b->setText("ab");
             QGuiApplication::clipboard()->setText(smile);
             QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
         }},
        {"typed",
         [&](TextBox* b) {
             b->setText("ab");
             QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, smile);
             QApplication::sendEvent(b, &typed);
         }},
    };
    // Each path starts from a cleared box. "ab" plus the two-place emoji would need four places
    // against a maximum of 3, so only "ab" stays, with the cursor after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        first->clear();
        c.put(first);
        settle();
        EXPECT_EQ(first->text(), "ab");
        EXPECT_EQ(first->cursorPosition(), 2);
    }
}
