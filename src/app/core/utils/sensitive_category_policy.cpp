#include "core/utils/sensitive_category_policy.h"

#include "core/utils/ecma_regex.h"
#include "core/utils/text_case.h"
#include "core/utils/text_spaces.h"

#include <QSet>

bool isSensitiveCategoryName(const QString &name)
{
    static const QRegularExpression pattern = EcmaRegex::compile(
        u"(^|[^a-z0-9])(xxx|adult(?:e|es|s)?|porn(?:o|ographie|ography)?|eroti(?:c|que)|18\\s*(?:\\+|plus))($|[^a-z0-9])",
        EcmaRegex::Case::insensitive);
    QString text = TextSpaces::trimmed(name).toLower();
    for (QChar &c : text)
        c = QChar(TextCase::foldCommonAccent(c.unicode()));
    return pattern.match(text).hasMatch();
}

QStringList sensitiveCategoryNames(const QStringList &names)
{
    QStringList sensitive;
    QSet<QString> seen;
    for (const QString &name : names) {
        if (isSensitiveCategoryName(name) && !seen.contains(name)) {
            seen.insert(name);
            sensitive.append(name);
        }
    }
    return sensitive;
}

QStringList placeSensitiveCategoriesLast(const QStringList &names, bool followsUserOrder)
{
    if (followsUserOrder)
        return names;
    QStringList ordinary;
    QStringList sensitive;
    for (const QString &name : names)
        (isSensitiveCategoryName(name) ? sensitive : ordinary).append(name);
    return ordinary + sensitive;
}

QStringList redactSensitiveCategoryNames(const QStringList &names)
{
    QStringList redacted;
    bool locked = false;
    for (const QString &name : names) {
        if (!isSensitiveCategoryName(name)) {
            redacted.append(name);
        } else if (!locked) {
            redacted.append(kLockedSensitiveCategory);
            locked = true;
        }
    }
    return redacted;
}
