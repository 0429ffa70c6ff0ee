/*
 * Finds where one extended grapheme cluster ends in UTF-16 text. graphemeClass maps a code point
 * to its rule class: fast paths handle printable ASCII, precomposed Hangul and surrogates before a
 * binary search of the generated range table. graphemeEnd decodes code points one at a time and
 * gives their classes to a Cluster. The Cluster keeps what the pairwise rules need (the last
 * class, the run of regional indicators, the open emoji and conjunct sequences) and decides
 * whether each next point joins.
 */
#include "Graphemes.h"
#include "GraphemeTable.h"

#include <algorithm>

namespace filedb {

namespace detail {

GraphemeClass graphemeClass(char32_t c) {
    if (c >= 0x20 && c < 0x7F)
        return GraphemeClass::Other;
    // For example, 0xAC00 is LV, 0xAC01 is LVT, and 0xAC1C, 28 further on, is LV again.
    if (c >= 0xAC00 && c <= 0xD7A3) // Hangul syllables: a vowel-ending one every 28
        return (c - 0xAC00) % 28 == 0 ? GraphemeClass::LV : GraphemeClass::LVT;
    if (c >= 0xD800 && c <= 0xDFFF)
        return GraphemeClass::Control;
    const GraphemeRange* end = kGraphemeRanges + kGraphemeRangeCount;
    // upper_bound finds the first range that starts after c, so only the range before it can hold
    // c; this needs the table sorted by first with no overlapping ranges. A point in a gap falls
    // past that range's last and is Other.
    const GraphemeRange* r = std::upper_bound(
        kGraphemeRanges, end, c, [](char32_t v, const GraphemeRange& g) { return v < g.first; });
    if (r == kGraphemeRanges)
        return GraphemeClass::Other;
    --r;
    return c <= r->last ? r->value : GraphemeClass::Other;
}

} // namespace detail

namespace {

using detail::GraphemeClass;
using C = GraphemeClass;

struct CodePoint {
    char32_t value;
    qsizetype end; // the unit after it
};

// A valid high-low pair becomes one code point. A lone high or low surrogate is returned as a
// single unit, which graphemeClass then classes as Control.
CodePoint codePointAt(QStringView text, qsizetype at) {
    const QChar unit = text[at];
    if (unit.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(unit, text[at + 1]), at + 2};
    return {unit.unicode(), at + 1};
}

// A virama counts as extending, so it attaches to what precedes it like any other mark.
bool isExtending(C c) {
    return c == C::Extend || c == C::ConjunctLinker;
}

// What the rules need to know of the cluster so far.
struct Cluster {
    C last;
    int regionalIndicators = 0; // in a row at its end
    // An emoji followed by extending marks, then perhaps a joiner.
    enum class Emoji { None, Open, Joined } emoji = Emoji::None;
    // A consonant followed by extending marks, with a virama among them or not.
    enum class Conjunct { None, Open, Linked } conjunct = Conjunct::None;

    // The constructor passes the first class through take, so a cluster that starts with an emoji,
    // consonant or regional indicator opens its sequence state.
    explicit Cluster(C first) : last(first) { take(first); }

    // The rules are tested in priority order: CR LF, breaks around controls, Hangul sequences,
    // marks and joiners, Prepend, the conjunct and emoji sequences, and then flag pairs; any other
    // pair breaks.
    bool joins(C next) const {
        if (last == C::CR && next == C::LF)
            return true;
        if (last == C::Control || last == C::CR || last == C::LF)
            return false;
        if (next == C::Control || next == C::CR || next == C::LF)
            return false;
        if (last == C::L && (next == C::L || next == C::V || next == C::LV || next == C::LVT))
            return true;
        if ((last == C::LV || last == C::V) && (next == C::V || next == C::T))
            return true;
        if ((last == C::LVT || last == C::T) && next == C::T)
            return true;
        if (isExtending(next) || next == C::Zwj || next == C::SpacingMark)
            return true;
        if (last == C::Prepend)
            return true;
        // A consonant joins only after a consonant, its marks and a virama, e.g. KA VIRAMA SSA
        // stays one cluster.
        if (next == C::ConjunctConsonant && conjunct == Conjunct::Linked)
            return true;
        // A pictograph joins only after a pictograph, its extenders and a ZWJ.
        if (next == C::Pictographic && emoji == Emoji::Joined)
            return true;
        // A regional indicator joins only when an odd number precede it, so four in a row make two
        // flags, not one.
        return next == C::RegionalIndicator && regionalIndicators % 2 == 1;
    }

    void take(C next) {
        // An emoji stays open through extenders and becomes Joined at a ZWJ; any other class,
        // including a second ZWJ, closes it.
        regionalIndicators = next == C::RegionalIndicator ? regionalIndicators + 1 : 0;
        if (next == C::Pictographic)
            emoji = Emoji::Open;
        else if (emoji == Emoji::Open && isExtending(next))
            emoji = Emoji::Open;
        else if (emoji == Emoji::Open && next == C::Zwj)
            emoji = Emoji::Joined;
        else
            emoji = Emoji::None;
        // A conjunct opens at a consonant, becomes Linked at a virama, survives Extend and ZWJ,
        // and is reset by any other class; a virama with no consonant before it opens nothing.
        if (next == C::ConjunctConsonant)
            conjunct = Conjunct::Open;
        else if (conjunct != Conjunct::None && next == C::ConjunctLinker)
            conjunct = Conjunct::Linked;
        else if (conjunct == Conjunct::None || !(next == C::Extend || next == C::Zwj))
            conjunct = Conjunct::None;
        last = next;
    }
};

} // namespace

qsizetype graphemeEnd(QStringView text, qsizetype from) {
    // A start at or past the end returns text.size(), so a loop that steps by this function stops
    // there.
    if (from >= text.size())
        return text.size();
    CodePoint at = codePointAt(text, from);
    Cluster cluster(detail::graphemeClass(at.value));
    while (at.end < text.size()) {
        const CodePoint next = codePointAt(text, at.end);
        const C c = detail::graphemeClass(next.value);
        if (!cluster.joins(c))
            break;
        cluster.take(c);
        at = next;
    }
    // This is the end of the last code point that joined, e.g. "e" with a combining acute ends 2
    // units on, and a flag made of two surrogate-pair indicators ends 4 units on.
    return at.end;
}

} // namespace filedb
