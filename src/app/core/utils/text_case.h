#pragma once

// Comparisons without regard to case, by the language-independent lower-case mapping. Names from the
// providers are nearly always ASCII, so that path needs no allocation.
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

inline bool equalsIgnoringCase(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x >= 0x80 || y >= 0x80)
            return a.toString().toLower() == b.toString().toLower();
        if (asciiLower(x) != asciiLower(y))
            return false;
    }
    return true;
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
