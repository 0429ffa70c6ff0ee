// Bookmark texts as the list windows hold them.
//
// A bookmark text names one record of a table (the data layer's bookmark); the blank text " "
// names none. Two bookmark texts name the same record exactly when they are the same text.
#pragma once

#include <QString>

namespace browse {

// The text that names no record.
inline QString noBookmark() {
    return QStringLiteral(" ");
}

// True for " ", "" and any other text of blanks.
inline bool isBlankBookmark(const QString& bookmark) {
    return bookmark.trimmed().isEmpty();
}

} // namespace browse
