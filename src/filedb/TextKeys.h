// Text keys and names compare in the files as SQLite's NOCASE collation compares them: with the
// ASCII capitals folded to small letters and nothing else folded ("Ä" and "ä" stay apart).
#pragma once

#include <QString>

namespace filedb {

// The text as NOCASE sees it: two texts are equal keys when their folded forms are equal, and
// the UTF-8 bytes of the folded forms order as NOCASE orders the texts.
inline QString nocaseFolded(QString text) {
    for (QChar& c : text) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return text;
}

// nocaseFolded(a) == nocaseFolded(b), without making either.
inline bool nocaseEqual(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    const auto fold = [](char16_t c) {
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
    };
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (fold(a[i].unicode()) != fold(b[i].unicode()))
            return false;
    }
    return true;
}

} // namespace filedb
