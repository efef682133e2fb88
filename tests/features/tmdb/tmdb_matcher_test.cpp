/*
 * Exercises the matcher that turns a playlist name into a TMDB search result, without any network.
 * Its static helpers for cleaning, years and scores are tested alone through tables, then whole
 * matches run against scripted searches that record every call. A match cleans the name, searches
 * by kind with the year if there is one, tries again without the year, and picks a candidate by
 * its score or none at all. The last test separates a refused request, which the caller must see,
 * from an unusable answer, which counts as no match.
 */
#include "features/tmdb/data/tmdb_matcher.h"

#include "core/errors/http_client_error.h"
#include "support/task_wait.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <deque>

namespace {

// One recorded search. The year is empty both for a search without a year and for the multi
// search, which takes none.
struct SearchCall {
    QString kind;
    QString query;
    std::optional<int> year;
};

// Answers the searches from a script, one answer per call; an empty script answers no results.
class ScriptedSearches : public TmdbSearches {
public:
    QCoro::Task<QJsonObject> searchMulti(QString query) override { return answer({QStringLiteral("multi"), query, {}}); }
    QCoro::Task<QJsonObject> searchMovie(QString query, std::optional<int> year) override
    {
        return answer({QStringLiteral("movie"), query, year});
    }
    QCoro::Task<QJsonObject> searchTv(QString query, std::optional<int> year) override
    {
        return answer({QStringLiteral("tv"), query, year});
    }

