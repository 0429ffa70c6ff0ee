#include "TextLength.h"
#include "Graphemes.h"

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
    qsizetype kept = 0;       // units of the whole clusters that fit
    qsizetype characters = 0; // code points in them
    while (kept < text.size()) {
        const qsizetype next = graphemeEnd(text, kept);
        characters += textLength(QStringView(text).sliced(kept, next - kept));
        if (characters > length)
            break;
        kept = next;
    }
    return text.left(kept);
}

} // namespace filedb
