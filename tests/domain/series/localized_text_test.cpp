/*
 * Tests the choice of a description text in the user's language, with fallbacks. A language code
 * is first reduced to French or English, and one lookup then tries that language, the other one
 * and the untranslated text, while a stricter lookup answers for the requested language alone.
 * Series, episodes and films go through the same rule.
 */
#include "domain/series/localized_text.h"

#include <gtest/gtest.h>

namespace {

// A null pointer becomes a missing text, which keeps it distinct from an empty one in the tables
// below.
std::optional<QString> text(const char *value)
{
    return value ? std::optional<QString>(QString::fromUtf8(value)) : std::nullopt;
}

SeriesData series(const char *french, const char *english, const char *untranslated)
{
    SeriesData row;
    row.plotFr = text(french);
    row.plotEn = text(english);
    row.plot = text(untranslated);
    return row;
}

} // namespace

TEST(LocalizedText, NormalizesTheLanguageToFrenchOrEnglish)
{
    // Case, outer spaces and the region are ignored, but a space inside the code is not repaired,
    // so it falls to English.
    for (const char *code : {"fr", "fr_CA", "FR", " fr ", "fr-BE"})
        EXPECT_EQ(normalizeLocalizedTextLanguage(text(code)), "fr") << code;
    for (const char *code : {"de", "", "en", "EN_us", " f r"})
        EXPECT_EQ(normalizeLocalizedTextLanguage(text(code)), "en") << code;
    EXPECT_EQ(normalizeLocalizedTextLanguage(std::nullopt), "en");
}

TEST(LocalizedText, ResolvesTheLanguageThenTheOtherThenTheUntranslatedText)
{
    struct Case {
        const char *french;
        const char *english;
        const char *untranslated;
        const char *language;
        const char *resolved;
        const char *inLanguage;
    };
    // Blank texts count as missing: with two spaces and a tab as translations, French resolves to
    // Raw and the strict lookup finds nothing. Results are trimmed, and German is served as
    // English.
    const Case cases[] = {
        {"Résumé", "Summary", "Raw", "fr", "Résumé", "Résumé"},
        {"Résumé", "Summary", "Raw", "de", "Summary", "Summary"},
        {nullptr, "Summary", "Raw", "fr", "Summary", nullptr},
        {"  ", "\t", "Raw", "fr", "Raw", nullptr},
        {nullptr, nullptr, " Raw ", "en", "Raw", nullptr},
        {"", " ", "  ", "fr", nullptr, nullptr},
        {"  Résumé ", nullptr, nullptr, "fr_CA", "Résumé", "Résumé"},
    };
    for (const Case &c : cases) {
        const SeriesData row = series(c.french, c.english, c.untranslated);
        const QString language = QString::fromUtf8(c.language);
        EXPECT_EQ(resolvedPlot(row, language), text(c.resolved)) << c.language << " " << (c.resolved ? c.resolved : "none");
        EXPECT_EQ(plotForLanguage(row, language), text(c.inLanguage)) << c.language;
    }
}

TEST(LocalizedText, EpisodesAndMoviesFollowTheSameRule)
{
    EpisodesData episode;
    episode.plotEn = text("Pilot");
    episode.plot = text("Raw");
    // The English text is preferred to the untranslated one even though French was asked for.
    EXPECT_EQ(resolvedPlot(episode, QStringLiteral("fr")), "Pilot");
    EXPECT_EQ(plotForLanguage(episode, QStringLiteral("fr")), std::nullopt);

    Movie movie;
    movie.overviewFr = text("Un film");
    movie.overview = text("Raw");
    EXPECT_EQ(resolvedOverview(movie, QStringLiteral("en")), "Un film");
    EXPECT_EQ(overviewForLanguage(movie, QStringLiteral("fr")), "Un film");
    EXPECT_EQ(overviewForLanguage(movie, QStringLiteral("en")), std::nullopt);
}
