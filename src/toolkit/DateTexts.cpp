/*
 * Checks and normalises month/day/year texts and builds CCYYMMDD sort keys. Both entry points
 * first normalise the pivot, split the text into three trimmed parts and take the century from the
 * pivot. zqDateFormat filters the parts with range checks, then confirms the day against the real
 * calendar, and turns any throw inside its try into " ". zqDateSortKey checks only the number of
 * parts and the year's 16-bit range.
 */
#include "DateTexts.h"

#include "FieldValues.h"

#include "filedb/DbError.h"
#include "filedb/Value.h"

#include <array>
#include <cstdlib>

namespace toolkit {

namespace {

using filedb::DbError;
using filedb::ErrorCode;

// INT16_MIN has no positive 16-bit counterpart, so it throws before abs is taken. Examples: -45
// becomes 45, while 0 and 150 both become 70.
void normalisePivot(std::int16_t& pivot) {
    if (pivot == INT16_MIN)
        throw DbError(ErrorCode::Overflow, QStringLiteral("Overflow"));
    pivot = static_cast<std::int16_t>(std::abs(pivot));
    if (pivot == 0 || pivot > 99)
        pivot = 70;
}

struct DateParts {
    std::array<QString, 3> part; // month, day, year; spaces removed at both ends
    int separators = 0;
};

// Splits at the separator characters: before the first is the month, then the day, then the
// year; whatever follows a third separator is dropped.
DateParts splitDate(const QString& text, const QString& separators) {
    DateParts parts;
    int index = 0;
    // The whole text is trimmed first. The third separator makes index 3 and stops the split, so
    // "1/2/3/4" has year "3".
    for (const QChar c : trimSpaces(text)) {
        if (separators.contains(c)) {
            ++parts.separators;
            if (++index > 2)
                break;
        } else {
            parts.part[index] += c;
        }
    }
    for (QString& p : parts.part)
        p = trimSpaces(p);
    return parts;
}

// The value of a part's leading digits ("1a" is 1, "a1" is 0).
int leadingNumber(const QString& part) {
    int n = 0;
    for (const QChar c : part) {
        // The loop stops at a non-digit, a non-ASCII digit, or once n passes 99999, so n stays at
        // most 999999 and cannot overflow an int.
        if (!c.isDigit() || c.unicode() > 127 || n > 99999)
            break;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

bool allDigits(const QString& s) {
    for (const QChar c : s) {
        if (c < u'0' || c > u'9')
            return false;
    }
    // An empty part is not all digits, so isCalendarDate rejects a missing part.
    return !s.isEmpty();
}

QString century(const QString& year, int pivot) {
    // A year of three or more characters gets no prefix: "2024" is used as it stands.
    if (year.size() >= 3)
        return QString();
    // With pivot 70, "85" gets "19" while "70" and "05" get "20".
    return leadingNumber(year) > pivot ? QStringLiteral("19") : QStringLiteral("20");
}

QString twoWide(const QString& part) {
    // Only a single character is padded: "5" becomes "05", "024" stays "024".
    return part.size() == 1 ? u'0' + part : part;
}

// Whether MM/DD/Y... names a day of the calendar, read month first. Years below 100 are read
// in the window 1930-2029, so "024" is 2024.
bool isCalendarDate(const QString& month, const QString& day, const QString& year) {
    if (!allDigits(month) || !allDigits(day) || !allDigits(year))
        return false;
    int y = year.toInt();
    // This window is fixed and does not use the pivot; it only matters for three-digit years such
    // as "024", which get no century prefix.
    if (y < 100)
        y += y < 30 ? 2000 : 1900;
    return QDate::isValid(y, month.toInt(), day.toInt());
}

} // namespace

QString zqDateFormat(const QString& text, std::int16_t outputForm, std::int16_t& pivot) {
    Q_UNUSED(outputForm); // the one form in use
    normalisePivot(pivot);
    const QString invalid = QStringLiteral(" ");
    try {
        const QString trimmed = trimSpaces(text);
        DateParts parts;
        // A six-character text without separators is cut into MMDDYY: "123124" gives 12, 31 and
        // 24. Its digits are not checked here; isCalendarDate rejects any non-digit later.
        const bool sixDigitForm = trimmed.size() == 6 && !trimmed.contains(u'/') &&
                                  !trimmed.contains(u'.') && !trimmed.contains(u'-');
        if (sixDigitForm) {
            parts.part = {trimmed.mid(0, 2), trimmed.mid(2, 2), trimmed.mid(4, 2)};
            parts.separators = 2;
        } else {
            parts = splitDate(trimmed, QStringLiteral("/-."));
        }
        QString& month = parts.part[0];
        QString& day = parts.part[1];
        QString& year = parts.part[2];
        const int m = leadingNumber(month);
        const int d = leadingNumber(day);
        // These checks use leading numbers only and let through February 29 of any year. "2/30/24"
        // fails here; "2/29/23" passes, builds "02/29/2023", and is rejected by the calendar check
        // below.
        if (year.size() > 4 || parts.separators < 2 || month.isEmpty() || day.isEmpty() ||
            year.isEmpty() || m > 12 || m == 0 || d > 31 || d == 0 || (m == 2 && d > 29) ||
            ((m == 4 || m == 6 || m == 9 || m == 11) && d > 30))
            return invalid;
        const QString result =
            twoWide(month) + u'/' + twoWide(day) + u'/' + century(year, pivot) + twoWide(year);
        if (!isCalendarDate(twoWide(month), twoWide(day), century(year, pivot) + twoWide(year)))
            return invalid;
        return result;
    } catch (...) {
        // Every exception inside the try becomes " ". normalisePivot runs before the try, so its
        // Overflow still reaches the caller.
        return invalid;
    }
}

QString zqDateFormat(const QString& text) {
    std::int16_t pivot = 0;
    return zqDateFormat(text, 0, pivot);
}

QString zqDateSortKey(const QString& text, std::int16_t& pivot) {
    normalisePivot(pivot);
    // Only "/" and "-" split the text here, so "1.5.99" has no separators and gives eight spaces.
    const DateParts parts = splitDate(text, QStringLiteral("/-"));
    if (parts.separators != 2)
        return QString(8, u' ');
    const QString& year = parts.part[2];
    const double yearNumber = filedb::val(year);
    if (yearNumber < -32768.5 || yearNumber >= 32767.5)
        throw DbError(ErrorCode::Overflow, QStringLiteral("Overflow"));
    // Example with pivot 70: "1/5/99" gives "19" + "99" + "01" + "05" = "19990105".
    return century(year, pivot) + twoWide(year) + twoWide(parts.part[0]) + twoWide(parts.part[1]);
}

QString zqDateSortKey(const QString& text) {
    std::int16_t pivot = 0;
    return zqDateSortKey(text, pivot);
}

QString systemDateText(const QDate& date) {
    return QStringLiteral("%1/%2/%3")
        .arg(date.month(), 2, 10, QChar(u'0'))
        .arg(date.day(), 2, 10, QChar(u'0'))
        .arg(date.year(), 4, 10, QChar(u'0'));
}

QString todayText() {
    return systemDateText(QDate::currentDate());
}

} // namespace toolkit
