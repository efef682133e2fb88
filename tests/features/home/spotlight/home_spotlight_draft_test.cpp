/*
 * Checks buildHomeSpotlightDraft, which turns a card and optional details into what the hero
 * displays: key, trailer target, facts, backdrops, logo and description. Each test makes cards of
 * a given kind with the helper below, passes texts and a locale explicitly, and compares fields of
 * the resulting draft. Where card and details both supply a value, these checks expect the one
 * from the details. The last test covers homeSpotlightMovieTitleCandidate, which picks a film's
 * title from several candidates. Nothing here needs a database, a network or a clock.
 */
#include "features/home/spotlight/home_spotlight_draft.h"
#include "features/home/spotlight/home_spotlight_texts.h"

#include "core/utils/string_cleaner.h"
#include "features/tmdb/data/tmdb_service.h"

#include <gtest/gtest.h>

namespace {

// Texts and locales are fixed, so the expected strings do not depend on the language of the
// machine that runs the tests.
const AppLocalizationsFr french;
const AppLocalizationsEn english;
const QLocale frenchLocale(QLocale::French, QLocale::France);
const QLocale englishLocale(QLocale::English, QLocale::UnitedStates);

// The fixed id 12 reappears in the expected keys and targets. A duration of 0 means that none is
// known, and the tests use negative values on channels and episodes, which must not be shown as a
// length.
HomeSpotlightCard card(const QString &kind, qint64 durationSeconds = 0)
{
    HomeSpotlightCard card;
    card.kind = kind;
    card.id = QStringLiteral("12");
    card.title = QStringLiteral("Le Voyage");
    card.durationSeconds = durationSeconds;
    return card;
}

// Folds the emphasis into the text, so one list comparison checks wording, order and emphasis
// together: a highlighted 7.4 reads "7.4*".
QStringList labels(const QList<HeroBannerFact> &facts)
{
    QStringList labels;
    for (const auto &fact : facts)
        labels.append(fact.label + (fact.emphasised ? QStringLiteral("*") : QString()));
    return labels;
}

} // namespace

TEST(HomeSpotlightDraft, KeysAndTargetsFollowTheKindOfCard)
{
    HomeSpotlightCard episode = card(QStringLiteral("episode"));
    // Differs from the card's own id 12, so the key shows which one was used. Episodes of one
    // series share the key "series:40" and its trailer.
    episode.seriesId = QStringLiteral("40");
    // With no series to point to, the episode gets a key of its own and no trailer target.
    HomeSpotlightCard orphanEpisode = card(QStringLiteral("episode"));
    const struct {
        HomeSpotlightCard card;
        QString key;
        std::optional<TrailerTarget> target;
    } cases[] = {
        {card(QStringLiteral("movie")), QStringLiteral("movie:12"), MovieTrailerTarget{12}},
        {card(QStringLiteral("series")), QStringLiteral("series:12"), SeriesTrailerTarget{12, std::nullopt}},
        {episode, QStringLiteral("series:40"), SeriesTrailerTarget{40, std::nullopt}},
        {orphanEpisode, QStringLiteral("channel:EPISODE:12"), std::nullopt},
        {card(QStringLiteral("channel"), -1), QStringLiteral("channel:CHANNEL:12"), std::nullopt},
    };
    for (const auto &c : cases) {
        const HomeSpotlightDraft draft = buildHomeSpotlightDraft(c.card, std::nullopt, english, englishLocale);
        EXPECT_EQ(draft.key, c.key);
        EXPECT_EQ(draft.trailerTarget, c.target) << qPrintable(c.key);
    }
}

