// The character a key code types, with and without Shift.
#include "toolkit/KeyChars.h"
#include "ToolkitTest.h"

namespace {

// Letters are lower case at shift 0 and capitals at shifts 1, 2 and 4. Digits and punctuation take
// their shifted symbol only at shift 1; shift 3 leaves 56 as "8", and shift 2 gives "" for 186.
// Codes 96 to 111 give a digit or an operator whatever the shift, except 108, which gives "" like
// 13, 31 and 112.
TEST(KeyCodeChar, TypedCharactersByKeyAndShiftState) {
    const struct {
        std::int16_t key;
        std::int16_t shift;
        const char* expected;
    } cases[] = {
        {65, 0, "a"},   {65, 1, "A"},  {65, 2, "A"},  {90, 4, "Z"},  {49, 0, "1"},   {49, 1, "!"},
        {49, 2, "1"},   {50, 1, "@"},  {48, 1, ")"},  {57, 1, "("},  {54, 1, "^"},   {55, 1, "&"},
        {186, 0, ";"},  {186, 1, ":"}, {186, 2, ""},  {187, 0, "="}, {187, 1, "+"},  {188, 1, "<"},
        {189, 0, "-"},  {189, 1, "_"}, {190, 1, ">"}, {191, 1, "?"}, {219, 0, "["},  {219, 1, "{"},
        {220, 0, "\\"}, {220, 1, "|"}, {221, 1, "}"}, {222, 0, "'"}, {222, 1, "\""}, {32, 0, " "},
        {32, 1, " "},   {96, 0, "0"},  {105, 1, "9"}, {106, 0, "*"}, {107, 0, "+"},  {109, 0, "-"},
        {110, 0, "."},  {111, 0, "/"}, {108, 0, ""},  {31, 0, ""},   {13, 0, ""},    {112, 0, ""},
        {37, 0, "%"},   {46, 0, "."},  {56, 3, "8"},  {51, 1, "#"},  {52, 1, "$"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toolkit::zqKeyCodeChar(c.key, c.shift), c.expected)
            << "key " << c.key << " shift " << c.shift;
}

} // namespace
