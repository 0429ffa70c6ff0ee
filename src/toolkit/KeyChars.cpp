#include "KeyChars.h"

namespace toolkit {

namespace {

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
    if (keyCode >= 32 && keyCode <= 95)
        return QString(QChar(keyCode));
    if (keyCode >= 96 && keyCode <= 105)
        return QString(QChar(u'0' + (keyCode - 96)));
    switch (keyCode) {
    case 106:
        return QStringLiteral("*");
    case 107:
        return QStringLiteral("+");
    case 109:
        return QStringLiteral("-");
    case 110:
        return QStringLiteral(".");
    case 111:
        return QStringLiteral("/");
    default:
        return QString();
    }
}

} // namespace

QString zqKeyCodeChar(std::int16_t keyCode, std::int16_t shiftState) {
    QString result = byCode(keyCode);
    if (shiftState == 0 || shiftState == 1) {
        for (const ShiftedKey& key : kShiftedKeys) {
            if (key.keyCode == keyCode)
                result = QString(QChar(shiftState == 0 ? key.plain : key.shifted));
        }
    }
    if (keyCode >= 32 && keyCode <= 111)
        result = shiftState == 0 ? result.toLower() : result.toUpper();
    return result;
}

} // namespace toolkit
