// A text's length for a Text field's size and a cut to such a length: characters are code
// points, and a cut never splits a pair of UTF-16 units nor leaves a combining mark behind
// without its base, or a base without its marks, in any script.
#include "filedb/TextLength.h"
#include "ScriptSamples.h"

#include <gtest/gtest.h>

namespace {

using filedb::leftCharacters;
using filedb::textLength;

const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two units
const QString kAcute = QString::fromUtf8("\xCC\x81");         // a combining mark
const QString kFamily = QString::fromUtf8(                    // five characters drawn as one
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7");

TEST(TextLengthTest, CountsCodePoints) {
    EXPECT_EQ(textLength(QString()), 0);
    EXPECT_EQ(textLength(QStringLiteral("abc")), 3);
    EXPECT_EQ(textLength(kEmoji.repeated(10)), 10);
    EXPECT_EQ(textLength("e" + kAcute), 2) << "a combining mark is a character of its own";
    EXPECT_EQ(textLength(kFamily), 5);
    EXPECT_EQ(textLength(QString(QChar(0xD83D)) + "x"), 2) << "a lone surrogate counts once";
}

TEST(TextLengthTest, CutKeepsWholeCharacters) {
    struct Case {
        const char* what;
        QString text;
        int length;
        QString expected;
    };
    const Case cases[] = {
        {"short text unchanged", "abc", 5, "abc"},
        {"plain cut", "abcdef", 4, "abcd"},
        {"to nothing", "abc", 0, ""},
        {"ten emoji fit ten", kEmoji.repeated(10), 10, kEmoji.repeated(10)},
        {"eleven emoji cut to ten", kEmoji.repeated(11), 10, kEmoji.repeated(10)},
        {"an emoji at the cut is kept whole", "abcdefghi" + kEmoji + "xyz", 10,
         "abcdefghi" + kEmoji},
        {"an emoji past the cut is left off whole", "abcdefghij" + kEmoji, 10, "abcdefghij"},
        {"a mark that fits stays with its base", "abcdefgh" + QString("e") + kAcute + "x", 10,
         "abcdefghe" + kAcute},
        {"a base whose mark does not fit goes with it", "abcdefgh" + QString("e") + kAcute, 9,
         "abcdefgh"},
        {"a sequence drawn as one goes whole or not at all", "ab" + kFamily, 6, "ab"},
        {"the whole sequence when it fits", "ab" + kFamily + "c", 7, "ab" + kFamily},
    };
    for (const Case& c : cases) {
        const QString cut = leftCharacters(c.text, c.length);
        EXPECT_EQ(cut, c.expected) << c.what;
        EXPECT_LE(textLength(cut), c.length) << c.what;
    }
}

// No lone surrogate and no replacement character: what a half character would be stored as.
bool wholeCharacters(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QChar::ReplacementCharacter || text[i] == u'?')
            return false;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return false;
    }
    return true;
}

TEST(TextLengthTest, CutKeepsEveryWholeCharacterThatFitsInEveryScript) {
    for (const testsupport::ScriptText& t : testsupport::scriptTexts()) {
        const QString text = t.text();
        EXPECT_EQ(textLength(text), testsupport::codePoints(t)) << t.what.toStdString();
        for (int length = 0; length <= testsupport::codePoints(t) + 1; ++length) {
            SCOPED_TRACE(t.what.toStdString() + ", cut to " + std::to_string(length));
            const QString cut = leftCharacters(text, length);
            EXPECT_EQ(cut, testsupport::expectedCut(t, length));
            EXPECT_TRUE(wholeCharacters(cut));
            EXPECT_LE(textLength(cut), length);
        }
    }
}

} // namespace
