/*
 * Reduces a client's language tag to a bare language for TMDB texts and images, and files a text
 * under its French or English column.
 */
#include "features/tmdb/data/tmdb_text_language.h"

#include "domain/series/localized_text.h"

#include <QRegularExpression>

namespace TmdbTextLanguage {

QString ofTag(const QString &tag)
{
    return normalizeLocalizedTextLanguage(tag);
}

QString primaryOf(const QString &tag)
{
    static const QRegularExpression separator(QStringLiteral("[-_]"));
    const QString trimmed = tag.trimmed();
    const qsizetype cut = trimmed.indexOf(separator);
    // "pt_BR" is cut at 2 and gives "pt"; "-BR" is cut at 0 and gives an empty string, which
    // preferredImageLanguage turns into "fr".
    return (cut < 0 ? trimmed : trimmed.left(cut)).toLower();
}

QString preferredImageLanguage(const QString &tag)
{
    const QString primary = primaryOf(tag);
    return primary.isEmpty() ? QStringLiteral("fr") : primary;
}

LocalizedText localizedValues(const QString &text, const QString &language)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    // The match is exact: "fr-FR" would land in the English column, so pass a reduced language.
    if (language == QLatin1String("fr"))
        return {trimmed, std::nullopt};
    return {std::nullopt, trimmed};
}

} // namespace TmdbTextLanguage
