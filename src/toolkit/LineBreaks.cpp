/*
 * Turns a text into one line, or drops its half characters, in one pass each, while keeping an
 * optional caret position on the same character. The position is compared with its starting value
 * because the loop index runs over the input text, not over the answer.
 */
#include "LineBreaks.h"

namespace toolkit {

namespace {

bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// A surrogate without its other half.
bool isHalfCharacter(const QString& text, qsizetype i) {
    if (text[i].isHighSurrogate())
        return i + 1 == text.size() || !text[i + 1].isLowSurrogate();
    if (text[i].isLowSurrogate())
        return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
}

} // namespace

QString oneLineText(const QString& text, int* position) {
    QString line;
    line.reserve(text.size());
    const int wasAt = position ? *position : 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isLineBreak(text[i])) {
            line.append(text[i]);
            continue;
        }
        line.append(u' ');
        // CR LF gives a single blank: the LF is skipped, and a position past it moves back one, so
        // in "a\r\nb" a position of 3 (before b) becomes 2 in "a b".
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
            if (position && i < wasAt)
                --*position;
        }
    }
    return line;
}

QString wholeCharacters(const QString& text, int* position) {
    QString whole;
    whole.reserve(text.size());
    const int wasAt = position ? *position : 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Each dropped unit before the starting position moves the position back one.
        if (!isHalfCharacter(text, i))
            whole.append(text[i]);
        else if (position && i < wasAt)
            --*position;
    }
    return whole;
}

} // namespace toolkit
