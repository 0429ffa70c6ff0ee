#include "LineBreaks.h"

namespace toolkit {

namespace {

bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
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
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
            if (position && i < wasAt)
                --*position;
        }
    }
    return line;
}

} // namespace toolkit
