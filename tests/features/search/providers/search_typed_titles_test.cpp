/*
 * Checks that a title typed with or without its accents, apostrophes, punctuation or case comes
 * first in its list. The fixture seeds channels, movies and series in several scripts, and first()
 * runs one complete search per text and returns the leading name of the chosen list. A table then
 * pairs each typed text with the stored title it must find. Only the first place is checked, so
 * near misses may follow further down.
 */
#include "features/search/providers/search_notifier.h"

#include "features/playlist/data/queries/catalog_fixture.h"
#include "features/search/providers/search_fakes.h"

#include <QTest>

namespace {

// Selects which of the three result lists first() reads; one search fills them all.
enum class Rail { live, movies, series };

// A catalogue of titles in several scripts, each beside a near miss, in a real database file.
class SearchTypedTitlesTest : public CatalogTest {
protected:
    SearchTypedTitlesTest()
    {
        environment.profileId = profileId;
        const qint64 source = addPlaylist(QStringLiteral("M3U"), QStringLiteral("http://a.test/list.m3u"));
        // Near misses sit beside their targets: "Équipe 21" by "L'Équipe", "France 24" by "France
        // 2 HD", and "Cartes", which contains "arte" inside a word.
        for (const char *name : {"L'Équipe", "Équipe 21", "U.S. Open", "Open Sport", "Côte d'Azur", "TVP Łódź", "TVP3 Gdańsk",
                                 "France 2 HD", "France 24", "Первый канал", "Канал Disney", "ΕΡΤ Ελληνικά", "NHK 総合", "MBC 뉴스",
                                 "Arte", "Arte Sport", "Cartes", "La Une", "La Une Sport"})
            live(source, {.name = QString::fromUtf8(name), .group = QStringLiteral("TV")});
        movie(source, {.name = "Ocean's Eleven"});
        movie(source, {.name = "Ocean's Twelve"});
        movie(source, {.name = "AC/DC: Let There Be Rock"});
        // Stored under its French name, with the English one only as TMDB title. "The Green Mile"
        // can therefore lead here only through that second title, ahead of "Green Zone".
        movie(source, {.name = "La Ligne verte", .tmdbTitle = "The Green Mile"});
        movie(source, {.name = "Green Zone"});
        movie(source, {.name = "It"});
        movie(source, {.name = "Itinéraire"});
        movie(source, {.name = "Straße der Helden"});
        movie(source, {.name = "Æon Flux"});
        series(source, {.name = "Grey's Anatomy"});
        // Stored with the typographic apostrophe, while the other names use the plain one, so both
        // directions of the match are covered.
        series(source, {.name = "Schitt\u2019s Creek"});
        series(source, {.name = "Anatomy of a Scandal"});
        series(source, {.name = "Øresund Bridge"});
        series(source, {.name = "Москва слезам не верит"});
    }

    QString first(const QString &text, Rail rail)
    {
        // A new notifier for each text, so no result of an earlier text can be mistaken for this
        // one.
        SearchNotifier search(SearchNotifier::Services{*repository, repository->seriesRepository(), {}, environment, clock});
        search.updateQuery(text);
        clock.advance(SearchNotifier::kDebounce);
        // A run that times out or publishes nothing returns a marker text, while a run with an
        // empty list returns an empty string. A failed case thus shows which of the two happened.
        if (!QTest::qWaitFor([&] { return !search.state().isLoading; }, 20000) || !search.state().results)
            return QStringLiteral("(no results)");
        const SearchResults &results = *search.state().results;
        switch (rail) {
        case Rail::live: return results.channels.isEmpty() ? QString() : results.channels.front().name;
        case Rail::movies: return results.movies.isEmpty() ? QString() : results.movies.front().name;
        case Rail::series: return results.series.isEmpty() ? QString() : results.series.front().name;
        }
        return {};
    }

    FakeSearchEnvironment environment;
};

} // namespace

TEST_F(SearchTypedTitlesTest, EveryTitleTypedAsStoredOrFoldedComesFirst)
{
    // Letters such as Ł, ß, Æ and Ø have no Unicode decomposition, so stripping accents alone
    // wouldn't turn "Łódź" into "lodz" or "Straße" into "strasse"; these cases need a folding of
    // their own. "канал" must lead to "Канал Disney", which starts with the word, and not to
    // "Первый канал", where it comes second.
    const std::tuple<const char *, Rail, const char *> cases[] = {
        {"L'Équipe", Rail::live, "L'Équipe"},
        {"l'equipe", Rail::live, "L'Équipe"},
        {"lequipe", Rail::live, "L'Équipe"},
        {"l\u2019equipe", Rail::live, "L'Équipe"},
        {"U.S. Open", Rail::live, "U.S. Open"},
        {"Côte d'Azur", Rail::live, "Côte d'Azur"},
        {"cote dazur", Rail::live, "Côte d'Azur"},
        {"TVP Łódź", Rail::live, "TVP Łódź"},
        {"Łódź", Rail::live, "TVP Łódź"},
        {"lodz", Rail::live, "TVP Łódź"},
        {"Gdańsk", Rail::live, "TVP3 Gdańsk"},
        {"gdansk", Rail::live, "TVP3 Gdańsk"},
        {"France 2 HD", Rail::live, "France 2 HD"},
        {"Первый канал", Rail::live, "Первый канал"},
        {"первый", Rail::live, "Первый канал"},
        {"канал", Rail::live, "Канал Disney"},
        {"ΕΡΤ", Rail::live, "ΕΡΤ Ελληνικά"},
        {"ελληνικα", Rail::live, "ΕΡΤ Ελληνικά"},
        {"NHK 総合", Rail::live, "NHK 総合"},
        {"뉴스", Rail::live, "MBC 뉴스"},
        {"arte*", Rail::live, "Arte"},
        {"#arte", Rail::live, "Arte"},
        {"La Une", Rail::live, "La Une"},
        {"Ocean's Eleven", Rail::movies, "Ocean's Eleven"},
        {"oceans eleven", Rail::movies, "Ocean's Eleven"},
        {"Ocean\u2019s Eleven", Rail::movies, "Ocean's Eleven"},
        {"oceans", Rail::movies, "Ocean's Eleven"},
        {"oceans twelve", Rail::movies, "Ocean's Twelve"},
        {"AC/DC", Rail::movies, "AC/DC: Let There Be Rock"},
        {"La Ligne verte", Rail::movies, "La Ligne verte"},
        {"The Green Mile", Rail::movies, "La Ligne verte"},
        {"It", Rail::movies, "It"},
        {"Straße", Rail::movies, "Straße der Helden"},
        {"strasse der helden", Rail::movies, "Straße der Helden"},
        {"aeon flux", Rail::movies, "Æon Flux"},
        {"Grey's Anatomy", Rail::series, "Grey's Anatomy"},
        {"greys anatomy", Rail::series, "Grey's Anatomy"},
        {"grey\u2019s anatomy", Rail::series, "Grey's Anatomy"},
        {"greys", Rail::series, "Grey's Anatomy"},
        {"schitts creek", Rail::series, "Schitt\u2019s Creek"},
        {"Schitt's Creek", Rail::series, "Schitt\u2019s Creek"},
        {"oresund", Rail::series, "Øresund Bridge"},
        {"Москва", Rail::series, "Москва слезам не верит"},
    };
    // Both sides are compared as UTF-8 text, and the typed form is added because several cases
    // expect the same title.
    for (const auto &[typed, rail, expected] : cases)
        EXPECT_EQ(first(QString::fromUtf8(typed), rail).toStdString(), expected) << "typed: " << typed;
}
