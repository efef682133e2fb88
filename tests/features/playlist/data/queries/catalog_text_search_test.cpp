/*
 * Checks text search from the match expression up to the pages the repository returns. The plain
 * tests pin the helpers alone: term building, candidate limits, ranking of equal scores, and title
 * keys and years. The fixture tests store one small catalogue in two sources and search it through
 * the repository, first with the full-text index intact and then with it dropped or emptied, where
 * substring matching has to take over. Lists fold movies and series that share a title while
 * counts do not, so the same text can give different numbers.
 */
#include "features/playlist/data/queries/catalog_search_terms.h"
#include "features/playlist/data/queries/live_channel_fuzzy_ranking.h"
#include "features/playlist/data/queries/movie_search_dedupe.h"

#include "features/playlist/data/queries/catalog_fixture.h"
#include "log_capture.h"

namespace {

// The constructor stores the catalogue before each test, so every expected list depends on these
// rows and on their order.
class CatalogTextSearchTest : public CatalogTest {
protected:
    CatalogTextSearchTest()
    {
        a = addPlaylist(QStringLiteral("M3U"), QStringLiteral("http://a.test/list.m3u"));
        b = addPlaylist(QStringLiteral("M3U"), QStringLiteral("http://b.test/list.m3u"));
        // "Cartes sur table" holds "arte" only inside a word. A prefix search misses it and a
        // substring search finds it, which shows which of the two has answered.
        lives(a, {{"Canal+ Sport HD", "Sports"}, {"Arte", "Culture"}, {"TF1", "News"}, {"Télé Matin", "News"}, {"beIN Sports 2", "Sports"}});
        lives(b, {{"Canal+ Sport", "Sports"}, {"Arte HD", "Culture"}, {"Cartes sur table", "Kids"}});
        // These three rows are one film: two share an id, and the third has no id but the same
        // title and year.
        movie(a, {.name = "Star Wars (1977)", .tmdbId = "11"});
        movie(b, {.name = "Star Wars", .tmdbId = "11"});
        movie(b, {.name = "Star Wars 1977", .releaseDate = "1977-05-25"});
        movie(a, {.name = "Star Wars: The Clone Wars", .group = "Animation"});
        movie(a, {.name = "Wars of the Stars", .releaseDate = "2001-01-01"});
        movie(a, {.name = "Lost Highway", .rating = 7.6});
        series(a, {.name = "Breaking Bad", .tmdbId = "1396"});
        // The leading space is deliberate: this id must still count as equal to the "1396" stored
        // above.
        series(b, {.name = "Breaking Bad FR", .tmdbId = " 1396"});
        series(b, {.name = "Bad Sisters"});
    }

    // A limit of -1 asks for every match, and a limit of zero or more cuts a page after ranking.
    QList<Channel> liveSearch(const QString &text, int limit = -1, int offset = 0, ChannelSortOption sort = ChannelSortOption::alphabetical)
    {
        return wait(repository->getLiveChannelsPaginated({.limit = limit, .offset = offset, .profileId = profileId, .search = text, .sort = sort}));
    }
    QList<MovieItem> movieSearch(const QString &text, ChannelSortOption sort = ChannelSortOption::alphabetical)
    {
        return wait(repository->getMovieItemsPaginated({.limit = -1, .profileId = profileId, .sort = sort, .search = text}));
    }
    std::vector<SeriesData> seriesSearch(const QString &text)
    {
        return wait(repository->seriesRepository().getSeriesPaginated(
            {.limit = -1, .profileId = profileId, .search = text, .sort = ChannelSortOption::alphabetical}));
    }

    qint64 a = 0;
    qint64 b = 0;
};

} // namespace

