#include "core/services/local_path_starts.h"

#include <algorithm>

namespace {

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

// "\w" as the pattern reads it: ASCII letters, digits and "_".
bool isWordCharacter(QChar c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'_';
}

} // namespace

LocalPathStarts::LocalPathStarts(const QString &text)
    : m_text(text)
{
}

// Only a "/", a "\\" or the colon after a drive letter is looked at closely.
qsizetype LocalPathStarts::next(qsizetype from) const
{
    const QChar *const text = m_text.constData();
    for (qsizetype position = std::max<qsizetype>(from, 0); position < m_text.size(); ++position) {
        const char16_t u = text[position].unicode();
        if (u == u'/' || u == u'\\') {
            if (mayStart(position))
                return position;
        } else if (u == u':' && position > from && mayStart(position - 1)) {
            return position - 1;
        }
    }
    return -1;
}

// A POSIX path after no word character nor any of ".:/~\-", a drive path after no word character, a
// share after no word character nor "\".
bool LocalPathStarts::mayStart(qsizetype position) const
{
    const QChar c = m_text[position];
    const QChar before = position > 0 ? m_text[position - 1] : QChar();
    const bool afterWord = isWordCharacter(before);
    if (c == u'/')
        return !afterWord && before != u'.' && before != u':' && before != u'/' && before != u'~' && before != u'\\' && before != u'-';
    if (c == u'\\')
        return position + 1 < m_text.size() && m_text[position + 1] == u'\\' && !afterWord && before != u'\\';
    return isAsciiLetter(c) && position + 2 < m_text.size() && m_text[position + 1] == u':'
        && (m_text[position + 2] == u'\\' || m_text[position + 2] == u'/') && !afterWord;
}
