#include "ScriptSamples.h"

namespace testsupport {

namespace {

QStringList characters(std::initializer_list<const char16_t*> list) {
    QStringList out;
    for (const char16_t* c : list)
        out << QString::fromUtf16(c);
    return out;
}

struct Script {
    const char* name;
    QStringList characters;
};

} // namespace

std::vector<ScriptText> scriptTexts() {
    const Script scripts[] = {
        // ก, น้ำ (a tone mark and SARA AM), ที่, กำ
        {"Thai",
         characters({u"\u0E01", u"\u0E19\u0E49\u0E33", u"\u0E17\u0E35\u0E48", u"\u0E01\u0E33"})},
        // कि, क्ष (a conjunct), न, स्ते, हिं
        {"Devanagari", characters({u"\u0915\u093F", u"\u0915\u094D\u0937", u"\u0928",
                                   u"\u0938\u094D\u0924\u0947", u"\u0939\u093F\u0902"})},
        // កា, ខ្ (a coeng), មែ, រ, កំ
        {"Khmer", characters({u"\u1780\u17B6", u"\u1781\u17D2", u"\u1798\u17C2", u"\u179A",
                              u"\u1780\u17C6"})},
        // မြ, န်, မိ, ကျေ (a medial and a vowel sign)
        {"Myanmar",
         characters({u"\u1019\u103C", u"\u1014\u103A", u"\u1019\u102D", u"\u1000\u103B\u1031"})},
        // 각 and 하 in conjoining jamo, 한 with a trailing jamo, 가
        {"Hangul jamo",
         characters({u"\u1100\u1161\u11A8", u"\u1112\u1161", u"\uD55C\u11AB", u"\uAC00"})},
        // بِ, سْ, مِ, لَّ
        {"Arabic with marks",
         characters({u"\u0628\u0650", u"\u0633\u0652", u"\u0645\u0650", u"\u0644\u0651\u064E"})},
        // France, Germany, Japan, and a lone regional indicator after them
        {"flags", characters({u"\U0001F1EB\U0001F1F7", u"\U0001F1E9\U0001F1EA",
                              u"\U0001F1EF\U0001F1F5", u"\U0001F1FA"})},
        // a family, a thumb with a skin tone, a heart with its emoji selector, a rainbow flag,
        // a technologist with a skin tone
        {"joiner sequences",
         characters({u"\U0001F468\u200D\U0001F469\u200D\U0001F467", u"\U0001F44D\U0001F3FD",
                     u"\u2764\uFE0F", u"\U0001F3F3\uFE0F\u200D\U0001F308", u"a",
                     u"\U0001F9D1\U0001F3FD\u200D\U0001F4BB"})},
        // é, ǟ, a CR LF pair
        {"combining marks", characters({u"e\u0301", u"a\u0308\u0304", u"x", u"\r\n", u"y"})},
    };
    const QString before = QString::fromUtf16(u"\U0001F600");  // 😀
    const QString between = QString::fromUtf16(u"\U0001D11E"); // 𝄞
    const QString after = QString::fromUtf16(u"\U00020000");   // 𠀀

    std::vector<ScriptText> texts;
    for (const Script& s : scripts) {
        const QString name = QString::fromLatin1(s.name);
        QStringList between2 = s.characters;
        between2.insert(between2.size() / 2, between);
        texts.push_back(
            {name + " after a character outside the BMP", QStringList{before} + s.characters});
        texts.push_back(
            {name + " before a character outside the BMP", s.characters + QStringList{after}});
        texts.push_back({name + " around a character outside the BMP", between2});
        texts.push_back({name + " between characters outside the BMP",
                         QStringList{before} + s.characters + QStringList{after, after}});
    }
    return texts;
}

int codePoints(const ScriptText& t) {
    return static_cast<int>(t.text().toUcs4().size());
}

QString expectedCut(const ScriptText& t, int length) {
    QString kept;
    int used = 0;
    for (const QString& c : t.characters) {
        used += static_cast<int>(c.toUcs4().size());
        if (used > length)
            break;
        kept += c;
    }
    return kept;
}

} // namespace testsupport