TEST(CatalogSearchTermsTest, MatchExpressionsHoldOnlyQuotedPrefixTerms)
{
    // Each word becomes a quoted prefix term in lower case without accents, so typed operators
    // such as OR or NEAR end up as words. A repeated word is used once, as "Télé Matin télé"
    // shows, and text without any word gives no expression at all.
    const std::pair<const char *, std::optional<QString>> cases[] = {
        {"Canal+ Sport-HD", "\"canal\"* AND \"sport\"* AND \"hd\"*"},
        {"the", "\"the\"*"},
        {"a OR", "\"a\"* AND \"or\"*"},
        {"NEAR(tf1", "\"near\"* AND \"tf1\"*"},
        {"\"tf1\" AND arte*", "\"tf1\"* AND \"arte\"*"},
        {"col:x", "\"col\"* AND \"x\"*"},
        // A word that apostrophes join matches in either form.
        {"L'Équipe", "(\"lequipe\"* OR \"equipe\"*)"},
        {"ocean\u2019s eleven", "(\"oceans\"* OR (\"ocean\"* AND \"s\"*)) AND \"eleven\"*"},
        {"((( )))", std::nullopt},
        {"Télé Matin télé", "\"tele\"* AND \"matin\"*"},
    };
    for (const auto &[text, expression] : cases)
        EXPECT_EQ(CatalogSearchTerms::buildFtsMatchExpression(QString::fromUtf8(text)), expression) << text;
    // Forty different words are more than an expression may hold. Each plain term carries one
    // asterisk, so counting asterisks counts the terms that were kept.
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many.append(QStringLiteral("w%1").arg(i));
    EXPECT_EQ(CatalogSearchTerms::buildFtsMatchExpression(many.join(QLatin1Char(' ')))->count(QLatin1Char('*')),
              CatalogSearchTerms::kMaximumTerms);
}

TEST(CatalogSearchTermsTest, WindowsAndCandidateLimits)
{
    // Without a limit there is no window, and so no bound on the candidates either.
    const CatalogSearchTerms::Window unlimited = CatalogSearchTerms::Window::of(-1, 0);
    EXPECT_FALSE(unlimited.window);
    EXPECT_FALSE(unlimited.candidateLimit);
    // The window reaches from the first row to the end of the page: 20 + 10 = 30. Here it asks for
    // 60 candidates from the index and 120 from the substring search.
    const CatalogSearchTerms::Window page = CatalogSearchTerms::Window::of(20, 10);
    EXPECT_EQ(page.window, 30);
    EXPECT_EQ(page.candidateLimit, 60);
    EXPECT_EQ(page.likeLimit, 120);
    // The candidate limit has a floor and a ceiling: a window of 5 still asks for 40, and one of
    // 500 stops at 240.
    EXPECT_EQ(CatalogSearchTerms::Window::of(5, 0).candidateLimit, 40);
    EXPECT_EQ(CatalogSearchTerms::Window::of(500, 0).candidateLimit, 240);
    // The number of words does not settle the choice alone: "s01 bad" and "go west" prefer
    // substring candidates, while "breaking bad" does not.
    EXPECT_TRUE(CatalogSearchTerms::prefersLikeCandidates(QStringLiteral("bad")));
    EXPECT_TRUE(CatalogSearchTerms::prefersLikeCandidates(QStringLiteral("s01 bad")));
    EXPECT_TRUE(CatalogSearchTerms::prefersLikeCandidates(QStringLiteral("go west")));
    EXPECT_FALSE(CatalogSearchTerms::prefersLikeCandidates(QStringLiteral("breaking bad")));
    // Stop words alone are the words searched: "the" is one word.
    EXPECT_TRUE(CatalogSearchTerms::prefersLikeCandidates(QStringLiteral("the")));
    EXPECT_FALSE(CatalogSearchTerms::prefersLikeCandidates(QStringLiteral("((( )))")));
}

