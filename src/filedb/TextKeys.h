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

} // namespace filedb
