#include "features/sports/domain/sports_text_match.h"

#include "core/search/search_normalization.h"

namespace SportsTextMatch {

QString padded(const QString &text)
{
    return QLatin1Char(' ') + normalizeSearchText(text) + QLatin1Char(' ');
}

QStringList paddedWords(const QStringList &words)
{
    QStringList result;
    result.reserve(words.size());
    for (const QString &word : words)
        result.append(QLatin1Char(' ') + word + QLatin1Char(' '));
    return result;
}

bool containsAny(const QString &paddedText, const QStringList &paddedWords)
{
    for (const QString &word : paddedWords) {
        if (paddedText.contains(word))
            return true;
    }
    return false;
}

} // namespace SportsTextMatch