TEST(HomeSpotlightDraft, FactsShowDateGenresRunningTimeOrKindAndTheRatingLast)
{
    // 5400 seconds are 90 minutes, shown as "1 h 30" in French.
    HomeSpotlightCard movie = card(QStringLiteral("movie"), 5400);
    movie.year = QStringLiteral("2021");
    movie.rating = QStringLiteral("7.4");
    // One genre more than is shown: the fact keeps the first two.
    movie.genres = {QStringLiteral("Drame"), QStringLiteral("Aventure"), QStringLiteral("Histoire")};
    EXPECT_EQ(labels(buildHomeSpotlightDraft(movie, std::nullopt, french, frenchLocale).facts),
              (QStringList{QStringLiteral("2021"), QStringLiteral("Drame / Aventure"), QStringLiteral("1 h 30"),
                           QStringLiteral("7,4*")}));

    HomeSpotlightDetails details;
    // Month 13 and day 40 do not exist, so no full date can be made of this. The fact still reads
    // "2021", which is also the year on the card.
    details.releaseDate = QStringLiteral("2021-13-40");
    // The details hold genres as the text of a JSON array, unlike the card's list. It has to be
    // parsed before the first two can be joined.
    details.genres = QStringLiteral("[\"Science-fiction\",\"Action\",\"Drame\"]");
    // Shown with one decimal, so 8.04 becomes "8.0". The trailing zero stays.
    details.rating = 8.04;
    // 155 minutes give "2h 35m", where the card's 5400 seconds would have given an hour and a
    // half.
    details.runningTime = std::chrono::minutes(155);
    // The running time the film's row gives, as on its page, wins over the length its card carries.
    EXPECT_EQ(labels(buildHomeSpotlightDraft(movie, details, english, englishLocale).facts),
              (QStringList{QStringLiteral("2021"), QStringLiteral("Science-fiction / Action"), QStringLiteral("2h 35m"),
                           QStringLiteral("8.0*")}));

    // A film whose row was read tells its row's running time, whatever length its card has.
    HomeSpotlightCard kept = card(QStringLiteral("movie"), 6);
    // 81 minutes give "1h 21m" and win over the card's 6 seconds. In the check after that, the
    // details' 155 minutes win over both.
    kept.rowRunningTime = std::chrono::minutes(81);
    EXPECT_EQ(buildHomeSpotlightDraft(kept, std::nullopt, english, englishLocale).facts.last().label, QStringLiteral("1h 21m"));
    EXPECT_TRUE(labels(buildHomeSpotlightDraft(kept, details, english, englishLocale).facts).contains(QStringLiteral("2h 35m")));

    // The time after the T is ignored and the date is written out in the locale's own form.
    details.releaseDate = QStringLiteral("2021-10-22T00:00:00");
    EXPECT_EQ(buildHomeSpotlightDraft(movie, details, french, frenchLocale).labels.releaseDate,
              frenchLocale.toString(QDate(2021, 10, 22), QStringLiteral("dd MMM yyyy")));

    // The kind's name takes the place of the running time when there is none to show. The series
    // has 2700 seconds and still reads "Series", so a length on a series card is not used. No card
    // here has a rating, so the kind is the last fact.
    const struct {
        HomeSpotlightCard card;
        QString third;
    } kinds[] = {
        {card(QStringLiteral("movie")), QStringLiteral("Movies")},
        {card(QStringLiteral("channel"), -1), QStringLiteral("Live TV")},
        {card(QStringLiteral("series"), 2700), QStringLiteral("Series")},
        {card(QStringLiteral("episode"), -2), QStringLiteral("Series")},
    };
    for (const auto &kind : kinds)
        EXPECT_EQ(buildHomeSpotlightDraft(kind.card, std::nullopt, english, englishLocale).facts.last().label,
                  kind.third);
}

// Four addresses go in and two come out. The details' backdrop equals the card's once its spaces
// are trimmed, and the two posters become equal once both are set to the size w1280. Sizes must
// therefore be unified before duplicates are dropped.
TEST(HomeSpotlightDraft, BackdropCandidatesPreferEnrichmentAndAreSizedOnce)
{
    const QString tmdbPoster = TmdbService::getImageUrl(QStringLiteral("/poster.jpg"), QStringLiteral("w500"));
    HomeSpotlightCard movie = card(QStringLiteral("movie"));
    movie.backdropUrl = QStringLiteral("http://provider/art.jpg");
    movie.posterUrl = tmdbPoster;
    // The details bring no logo, so the card's is kept.
    movie.logoUrl = QStringLiteral("http://provider/logo.png");
    HomeSpotlightDetails details;
    details.backdropUrl = QStringLiteral(" http://provider/art.jpg ");
    details.posterUrl = TmdbService::getImageUrl(QStringLiteral("/poster.jpg"), QStringLiteral("original"));

    const HomeSpotlightDraft draft = buildHomeSpotlightDraft(movie, details, english, englishLocale);
    EXPECT_EQ(draft.backdropCandidates,
              (QStringList{QStringLiteral("http://provider/art.jpg"),
                           TmdbService::getImageUrl(QStringLiteral("/poster.jpg"), QStringLiteral("w1280"))}));
    EXPECT_EQ(draft.titleLogoUrl, QStringLiteral("http://provider/logo.png"));

    // A live channel's logo is its last backdrop, never a title logo.
    HomeSpotlightCard channel = card(QStringLiteral("channel"), -1);
    channel.logoUrl = QStringLiteral("http://provider/tf1.png");
    const HomeSpotlightDraft live = buildHomeSpotlightDraft(channel, std::nullopt, english, englishLocale);
    EXPECT_EQ(live.backdropCandidates, QStringList{QStringLiteral("http://provider/tf1.png")});
    EXPECT_FALSE(live.titleLogoUrl);
}