    // The entries are functions, not finished objects, so that a step can throw in place of
    // answering.
    std::deque<std::function<QJsonObject()>> script;
    QList<SearchCall> calls;

private:
    QCoro::Task<QJsonObject> answer(SearchCall call)
    {
        // Recorded before the script is looked at, so a search that fails or finds the script
        // empty is still counted.
        calls.append(call);
        if (script.empty())
            co_return QJsonObject{{QStringLiteral("results"), QJsonArray()}};
        // Copied, not referenced, because pop_front destroys the element before it is called.
        const auto next = script.front();
        script.pop_front();
        // An exception thrown here is kept in the task and raised where the matcher awaits it, as
        // a failed request would be.
        co_return next();
    }
};

// Takes the bare array and wraps it as TMDB does. Text that is not valid JSON becomes an empty
// array, so a typo in a test's literal looks like a search without results.
QJsonObject results(const char *json)
{
    return QJsonObject{{QStringLiteral("results"), QJsonDocument::fromJson(json).array()}};
}

std::function<QJsonObject()> answering(const char *json)
{
    return [object = results(json)] { return object; };
}

// Builds a new matcher for each call and fills in just the channel's name, so a result depends on
// the name, the kind and the script alone.
std::optional<qint64> matchedId(ScriptedSearches &searches, const QString &name, const QString &mediaType)
{
    TmdbMatcher matcher(searches);
    Channel channel;
    channel.name = name;
    const std::optional<TmdbSearchResult> match = ::waitFor(matcher.matchChannel(channel, mediaType));
    return match ? std::optional<qint64>(match->id) : std::nullopt;
}

TEST(TmdbMatcher, CleansPlaylistNamesAndReadsTheirYear)
{
    // The title loses any run of four digits, even one that is no year: 1080p leaves "p" and 12345
    // leaves "5", with no year read from either. Quality tags go only as whole words, so HDTV
    // stays, and a no-break space separates words like an ordinary one.
    const struct {
        const char *raw;
        const char *cleaned;
        std::optional<int> year;
    } cases[] = {
        {"[VIP] Le Film (2019) FHD", "Le Film", 2019},
        {"FR - Mon Titre", "Mon Titre", std::nullopt},
        {"Série: Épisode", "Série Épisode", std::nullopt},
        {"Film 1080p", "Film p", std::nullopt},
        {"Blade Runner 2049", "Blade Runner", 2049},
        {"[FR] HD 2020", "", 2020},
        {"Titre +16", "Titre", std::nullopt},
        {"The.Matrix.1999.MULTi.vostfr", "The Matrix MULTi", 1999},
        {"Amélie | 4K | VF", "Amélie", std::nullopt},
        {"Breaking_Bad_S01E02", "Breaking Bad S01E02", std::nullopt},
        {"Stranger Things - Saison 4 [UHD]", "Stranger Things Saison 4", std::nullopt},
        {"HDTV Heroes", "HDTV Heroes", std::nullopt},
        {"Le Fabuleux Destin d'Amélie Poulain (2001)\u00a0vf", "Le Fabuleux Destin d'Amélie Poulain", 2001},
        {"Dune 12345", "Dune 5", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(TmdbMatcher::cleanTitle(QString::fromUtf8(c.raw)), QString::fromUtf8(c.cleaned));
        EXPECT_EQ(TmdbMatcher::extractYear(QString::fromUtf8(c.raw)), c.year);
    }
}

TEST(TmdbMatcher, ScoresTitlesAgainstTheWordsOfTheFirst)
{
    // The share of common words is counted over the first title: "a b c d" against "a b x" has 2
    // of 4, so 50, and the other way round 2 of 3, so 66.7. "Up" and "Up in the Air" score 25 both
    // ways, 1 word of 4, so that a very short title does not pass for a longer one. Accents count,
    // and letters inside a longer word do not: "Her" is not found in "The Mother".
    const struct {
        const char *first;
        const char *second;
        double score;
    } cases[] = {
        {"le film", "Le Film", 100},
        {"film", "le film", 80},
        {"Matrix", "The Matrix", 80},
        {"a b c d", "a b x", 50},
        {"a b x", "a b c d", 200.0 / 3},
        {"x", "", 0},
        {"  ", "x", 0},
        {"Up", "Upgrade", 0},
        {"Up", "Up in the Air", 25},
        {"Up in the Air", "Up", 25},
        {"Up", "The Up", 80},
        {"Star Wars", "Star Wars The Last Jedi", 80},
        {"Her", "The Mother", 0},
        {"Amélie", "AMÉLIE", 100},
        {"Amelie", "Amélie", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        // A tolerance is needed because 200/3 has no exact binary value.
        EXPECT_NEAR(TmdbMatcher::calculateTitleScore(QString::fromUtf8(c.first), QString::fromUtf8(c.second)), c.score, 1e-9);
    }
}

TEST(TmdbMatcher, PicksTheRightCandidateForRealLookingNames)
{
    // Popularity and a matching year help to choose but cannot rescue a poor title: "Upgrade" with
    // popularity 900 is refused for "Up". One common word of two is enough for "Quatre Cinq", one
    // of three is not for "Un Deux Trois". Of two equal candidates the first wins. In the "Heat"
    // case the malformed entries, such as a bare number, a text id or a blank title, are skipped
    // without losing the good one after them.
    const struct {
        const char *name;
        const char *mediaType;
        const char *candidates;
        std::optional<qint64> expected;
    } cases[] = {
        {"[VIP] Inception (2010) FHD", "movie",
         R"([{"id":1,"title":"Inception: The Cobol Job","release_date":"2010-12-07"},
             {"id":27205,"title":"Inception","release_date":"2010-07-15","popularity":90,"vote_average":8.4}])",
         27205},
        {"FR - The Matrix 1999", "movie",
         R"([{"id":604,"title":"The Matrix Reloaded","release_date":"2003-05-15"},
             {"id":603,"title":"The Matrix","release_date":"1999-03-30"}])",
         603},
        {"Toy Story 2 (1999) VF", "movie",
         R"([{"id":862,"title":"Toy Story","release_date":"1995-10-30","popularity":120,"vote_average":8},
             {"id":863,"title":"Toy Story 2","release_date":"1999-10-30"}])",
         863},
        {"Amélie 4K", "movie", R"([{"id":194,"title":"Amélie","release_date":"2001-04-25"}])", 194},
        {"Breaking Bad S01", "tv",
         R"([{"id":1396,"name":"Breaking Bad","first_air_date":"2008-01-20"},
             {"id":9,"name":"Bad Sisters","first_air_date":"2022-08-19"}])",
         1396},
        {"Up", "movie", R"([{"id":1,"title":"Upgrade","popularity":900,"vote_average":8}])", std::nullopt},
        {"Up (2009)", "movie", R"([{"id":22947,"title":"Up in the Air","release_date":"2009-12-04","popularity":30,"vote_average":6.8}])",
         std::nullopt},
        // Words that the cleaning leaves in a playlist name do not hide the title inside it.
        {"Wonka MULTi 1080p", "movie", R"([{"id":787699,"title":"Wonka","popularity":150,"vote_average":7.2}])", 787699},
        {"Oppenheimer TRUEFRENCH x264", "movie", R"([{"id":872585,"title":"Oppenheimer"}])", 872585},
        {"Joker Folie à Deux", "movie",
         R"([{"id":475557,"title":"Joker","popularity":600,"vote_average":8.1},
             {"id":889737,"title":"Joker: Folie à Deux","popularity":900,"vote_average":5.6}])",
         889737},
        {"Un Deux Trois", "movie", R"([{"id":5,"title":"Trois Couleurs Bleu","popularity":900,"vote_average":8}])",
         std::nullopt},
        {"Quatre Cinq", "movie", R"([{"id":6,"title":"Quatre Saisons"}])", 6},
        {"Dark", "multi",
         R"([{"id":7,"media_type":"person","name":"Dark"},{"id":70523,"media_type":"tv","name":"Dark"}])", 70523},
        {"Solaris", "movie",
         R"([{"id":593,"title":"Solaris"},{"id":2103,"title":"Solaris"}])", 593},
        {"Heat", "movie",
         R"([7, {"id":"x","title":"Heat"}, {"id":1.5,"title":"Heat"}, {"id":3,"title":"  "},
             {"id":4,"title":"Heat","vote_average":"high"}, {"id":949,"title":"Heat"}])",
         949},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSearches searches;
        // A single answer is scripted, so a second search for the same name finds nothing and an
        // empty result means that the candidates were turned down.
        searches.script.push_back(answering(c.candidates));
        EXPECT_EQ(matchedId(searches, QString::fromUtf8(c.name), QString::fromUtf8(c.mediaType)), c.expected);
    }
}

