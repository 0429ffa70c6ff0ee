#include "TextLength.h"

#include <QTextBoundaryFinder>

namespace filedb {

qsizetype textLength(QStringView text) {
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()))
            ++length; // a lone surrogate is stored as one replacement character
    }
    return length;
}

QString leftCharacters(const QString& text, qsizetype length) {
    // A code point takes one or two units, so a text of at most `length` units fits.
    if (text.size() <= length)
        return text;
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    qsizetype kept = 0;       // units up to the last boundary that fits
    qsizetype characters = 0; // code points before `kept`
    for (qsizetype next = boundaries.toNextBoundary(); next != -1;
         next = boundaries.toNextBoundary()) {
        characters += textLength(QStringView(text).mid(kept, next - kept));
        if (characters > length)
            break;
        kept = next;
    }
    return text.left(kept);
}

} // namespace filedb
