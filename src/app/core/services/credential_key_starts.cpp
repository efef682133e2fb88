#include "core/services/credential_key_starts.h"

#include <array>

namespace {

// A character as the matcher compares it while ignoring case: ASCII letters in lower case, and the two
// signs that fold to an ASCII letter (the long s, the Kelvin sign).
char16_t folded(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return char16_t(u + (u'a' - u'A'));
    if (u == u'\u017F')
        return u's';
    if (u == u'\u212A')
        return u'k';
    return u;
}

// The first letters of the key words, and the long s.
bool mayOpenWord(QChar c)
{
    const char16_t u = c.unicode() | 0x20;
    return u == u'p' || u == u't' || u == u's' || u == u'u' || u == u'a' || c.unicode() == u'\u017F';
}

bool isWordCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}

// What a key is written with, ignoring case.
bool isKeyCharacter(QChar c)
{
    return isWordCharacter(c) || c == u'-' || c == u'\u017F' || c == u'\u212A';
}

// What may stand between the start of a key's quote and the word the key holds: key characters, and
// those of a quote written plainly, escaped or as an HTML entity.
bool isKeyOrQuoteCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return isKeyCharacter(c) || u == u'\\' || u == u'"' || u == u'\'' || u == u'&' || u == u'#' || u == u';';
}

bool isQuoteStart(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\\' || u == u'"' || u == u'\'' || u == u'&';
}

} // namespace

CredentialKeyStarts::CredentialKeyStarts(const QString &text)
    : m_text(text)
{
}

// A key's start lies in the run of key and quote characters before the word it holds, or inside the
// word: a key read to its end is sought by looking back at its word, whose first letters may be signs that
// fold to letters but start no key ("\u017Fecret" is a key from its "e").
qsizetype CredentialKeyStarts::next(qsizetype from)
{
    constexpr qsizetype kLongestWord = 8;
    for (qsizetype at = std::max(from, m_cursor); at < m_text.size();) {
        if (at < m_regionEnd) {
            if (mayStart(at)) {
                m_cursor = at + 1;
                return at;
            }
            ++at;
            continue;
        }
        const qsizetype word = wordAtOrAfter(std::max(m_lastWord + 1, at - kLongestWord + 1));
        if (word < 0)
            return -1;
        qsizetype runStart = word;
        while (runStart > at && isKeyOrQuoteCharacter(m_text[runStart - 1]))
            --runStart;
        m_lastWord = word;
        m_regionEnd = word + wordAt(word);
        at = std::max(at, runStart);
    }
    return -1;
}

qsizetype CredentialKeyStarts::nextElement(qsizetype from) const
{
    for (qsizetype open = m_text.indexOf(u'<', from); open >= 0; open = m_text.indexOf(u'<', open + 1)) {
        for (qsizetype position = open + 1; position < m_text.size() && isKeyCharacter(m_text[position]); ++position) {
            if (wordAt(position) > 0)
                return open;
        }
    }
    return -1;
}

// The first key word at or after `from`, read once however often it is asked.
qsizetype CredentialKeyStarts::wordAtOrAfter(qsizetype from)
{
    if (m_word >= 0 && from >= m_wordFrom && from <= m_word)
        return m_word;
    if (m_word == -2 && from >= m_wordFrom)
        return -1;
    m_wordFrom = from;
    for (qsizetype position = from; position < m_text.size(); ++position) {
        if (mayOpenWord(m_text[position]) && wordAt(position) > 0) {
            m_word = position;
            return position;
        }
    }
    m_word = -2;
    return -1;
}

// The length of the key word at `position`, or 0.
qsizetype CredentialKeyStarts::wordAt(qsizetype position) const
{
    static constexpr std::array<const char16_t *, 7> kWords{u"pass", u"pwd", u"token", u"secret", u"username", u"api", u"pin"};
    const char16_t first = folded(m_text[position]);
    for (const char16_t *word : kWords) {
        if (word[0] != first)
            continue;
        qsizetype length = 1;
        while (word[length] != 0 && position + length < m_text.size() && folded(m_text[position + length]) == word[length])
            ++length;
        if (word[length] == 0)
            return length;
    }
    return 0;
}

// A key starts at a word boundary or after a percent-encoded character; its quote starts anywhere.
bool CredentialKeyStarts::mayStart(qsizetype position) const
{
    return isQuoteStart(m_text[position]) || position == 0 || !isWordCharacter(m_text[position - 1])
        || (position >= 3 && m_text[position - 3] == u'%');
}
