/*
 * Orders two ids by strength, then by natural order, with plain text order as the last tie-break.
 */
#include "features/history/domain/entry_id_rule.h"

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Below zero when `a` sorts before `b`: characters by their code, runs of digits by their value.
int compareNatural(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            qsizetype endA = i;
            qsizetype endB = j;
            while (endA < a.size() && isDigit(a[endA]))
                ++endA;
            while (endB < b.size() && isDigit(b[endB]))
                ++endB;
            // The last digit stays, so "000" is compared as "0".
            while (i < endA - 1 && a[i] == u'0')
                ++i;
            while (j < endB - 1 && b[j] == u'0')
                ++j;
            // Without leading zeros the longer run is the larger number, so no run is converted
            // and none can overflow.
            if (endA - i != endB - j)
                return endA - i < endB - j ? -1 : 1;
            if (const int order = QStringView(a).mid(i, endA - i).compare(QStringView(b).mid(j, endB - j)); order != 0)
                return order;
            i = endA;
            j = endB;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j] ? -1 : 1;
        ++i;
        ++j;
    }
    // When one text begins the other, the shorter sorts first.
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    return 0;
}

} // namespace

namespace EntryIdRule {

bool goesBefore(const QString &id, int strength, const QString &other, int otherStrength)
{
    if (strength != otherStrength)
        return strength > otherStrength;
    // "tmdb:07" and "tmdb:7" are equal by value; the plain comparison then puts "tmdb:07" first,
    // so different ids never tie.
    const int order = compareNatural(id, other);
    return order != 0 ? order < 0 : id < other;
}

} // namespace EntryIdRule