TEST(HomeSpotlightDraft, RowsWithoutTextGetAFallbackDescription)
{
    EXPECT_EQ(buildHomeSpotlightDraft(card(QStringLiteral("channel"), -1), std::nullopt, french, frenchLocale).overview,
              QStringLiteral("En direct"));
    EXPECT_EQ(
        buildHomeSpotlightDraft(card(QStringLiteral("episode"), 0), std::nullopt, english, englishLocale).overview,
        QStringLiteral("Available now in high-quality streaming"));
    // Without a text or category, a known length serves as the description: 2700 seconds are 45
    // minutes.
    EXPECT_EQ(
        buildHomeSpotlightDraft(card(QStringLiteral("episode"), 2700), std::nullopt, english, englishLocale).overview,
        QStringLiteral("45m"));
    // A category is put in front of the live label with a dot between them.
    HomeSpotlightCard news = card(QStringLiteral("channel"), -1);
    news.category = QStringLiteral("News");
    EXPECT_EQ(buildHomeSpotlightDraft(news, std::nullopt, english, englishLocale).overview, QStringLiteral("News • Live"));
    // This category name says nothing to a viewer, so it is treated like a missing one.
    HomeSpotlightCard unsorted = card(QStringLiteral("episode"), 0);
    unsorted.category = QStringLiteral("Uncategorized");
    EXPECT_EQ(buildHomeSpotlightDraft(unsorted, std::nullopt, english, englishLocale).overview,
              QStringLiteral("Available now in high-quality streaming"));
    // Films and series keep an empty description rather than a stock line.
    EXPECT_FALSE(buildHomeSpotlightDraft(card(QStringLiteral("movie")), std::nullopt, english, englishLocale).overview);

    // The details' text wins over the card's plot and loses the spaces around it.
    HomeSpotlightDetails details;
    details.overview = QStringLiteral("  Un récit plus long.  ");
    HomeSpotlightCard movie = card(QStringLiteral("movie"));
    movie.plot = QStringLiteral("Court.");
    EXPECT_EQ(buildHomeSpotlightDraft(movie, details, french, frenchLocale).overview,
              QStringLiteral("Un récit plus long."));
}

TEST(HomeSpotlightMovieTitleCandidate, TakesTheFirstCandidateLeftAfterCleaning)
{
    const QString group = QStringLiteral("Films");
    const QString name = QStringLiteral("Dune (2021) VF");
    const QString cleanName = StringCleaner::cleanDisplayTitle(name, group);
    // Makes sure that cleaning really changes this name. If it did not, the cases below could not
    // tell a cleaned title from an untouched one.
    ASSERT_NE(cleanName, name);
    const struct {
        const char *why;
        std::optional<QString> candidate;
        std::optional<QString> expected;
    } cases[] = {
        {"the row's own name is cleaned", name, cleanName},
        {"blank", QStringLiteral("   "), std::nullopt},
        {"equal to the cleaned name, written as is", cleanName, cleanName},
        {"a separator still goes through cleaning", QStringLiteral("Dune - Partie 1 VF"),
         StringCleaner::cleanDisplayTitle(QStringLiteral("Dune - Partie 1 VF"), group)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(homeSpotlightMovieTitleCandidate({c.candidate}, name, group), c.expected) << c.why;
    // The missing and the blank candidate are passed over, and the third is the first with any
    // text left.
    EXPECT_EQ(homeSpotlightMovieTitleCandidate({std::nullopt, QStringLiteral(" "), QStringLiteral("Dune: Part One")},
                                               name, group),
              StringCleaner::cleanDisplayTitle(QStringLiteral("Dune: Part One"), group));

    // The draft takes the details' title exactly as written, with no further cleaning, and prefers
    // it to the card's "Le Voyage".
    HomeSpotlightDetails details;
    details.title = QStringLiteral("Dune : Première partie");
    EXPECT_EQ(buildHomeSpotlightDraft(card(QStringLiteral("movie")), details, french, frenchLocale).title,
              details.title);
}
