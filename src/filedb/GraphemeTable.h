// The character classes of the grapheme cluster rules (Graphemes.h), as ranges of code points.
// The table itself is generated (scripts/generate-grapheme-table.pl).
#pragma once

#include <cstddef>
#include <cstdint>

namespace filedb::detail {

enum class GraphemeClass : std::uint8_t {
    Other,
    CR,
    LF,
    Control,
    Extend,
    Zwj,
    RegionalIndicator,
    Prepend,
    SpacingMark,
    L,
    V,
    T,
    LV,
    LVT,
    Pictographic,      // Extended_Pictographic, breaking as Other otherwise
    ConjunctConsonant, // a consonant that a virama joins to the consonant before it
    ConjunctLinker,    // such a virama
};

struct GraphemeRange {
    char32_t first, last;
    GraphemeClass value;
};

extern const GraphemeRange kGraphemeRanges[];
extern const std::size_t kGraphemeRangeCount;

// The class of one code point; a lone surrogate is Control.
GraphemeClass graphemeClass(char32_t codePoint);

} // namespace filedb::detail
