/*
 * Picks a plural category from the count's size and formats counts through QLocale.
 */
#include "l10n/plural_rules.h"

#include <QLocale>

#include <cstdlib>

PluralCategory pluralCategory(const QString &localeName, qint64 count)
{
    // The sign is dropped, so -1 takes the same form as 1.
    const qint64 magnitude = std::llabs(count);
    // Comparing the language covers "fr" and "fr_FR" alike; other languages take the English rule.
    if (QLocale(localeName).language() == QLocale::French)
        return magnitude <= 1 ? PluralCategory::one : PluralCategory::other;
    return magnitude == 1 ? PluralCategory::one : PluralCategory::other;
}

QString formatPluralCount(const QString &localeName, qint64 count)
{
    return QLocale(localeName).toString(count);
}
