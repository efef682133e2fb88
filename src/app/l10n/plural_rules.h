#pragma once

// The plural rules and count format of the text table's locales (French and English).
#include <QString>

enum class PluralCategory { one, other };

// `localeName` is a canonical name such as "fr", "fr_FR" or "en_US". French counts 0 and 1 as one,
// English only 1.
PluralCategory pluralCategory(const QString &localeName, qint64 count);

// The count with the decimal pattern of the locale, grouping separators included.
QString formatPluralCount(const QString &localeName, qint64 count);
