// Texts whose user-perceived characters are several code points (Thai, Devanagari, Khmer,
// Myanmar, Hangul jamo, Arabic with marks, flags, emoji joined by zero-width joiners, Latin with
// combining marks), each written out as those characters, and placed before, after and between
// characters outside the Basic Multilingual Plane. A cut of such a text to a size in code points
// keeps every whole character that fits: `expectedCut` says what that is, from the characters as
// written here, not from any boundary finder.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace testsupport {

struct ScriptText {
    QString what;
    QStringList characters; // the user-perceived characters, in order
    QString text() const { return characters.join(QString()); }
};

std::vector<ScriptText> scriptTexts();

// The code points of the text.
int codePoints(const ScriptText& t);

// The start of the text that a cut to `length` code points keeps: its leading characters while
// their code points add up to at most `length`.
QString expectedCut(const ScriptText& t, int length);

} // namespace testsupport
