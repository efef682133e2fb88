/*
 * Picks the French, English or untranslated text of a row for a language code. The public
 * functions only choose the row's fields and pass them to two shared helpers: one reads a single
 * language, the other falls back through the rest. Both treat blank text as missing.
 */
#include "domain/series/localized_text.h"

#include "core/utils/text_spaces.h"

namespace {

// Turns blank text into none, so a field holding only spaces cannot stop the fallback to the next
// one.
std::optional<QString> present(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QString trimmed = TextSpaces::trimmed(*text);
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(std::move(trimmed));
}

bool isFrench(const QString &languageCode)
{
    return normalizeLocalizedTextLanguage(languageCode) == QLatin1String("fr");
}

std::optional<QString> inLanguage(const std::optional<QString> &french, const std::optional<QString> &english,
                                  const QString &languageCode)
{
    // No fallback here: a caller gets none when the text is missing in that language, even if the
    // other language has one.
    return present(isFrench(languageCode) ? french : english);
}

// With "fr", a French text of "  " and an English text of "A heist.", the first test gives none
// and the second returns "A heist.".
std::optional<QString> resolved(const std::optional<QString> &french, const std::optional<QString> &english,
                                const std::optional<QString> &untranslated, const QString &languageCode)
{
    const bool inFrench = isFrench(languageCode);
    if (auto text = present(inFrench ? french : english))
        return text;
    if (auto text = present(inFrench ? english : french))
        return text;
    return present(untranslated);
}

} // namespace

QString normalizeLocalizedTextLanguage(const std::optional<QString> &languageCode)
{
    const QString code = TextSpaces::trimmed(languageCode.value_or(QString())).toLower();
    // A prefix test, so "fr-CA" and " FR" both give "fr"; an absent or empty code gives "en".
    return code.startsWith(QLatin1String("fr")) ? QStringLiteral("fr") : QStringLiteral("en");
}

std::optional<QString> plotForLanguage(const SeriesData &row, const QString &languageCode)
{
    return inLanguage(row.plotFr, row.plotEn, languageCode);
}

std::optional<QString> plotForLanguage(const EpisodesData &row, const QString &languageCode)
{
    return inLanguage(row.plotFr, row.plotEn, languageCode);
}

std::optional<QString> overviewForLanguage(const Movie &row, const QString &languageCode)
{
    return inLanguage(row.overviewFr, row.overviewEn, languageCode);
}

std::optional<QString> resolvedPlot(const SeriesData &row, const QString &languageCode)
{
    return resolved(row.plotFr, row.plotEn, row.plot, languageCode);
}

std::optional<QString> resolvedPlot(const EpisodesData &row, const QString &languageCode)
{
    return resolved(row.plotFr, row.plotEn, row.plot, languageCode);
}

std::optional<QString> resolvedOverview(const Movie &row, const QString &languageCode)
{
    return resolved(row.overviewFr, row.overviewEn, row.overview, languageCode);
}