TEST(LiveChannelFuzzyRankingTest, EqualScoresFollowTheSortOption)
{
    // The result holds positions in the names list, not names. All three names score the same for
    // "arte", so the sort option alone decides the order.
    LiveChannelFuzzyRankingInput input;
    input.query = QStringLiteral("arte");
    input.names = {"Arte HD", "Arte", "arte 2"};
    input.groups = {"B", "C", "A"};
    // Upper case sorts before lower case here, which puts "Arte HD" ahead of "arte 2".
    EXPECT_EQ(liveChannelFuzzyRanking(input), (QList<int>{1, 0, 2}));
    input.sortOption = ChannelSortOption::group;
    EXPECT_EQ(liveChannelFuzzyRanking(input), (QList<int>{2, 0, 1}));
    input.sortOption = ChannelSortOption::recentlyAdded;
    // The newest comes first, and the row without a time goes last.
    input.addedTimes = QList<QDateTime>{QDateTime::fromSecsSinceEpoch(10), QDateTime(), QDateTime::fromSecsSinceEpoch(20)};
    EXPECT_EQ(liveChannelFuzzyRanking(input), (QList<int>{2, 0, 1}));
    // The window cuts the ranked list, so two of the three positions remain.
    input.window = 2;
    input.sortOption = ChannelSortOption::original;
    EXPECT_EQ(liveChannelFuzzyRanking(input).size(), 2);
}

TEST_F(CatalogTextSearchTest, LiveSearchRanksFullTextCandidatesAndPages)
{
    // The closer name comes first, although the HD row was stored earlier.
    EXPECT_EQ(namesOf(liveSearch(QStringLiteral("canal sport"))), (QStringList{"Canal+ Sport", "Canal+ Sport HD"}));
    EXPECT_EQ(namesOf(liveSearch(QStringLiteral("TELE"))), QStringList{"Télé Matin"});
    EXPECT_EQ(namesOf(liveSearch(QStringLiteral("arte"))), (QStringList{"Arte", "Arte HD"}));
    // The two Canal+ rows have "Sports" as their group only, not in their name, and are found all
    // the same.
    EXPECT_EQ(namesOf(liveSearch(QStringLiteral("sports"))), (QStringList{"Canal+ Sport", "Canal+ Sport HD", "beIN Sports 2"}));
    EXPECT_EQ(liveSearch(QStringLiteral("sports"), 1, 1).size(), 1);
    EXPECT_TRUE(liveSearch(QStringLiteral("the")).isEmpty());
    // Two channels match, so an offset of 9 lies past the end and gives an empty page instead of
    // an error.
    EXPECT_TRUE(liveSearch(QStringLiteral("arte"), 5, 9).isEmpty());
}

TEST_F(CatalogTextSearchTest, LiveSearchFallsBackToSubstringsWhenTheIndexFails)
{
    // With the table gone the index query itself fails, and the search must still answer.
    execute(QStringLiteral("DROP TABLE channels_fts"));
    // The capture has to exist before the search runs, or the fallback message would be missed.
    LogCapture log;
    // Accents are still ignored, and "Cartes sur table" now appears because the text may match
    // inside a word.
    EXPECT_EQ(namesOf(liveSearch(QStringLiteral("Arté"))), (QStringList{"Arte", "Arte HD", "Cartes sur table"}));
    EXPECT_TRUE(log.text().contains(QStringLiteral("[FTS] Live channel search fallback to LIKE: ")));
}

TEST_F(CatalogTextSearchTest, MovieSearchShowsEachTitleOnce)
{
    // One TMDB id once, as the version the movies grid shows too (the first stored), at the place of its
    // best match; an item without id drops when an enriched item has its title key and year.
    EXPECT_EQ(namesOf(movieSearch(QStringLiteral("star wars"))),
              (QStringList{"Star Wars (1977)", "Star Wars: The Clone Wars", "Wars of the Stars"}));
    // The unfiltered grid must show the same version of the film as the search does.
    EXPECT_TRUE(namesOf(wait(repository->getMovieItemsPaginated({.limit = -1, .profileId = profileId}))).contains(QStringLiteral("Star Wars (1977)")));
    EXPECT_EQ(namesOf(movieSearch(QStringLiteral("highway"))), QStringList{"Lost Highway"});
    // The count takes rows before they are folded: the three versions of the film, the Clone Wars
    // and "Wars of the Stars" make 5. Hiding the Animation group takes away one.
    EXPECT_EQ(wait(repository->getMoviesCount({}, {}, profileId, QStringLiteral("star wars"))), 5);
    EXPECT_EQ(wait(repository->getMoviesCount({QStringLiteral("Animation")}, {}, profileId, QStringLiteral("star wars"))), 4);
}

