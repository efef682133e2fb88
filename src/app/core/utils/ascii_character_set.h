#pragma once

// Which ASCII characters a text holds, and whether it holds any other: one pass that lets the name
// cleaning pass over every pattern that needs a character the name lacks. Removing characters from a
// text, or putting blanks in, keeps the set of the original text a superset of the new one's.
#include <QLatin1StringView>
#include <QStringView>

class AsciiCharacterSet {
public:
    explicit AsciiCharacterSet(QStringView text)
    {
        for (const QChar ch : text) {
            const char16_t c = ch.unicode();
            const quint64 bit = quint64(c < 0x80) << (c & 63);
            m_low |= (c & 64) ? 0 : bit;
            m_high |= (c & 64) ? bit : 0;
            m_other |= c >= 0x80;
        }
    }

    bool has(char c) const { return ((c & 64) ? m_high : m_low) >> (c & 63) & 1; }
    // Any of `characters`, each in either ASCII case.
    bool hasAnyIgnoringCase(QLatin1StringView characters) const
    {
        for (const char lower : characters) {
            if (has(lower) || (lower >= 'a' && lower <= 'z' && has(char(lower - 32))))
                return true;
        }
        return false;
    }
    // Whether a unit past ASCII may be there: the Unicode blanks, and the letters that lower-case to an
    // ASCII one (the Kelvin sign, the dotted capital I), all lie there.
    bool hasNonAscii() const { return m_other; }

private:
    quint64 m_low = 0;
    quint64 m_high = 0;
    bool m_other = false;
};
