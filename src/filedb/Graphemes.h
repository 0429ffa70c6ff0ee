// User-perceived characters: the extended grapheme clusters of Unicode's text segmentation
// (UAX #29), with its rule that keeps a consonant joined by a virama to the consonant before it
// (Bengali, Devanagari, Gujarati, Malayalam, Oriya, Telugu). A cluster is a base with its marks,
// a Hangul syllable written in jamo, a pair of regional indicators (a flag), an emoji with its
// modifiers and the pictographs joined to it by zero-width joiners, a CR LF pair; a surrogate pair
// is never split, and a lone surrogate is a cluster of its own.
//
// The rules are our own, over a table generated from the Unicode Character Database, not the
// toolkit's boundary finder, whose script-specific breaks after Thai, Lao, Khmer, Myanmar and
// Indic letters report a boundary inside surrogate pairs and marks.
#pragma once

#include <QStringView>

namespace filedb {

// Where the cluster that starts at `from` ends, in UTF-16 units; `text.size()` at most. `from`
// must be a cluster boundary (0, or an end this function gave).
qsizetype graphemeEnd(QStringView text, qsizetype from);

} // namespace filedb