TEST_F(CatalogTextSearchTest, MovieSearchReadsSubstringsWhenTheIndexMissesRows)
{
    // This empties the index but leaves the movies in their table. The index query then succeeds
    // and finds nothing, so the gap has to be noticed by comparing with substring candidates.
    execute(QStringLiteral("INSERT INTO movies_fts(movies_fts) VALUES ('delete-all')"));
    LogCapture log;
    EXPECT_EQ(namesOf(movieSearch(QStringLiteral("lost highway"))), QStringList{"Lost Highway"});
    EXPECT_TRUE(log.text().contains(QStringLiteral("[FTS] Movie search detected LIKE candidates missing from FTS; falling back to LIKE for profileId=")));
    // The stored title shares just one of the two words, and that is not enough for a match.
    EXPECT_TRUE(movieSearch(QStringLiteral("lost planet")).isEmpty());
}

TEST_F(CatalogTextSearchTest, MovieSubstringSearchReadsEveryMatchOfALargeCatalogue)
{
    // More substring matches than one statement reads back by id: none is lost or read twice.
    constexpr int kMatches = 10050;
    ::waitFor(db->write([this](DbSession &s) {
        // The numbers run from 100000 to 110049, so all names are different and equally long. One
        // write job stores them all, which saves a wait for each row.
        for (int i = 0; i < kMatches; ++i)
            s.insert(MoviesCompanion::insert(profileId, a, QStringLiteral("Ocean %1").arg(100000 + i),
                                             QStringLiteral("http://provider.test/movie/%1.mkv").arg(i)));
    }));
    // The exact title is stored last and must still rank first, so storage order cannot produce
    // the expected result.
    movie(b, {.name = "Ocean"});
    const QList<MovieItem> found = movieSearch(QStringLiteral("ocean"));
    ASSERT_EQ(found.size(), kMatches + 1);
    EXPECT_EQ(found.first().name, QStringLiteral("Ocean"));
    // The size alone would not reveal one row lost and another read twice. As the names are
    // unique, the set has to reach the same size.
    QSet<QString> names;
    for (const MovieItem &item : found)
        names.insert(item.name);
    EXPECT_EQ(names.size(), kMatches + 1);
}

TEST(MovieSearchDedupeTest, TitleKeysAndYears)
{
    // One item is changed step by step, and each check depends on the fields set before it.
    MovieItem item;
    item.name = QStringLiteral("FR| Le Père Noël est une ordure 1982 MULTI");
    item.group = QStringLiteral("Films");
    EXPECT_EQ(MovieSearchDedupe::year(item), 1982);
    // The release date wins over the 1982 in the name, and its leading space does no harm.
    item.releaseDate = QStringLiteral(" 1979-08-01");
    EXPECT_EQ(MovieSearchDedupe::year(item), 1979);
    item.tmdbTitle = QStringLiteral("Le Père Noël est une ordure");
    EXPECT_EQ(MovieSearchDedupe::titleKey(item), "le pere noel est une ordure");
    // A title as short as this gives no key, so it cannot be used to fold two movies.
    item.tmdbTitle = QStringLiteral("Up");
    EXPECT_EQ(MovieSearchDedupe::titleKey(item), std::nullopt);
    // A year is a run of exactly four digits within the accepted range. The five digits of 20499
    // and 21999 are not cut into a year, 2100 and 1899 fall outside the range, and letters may
    // touch the digits, as in "A1988B".
    const std::pair<const char *, std::optional<int>> names[] = {
        {"Blade Runner 20499", std::nullopt}, {"1999", 1999},           {"2001: A Space Odyssey", 2001}, {"Heat (1995)", 1995},
        {"21999 then 2004", 2004},            {"Room 2100 1899", std::nullopt}, {"Film 19x5 2020", 2020},  {"A1988B", 1988},
        {"Noël 1964", 1964},                  {"", std::nullopt},
    };
    for (const auto &[name, year] : names) {
        MovieItem named;
        named.name = QString::fromUtf8(name);
        EXPECT_EQ(MovieSearchDedupe::year(named), year) << name;
    }
}