TEST(TmdbMatcher, SearchesTheCleanTitleWithItsYearThenWithoutIt)
{
    ScriptedSearches searches;
    // The first search must come back empty, since the number in the title was taken for a year.
    // The second, without a year, finds the film.
    searches.script.push_back(answering("[]"));
    searches.script.push_back(answering(R"([{"id":335984,"title":"Blade Runner 2049"}])"));

    EXPECT_EQ(matchedId(searches, QStringLiteral("Blade Runner 2049"), QStringLiteral("movie")), 335984);
    // An assertion that stops the test, because the lines below index into the calls.
    ASSERT_EQ(searches.calls.size(), 2);
    EXPECT_EQ(searches.calls[0].query, QStringLiteral("Blade Runner"));
    EXPECT_EQ(searches.calls[0].year, 2049);
    EXPECT_EQ(searches.calls[1].year, std::nullopt);
}

TEST(TmdbMatcher, SearchesEachKindItsOwnWay)
{
    // The script stays empty so that every attempt is made. The name has a year, hence two
    // searches for films and series, but the multi search has no year to drop and runs once.
    const struct {
        const char *mediaType;
        const char *kind;
        int calls;
    } cases[] = {{"movie", "movie", 2}, {"tv", "tv", 2}, {"", "multi", 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mediaType);
        ScriptedSearches searches;
        EXPECT_EQ(matchedId(searches, QStringLiteral("Lost (2004)"), QString::fromUtf8(c.mediaType)), std::nullopt);
        ASSERT_EQ(searches.calls.size(), c.calls);
        EXPECT_EQ(searches.calls[0].kind, QString::fromUtf8(c.kind));
    }
}

TEST(TmdbMatcher, ANameOfTagsOnlySearchesNothing)
{
    ScriptedSearches searches;
    // Cleaning leaves an empty title here, and the year 2020 on its own is not worth a search.
    EXPECT_EQ(matchedId(searches, QStringLiteral("[FR] HD 2020"), QStringLiteral("movie")), std::nullopt);
    EXPECT_TRUE(searches.calls.isEmpty());
}

TEST(TmdbMatcher, AFailedRequestIsRaisedAndABadAnswerIsNoMatch)
{
    // A refusal such as 429 says nothing about the title, so it has to reach the caller; taken for
    // "no match", it would look like a final answer.
    ScriptedSearches refused;
    refused.script.push_back([]() -> QJsonObject {
        throw HttpClientError(HttpClientErrorType::badResponse, QUrl(QStringLiteral("http://127.0.0.1/3/search/movie")), 429);
    });
    EXPECT_THROW(matchedId(refused, QStringLiteral("Heat"), QStringLiteral("movie")), HttpClientError);

    ScriptedSearches broken;
    broken.script.push_back([]() -> QJsonObject { throw std::runtime_error("Erreur recherche film TMDB: bad body"); });
    EXPECT_EQ(matchedId(broken, QStringLiteral("Heat"), QStringLiteral("movie")), std::nullopt);

    // Valid JSON of the wrong type: "results" holds text where an array is expected, and this too
    // ends as no match.
    ScriptedSearches wrongShape;
    wrongShape.script.push_back([] { return QJsonObject{{QStringLiteral("results"), QStringLiteral("none")}}; });
    EXPECT_EQ(matchedId(wrongShape, QStringLiteral("Heat"), QStringLiteral("movie")), std::nullopt);
}

} // namespace
