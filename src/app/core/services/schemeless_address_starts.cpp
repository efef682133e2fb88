#include "core/services/schemeless_address_starts.h"

namespace {

// What the address pattern's look-behind refuses before a start: ASCII word characters and ".@/:%\-".
// Other characters that may fold to a word character are left to the pattern.
bool precludesStart(char16_t u)
{
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' || u == u'.'
        || u == u'@' || u == u'/' || u == u':' || u == u'%' || u == u'\\' || u == u'-';
}

// What no part of an address before its path holds: what ends an address on its line, quotes, "?" and "#".
bool endsAuthority(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\t' || u == u'\n' || u == u'\x0B' || u == u'\f' || u == u'\r' || u == u' ' || u == u'\u1680'
        || (u >= u'\u2000' && u <= u'\u200A') || u == u'\u2028' || u == u'\u2029' || u == u'\u205F' || u == u'\u3000'
        || u == u'<' || u == u'>' || u == u'"' || u == u'\'' || u == u'?' || u == u'#';
}

} // namespace

SchemelessAddressStarts::SchemelessAddressStarts(const QString &text)
    : m_text(text)
{
}

// Most positions follow a word character, which the first test refuses.
qsizetype SchemelessAddressStarts::next(qsizetype from)
{
    const QChar *const text = m_text.constData();
    for (qsizetype position = from; position < m_text.size(); ++position) {
        if ((position == 0 || !precludesStart(text[position - 1].unicode())) && mayStart(position))
            return position;
    }
    return -1;
}

// After a character that does not preclude it, a start opens user information, a host or "//"; the character before the path's "/" ends a host or
// its port, never the colon of a scheme ("http:").
bool SchemelessAddressStarts::mayStart(qsizetype position)
{
    const QChar c = m_text[position];
    qsizetype authority = position;
    if (c == u'/') {
        if (position + 1 >= m_text.size() || m_text[position + 1] != u'/')
            return false;
        authority = position + 2;
    } else if (endsAuthority(c) || c == u'@' || c == u':') {
        return false;
    }
    const qsizetype path = slashOrStopAtOrAfter(authority);
    if (path == m_text.size() || m_text[path] != u'/' || path == authority)
        return false;
    const QChar last = m_text[path - 1];
    return last != u':' && last != u'@';
}

// Read once for positions that only grow.
qsizetype SchemelessAddressStarts::slashOrStopAtOrAfter(qsizetype from)
{
    if (m_scanFound >= 0 && from >= m_scanFrom && from <= m_scanFound)
        return m_scanFound;
    qsizetype position = from;
    while (position < m_text.size() && m_text[position] != u'/' && !endsAuthority(m_text[position]))
        ++position;
    m_scanFrom = from;
    m_scanFound = position;
    return position;
}
