/*
 * Turns a key code and shift state into the character the key types. byCode gives the unshifted
 * character for plain, numpad and numpad-operator codes. kShiftedKeys then overrides digits and
 * punctuation for shift state 0 or 1. Last, letter case is set from the shift state for codes from
 * Space to Divide.
 */
#include "KeyChars.h"

#include "platform/KeyCodes.h"

namespace toolkit {

namespace {

namespace vk = platform::vk;

// Codes from Space up to this one are the character they type (letters as capitals).
constexpr int kLastPlainCode = 95;

struct ShiftedKey {
    int keyCode;
    char plain;
    char shifted;
};

// Keys whose character depends on Shift alone (shift state 0 or exactly 1).
constexpr ShiftedKey kShiftedKeys[] = {
    {48, '0', ')'},  {49, '1', '!'},  {50, '2', '@'},   {51, '3', '#'},  {52, '4', '$'},
    {53, '5', '%'},  {54, '6', '^'},  {55, '7', '&'},   {56, '8', '*'},  {57, '9', '('},
    {186, ';', ':'}, {187, '=', '+'}, {188, ',', '<'},  {189, '-', '_'}, {190, '.', '>'},
    {191, '/', '?'}, {219, '[', '{'}, {220, '\\', '|'}, {221, ']', '}'}, {222, '\'', '"'},
};

QString byCode(int keyCode) {
    // Codes in this range become the character of the same code.
    if (keyCode >= vk::Space && keyCode <= kLastPlainCode)
        return QString(QChar(keyCode));
    // The ten numpad codes map in order onto "0" to "9".
    if (keyCode >= vk::Numpad0 && keyCode <= vk::Numpad9)
        return QString(QChar(u'0' + (keyCode - vk::Numpad0)));
    switch (keyCode) {
    case vk::Multiply:
        return QStringLiteral("*");
    case vk::Add:
        return QStringLiteral("+");
    case vk::Subtract:
        return QStringLiteral("-");
    case vk::Decimal:
        return QStringLiteral(".");
    case vk::Divide:
        return QStringLiteral("/");
    default:
        return QString();
    }
}

} // namespace

QString zqKeyCodeChar(std::int16_t keyCode, std::int16_t shiftState) {
    QString result = byCode(keyCode);
    // Any other shift state, for example Shift combined with another modifier, keeps byCode's
    // answer, which is empty for the table's punctuation codes.
    if (shiftState == 0 || shiftState == 1) {
        for (const ShiftedKey& key : kShiftedKeys) {
            if (key.keyCode == keyCode)
                result = QString(QChar(shiftState == 0 ? key.plain : key.shifted));
        }
    }
    // State 0 lowers and any other state raises the case. Codes outside this range keep the
    // table's character as it is.
    if (keyCode >= vk::Space && keyCode <= vk::Divide)
        result = shiftState == 0 ? result.toLower() : result.toUpper();
    return result;
}

} // namespace toolkit
