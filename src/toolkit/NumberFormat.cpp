/*
 * Formats a number through a mask of up to three sections split by ";": positive, negative and
 * zero. formatNumber picks the section and tokenize turns it into placeholders and literals.
 * formatSection then finds the decimal point, grouping, scaling and decimals, rounds the number as
 * decimal text in decimalDigits, and fills the placeholders with its digits. Rounding works on 15
 * significant digits of the magnitude and rounds a 5 upward.
 */
#include "NumberFormat.h"

#include "filedb/Value.h"

#include <QStringList>
#include <cmath>
#include <vector>

namespace toolkit {

namespace {

// One token per mask character, except that a quoted run or an escaped character becomes a single
// Literal.
enum class Kind { Literal, Zero, Hash, Point, Comma, Percent };

struct Token {
    Kind kind;
    QString text; // literals only
};

// The sections of a mask, split at ";" outside quotes and escapes.
QStringList splitSections(const QString& mask) {
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        // Quote marks stay in the section for tokenize, and a ";" between them never splits, so
        // "0;(0)" gives two sections.
        if (c == u'"')
            quoted = !quoted;
        // An escaped character is kept with its backslash, so an escaped ";" never splits and
        // tokenize still sees the escape.
        if (!quoted && c == u'\\' && i + 1 < mask.size()) {
            current += c;
            current += mask[++i];
            continue;
        }
        if (!quoted && c == u';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

std::vector<Token> tokenize(const QString& section) {
    std::vector<Token> tokens;
    bool seenPoint = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            // A quote with no closing partner makes the rest of the section literal.
            const qsizetype stop = end < 0 ? section.size() : end;
            tokens.push_back({Kind::Literal, section.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == u'\\' && i + 1 < section.size()) {
            tokens.push_back({Kind::Literal, QString(section[++i])});
        } else if (c == u'0') {
            tokens.push_back({Kind::Zero, {}});
        } else if (c == u'#') {
            tokens.push_back({Kind::Hash, {}});
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
            tokens.push_back({Kind::Point, {}});
        } else if (c == u',') {
            tokens.push_back({Kind::Comma, {}});
        } else if (c == u'%') {
            tokens.push_back({Kind::Percent, {}});
        } else {
            tokens.push_back({Kind::Literal, QString(c)});
        }
    }
    return tokens;
}

bool isPlaceholder(const Token& t) {
    return t.kind == Kind::Zero || t.kind == Kind::Hash;
}

// Adds one unit in the last place of a string of decimal digits.
QString incremented(QString digits) {
    // Carries leftward through nines: "199" gives "200", and "99" gives "100" with a new leading
    // digit.
    qsizetype i = digits.size() - 1;
    while (i >= 0) {
        if (digits[i] == u'9') {
            digits[i] = u'0';
            --i;
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
    }
    return u'1' + digits;
}

// The integer and fraction digits of a non-negative number rounded to `decimals` places. The
// integer digits have no leading zeros (empty for 0).
std::pair<QString, QString> decimalDigits(double value, int decimals) {
    // Fourteen decimals in e notation give 15 significant digits: 1234.5 gives
    // "1.23450000000000e+03", that is, the digits "123450000000000" with the point after the first
    // 4.
    const QString e = QString::number(value, 'e', 14);
    const qsizetype ePos = e.indexOf(u'e');
    QString digits = e.left(ePos);
    digits.remove(u'.');
    int pointPos = e.mid(ePos + 1).toInt() + 1;
    // Below 0.1 the point lies before the digits: 0.05 has exponent -2, so one zero is put in
    // front and the point moves to 0.
    if (pointPos < 0) {
        digits = QString(-pointPos, u'0') + digits;
        pointPos = 0;
    }
    if (pointPos > digits.size())
        digits += QString(pointPos - digits.size(), u'0');
    QString whole = digits.left(pointPos);
    QString fraction = digits.mid(pointPos);
    if (fraction.size() > decimals) {
        const bool up = fraction[decimals] >= u'5';
        fraction.truncate(decimals);
        // Rounding up carries through the integer part: 9.96 at one place makes "99" plus one,
        // "100", which splits into whole "10" and fraction "0".
        if (up) {
            const QString joined = incremented(whole + fraction);
            whole = joined.left(joined.size() - decimals);
            fraction = joined.right(decimals);
        }
    } else {
        fraction += QString(decimals - fraction.size(), u'0');
    }
    qsizetype lead = 0;
    while (lead < whole.size() && whole[lead] == u'0')
        ++lead;
    return {whole.mid(lead), fraction};
}

QString grouped(const QString& digits) {
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

QString formatSection(double magnitude, const std::vector<Token>& tokens, bool minus) {
    std::size_t point = tokens.size();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Kind::Point) {
            point = i;
            break;
        }
    }
    // Integer placeholders, grouping and scaling.
    std::vector<std::size_t> wholeSlots;
    bool grouping = false;
    int scaling = 0;
    // A comma with a placeholder on each side turns grouping on. A comma after the last integer
    // placeholder divides by 1000 instead, so "0," shows 1500 as "2" (1.5 rounded). A comma before
    // any placeholder does neither.
    for (std::size_t i = 0; i < point; ++i) {
        if (isPlaceholder(tokens[i])) {
            wholeSlots.push_back(i);
        } else if (tokens[i].kind == Kind::Comma) {
            bool placeholderAfter = false;
            for (std::size_t j = i + 1; j < point; ++j)
                placeholderAfter = placeholderAfter || isPlaceholder(tokens[j]);
            if (placeholderAfter && !wholeSlots.empty())
                grouping = true;
            else if (!placeholderAfter && !wholeSlots.empty())
                ++scaling;
        }
    }
    int decimals = 0;
    int minDecimals = 0;
    // minDecimals is the place of the last "0" after the point, and trailing zeros are trimmed
    // only down to it: "0.0#" shows 1.5 as "1.5" and 2 as "2.0".
    for (std::size_t i = point; i < tokens.size(); ++i) {
        if (isPlaceholder(tokens[i])) {
            ++decimals;
            if (tokens[i].kind == Kind::Zero)
                minDecimals = decimals;
        }
    }
    for (const Token& t : tokens) {
        // Each "%" in the section multiplies by 100 once.
        if (t.kind == Kind::Percent)
            magnitude *= 100.0;
    }
    magnitude /= std::pow(1000.0, scaling);

    auto [whole, fraction] = decimalDigits(magnitude, decimals);
    while (fraction.size() > minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);

    // Integer digits fill the placeholders from the right; extra digits go with the first one.
    std::vector<QString> slotText(tokens.size());
    const std::size_t slotCount = wholeSlots.size();
    // With grouping, all integer digits go into the first placeholder as one grouped run, padded
    // with zeros to the number of placeholders from the first "0" on: "#,##0" shows 0 as "0" and
    // 1234567 as "1,234,567".
    if (grouping) {
        std::size_t firstZero = slotCount;
        for (std::size_t k = 0; k < slotCount; ++k) {
            if (tokens[wholeSlots[k]].kind == Kind::Zero) {
                firstZero = k;
                break;
            }
        }
        const qsizetype minDigits = static_cast<qsizetype>(slotCount - firstZero);
        QString digits = whole;
        if (digits.size() < minDigits)
            digits = QString(minDigits - digits.size(), u'0') + digits;
        if (slotCount > 0)
            slotText[wholeSlots[0]] = grouped(digits);
    } else {
        // Without grouping, digits fill the placeholders from the right and the first placeholder
        // takes every extra digit: "#0" shows 1234 as "123" then "4", and "00" shows 5 as "05".
        for (std::size_t k = 0; k < slotCount; ++k) {
            const std::size_t fromRight = slotCount - 1 - k;
            const qsizetype digitIndex = whole.size() - 1 - static_cast<qsizetype>(fromRight);
            QString text;
            if (digitIndex >= 0)
                text = k == 0 ? whole.left(digitIndex + 1) : QString(whole[digitIndex]);
            else if (tokens[wholeSlots[k]].kind == Kind::Zero)
                text = QStringLiteral("0");
            slotText[wholeSlots[k]] = text;
        }
    }

    QString out;
    int fractionIndex = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        switch (t.kind) {
        case Kind::Literal:
            out += t.text;
            break;
        case Kind::Percent:
            out += u'%';
            break;
        case Kind::Point:
            out += u'.';
            break;
        case Kind::Comma:
            break;
        case Kind::Zero:
        case Kind::Hash:
            if (i < point) {
                out += slotText[i];
            } else {
                // A fraction placeholder past the trimmed digits writes nothing.
                if (fractionIndex < fraction.size())
                    out += fraction[fractionIndex];
                ++fractionIndex;
            }
            break;
        }
    }
    // A result whose digits are all zero gets no minus sign, so -0.004 in "0.00" shows "0.00".
    const bool allZero = (whole + fraction).count(u'0') == (whole + fraction).size();
    return minus && !allZero ? u'-' + out : out;
}

} // namespace

QString formatNumber(double value, const QString& mask) {
    // An empty mask falls back to the value's own text form.
    if (mask.isEmpty())
        return filedb::Value(value).toString();
    const QStringList sections = splitSections(mask);
    // The negative section gets the magnitude and no sign, so "0;(0)" shows -5 as "(5)".
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        return formatSection(-value, tokenize(sections[1]), false);
    if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty())
        return formatSection(0.0, tokenize(sections[2]), false);
    return formatSection(std::fabs(value), tokenize(sections[0]), value < 0);
}

} // namespace toolkit
