#pragma once

// Comparisons without regard to case, by the language-independent lower-case mapping, without
// allocating: they run for every configured prefix and suffix on every channel name.
#include <QString>
#include <QStringView>

namespace TextCase {

constexpr char16_t asciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

// The common accented small Latin letters (à–å, ç, è–ë, ì–ï, ñ, ò–ö, ù–ü, ý, ÿ) folded to their base letter.
constexpr char16_t foldCommonAccent(char16_t c)
{
    switch (c) {
    case u'à': case u'á': case u'â': case u'ã': case u'ä': case u'å': return u'a';
    case u'è': case u'é': case u'ê': case u'ë': return u'e';
    case u'ì': case u'í': case u'î': case u'ï': return u'i';
    case u'ò': case u'ó': case u'ô': case u'õ': case u'ö': return u'o';
    case u'ù': case u'ú': case u'û': case u'ü': return u'u';
    case u'ý': case u'ÿ': return u'y';
    case u'ñ': return u'n';
    case u'ç': return u'c';
    default: return c;
    }
}

// Character by character; outside ASCII by the simple lower-case mapping, which for a single character
// only differs from the full one on U+0130.
inline bool equalsIgnoringCase(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y)
            continue;
        if (x < 0x80 && y < 0x80) {
            if (asciiLower(x) != asciiLower(y))
                return false;
        } else if (QChar::toLower(char32_t(x)) != QChar::toLower(char32_t(y))) {
            return false;
        }
    }
    return true;
}

// Whether `text` is `lowerWord` (lower-case ASCII) in any ASCII case. Case-insensitive patterns never
// fold other characters into ASCII, so this is the exact test that an ASCII word could match.
inline bool equalsAsciiIgnoringCase(QStringView text, QLatin1StringView lowerWord)
{
    if (text.size() != lowerWord.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (asciiLower(text[i].unicode()) != char16_t(lowerWord[i].unicode()))
            return false;
    }
    return true;
}

inline bool containsAsciiIgnoringCase(QStringView text, QLatin1StringView lowerWord)
{
    if (lowerWord.isEmpty())
        return true;
    const char16_t first = char16_t(lowerWord.front().unicode());
    for (qsizetype start = 0; start + lowerWord.size() <= text.size(); ++start) {
        if (asciiLower(text[start].unicode()) == first
            && equalsAsciiIgnoringCase(text.sliced(start, lowerWord.size()), lowerWord))
            return true;
    }
    return false;
}

inline bool startsWithIgnoringCase(QStringView text, QStringView prefix)
{
    return text.size() >= prefix.size() && equalsIgnoringCase(text.first(prefix.size()), prefix);
}

inline bool endsWithIgnoringCase(QStringView text, QStringView suffix)
{
    return text.size() >= suffix.size() && equalsIgnoringCase(text.last(suffix.size()), suffix);
}

} // namespace TextCase
