/*
 * Strips blanks, sign and "0x" in that order, checks the remaining characters, and only then
 * converts them.
 */
#include "core/utils/integer_text.h"

std::optional<qint64> readIntegerText(const QString &text)
{
    QStringView rest = QStringView(text).trimmed();
    bool negative = false;
    if (rest.startsWith(u'-') || rest.startsWith(u'+')) {
        negative = rest.front() == u'-';
        rest = rest.mid(1);
    }
    const bool hexadecimal = rest.startsWith(u"0x");
    if (hexadecimal)
        rest = rest.mid(2);
    if (rest.isEmpty())
        return std::nullopt;
    // toLongLong accepts a sign of its own, so without this check "+-5" would read as a number.
    for (const QChar c : rest)
        if (!(hexadecimal ? isxdigit(c.unicode()) && c.unicode() < 128 : c >= u'0' && c <= u'9'))
            return std::nullopt;
    bool ok = false;
    const qint64 value = rest.toLongLong(&ok, hexadecimal ? 16 : 10);
    if (!ok)
        return std::nullopt;
    // The value was read without its sign, so it is never negative and negating it cannot
    // overflow.
    return negative ? -value : value;
}