TEST_F(CatalogTextSearchTest, SeriesSearchKeepsOneRowPerTmdbIdAndCountsMatches)
{
    // "Breaking Bad FR" folds into the first stored row of the same id once the padding is
    // ignored.
    EXPECT_EQ(namesOf(seriesSearch(QStringLiteral("bad"))), (QStringList{"Bad Sisters", "Breaking Bad"}));
    EXPECT_EQ(namesOf(seriesSearch(QStringLiteral("breaking bad"))), QStringList{"Breaking Bad"});
    // All three series match "bad", and the count does not fold the two that share an id.
    EXPECT_EQ(wait(repository->seriesRepository().getSeriesCount({}, {}, profileId, QStringLiteral("bad"))), 3);
    EXPECT_EQ(wait(repository->seriesRepository().getSeriesCount({}, {}, profileId, QStringLiteral("the"))), 0);
    // An empty search means no filter, unlike "the", which is a search that matches nothing.
    EXPECT_EQ(wait(repository->seriesRepository().getSeriesCount({}, {}, profileId, {})), 3);
}

TEST_F(CatalogTextSearchTest, HostileTextNeverFailsOrChangesTheStatement)
{
    // The last word differs from the 2000 repeats, so the text still has two distinct words after
    // repeats are dropped.
    const QString longWords = QStringList(2000, QStringLiteral("word")).join(QLatin1Char(' ')) + QStringLiteral(" arte");
    const QString longWord(10000, QLatin1Char('x'));
    const QStringList hostile = {
        "\"", "*", "NEAR(", "a OR", "col:x", "name:arte", "arte\" OR \"tf1", "(arte", "arte)", "' OR 1=1 --", "%", "_", "\\", "^arte",
        "-arte", "+", "!!!", "…", "💥", longWord, longWords, QString(10000, QLatin1Char('"')),
    };
    for (const QString &text : hostile) {
        // Long inputs are cut to 40 characters to keep the failure message readable.
        SCOPED_TRACE(text.left(40).toStdString());
        // Each text is tried without a limit and with one, since a limit also bounds the
        // candidates.
        EXPECT_NO_THROW(liveSearch(text));
        EXPECT_NO_THROW(liveSearch(text, 20, 0));
        EXPECT_NO_THROW(movieSearch(text));
        EXPECT_NO_THROW(seriesSearch(text));
        EXPECT_NO_THROW(wait(repository->getMoviesCount({}, {}, profileId, text)));
        EXPECT_NO_THROW(wait(repository->getLiveChannelsCount({}, {}, {}, profileId, text)));
        EXPECT_NO_THROW(wait(repository->getAggregatedLiveChannelsPaginated({.profileId = profileId, .search = text})));
        EXPECT_NO_THROW(wait(repository->getM3UMovieItemsPaginated({}, -1, 0, profileId, ChannelSortOption::alphabetical, {}, text)));
    }
    // Typed operators are plain text: a quoted name still finds it, "%" and "_" match only themselves.
    EXPECT_EQ(namesOf(liveSearch(QStringLiteral("\"arte\""))), (QStringList{"Arte", "Arte HD"}));
    // Read as an operator, OR would find both channels. As plain words, no single channel holds
    // all three.
    EXPECT_EQ(namesOf(liveSearch(QStringLiteral("arte\" OR \"tf1"))), QStringList{});
    // As a wildcard, "%" would match all eight channels. No name contains the character, so the
    // count is 0.
    EXPECT_EQ(wait(repository->getLiveChannelsCount({}, {}, {}, profileId, QStringLiteral("%"))), 0);
    EXPECT_EQ(wait(repository->getLiveChannelsCount({}, {}, {}, profileId, QStringLiteral("_"))), 0);
}
