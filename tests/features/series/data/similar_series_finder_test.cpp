// The similar series of a series page over a real database: TMDB's recommendations when it names some
// of the library, else the series' own category, and for a catalogue series the catalogue's similar
// series, mirrored into rows.
#include "features/series/data/similar_series_finder.h"

#include "features/catalog_v2/data/catalog_series_mirror.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/playlist/data/series/series_repository.h"
#include "features/series/data/series_lookups.h"

#include "features/history/history_catalog_fixture.h"

#include "fake_http_server.h"
#include "signed_in_session.h"

#include <stdexcept>

namespace {

// Starts with the library as the only service; a test adds recommendations or the catalogue as it
// needs them.
class SimilarSeriesFinderTest : public HistoryCatalogTest {
protected:
    // The helper stores a series by name alone, so its category is written afterwards.
    qint64 addSeriesIn(const QString &name, const QString &group)
    {
        const qint64 id = addSeries(name);
        execute(QStringLiteral("UPDATE series SET group_title = ? WHERE id = ?"), {group, id});
        return id;
    }
    // Builds a new finder on each call, so a change a test makes to the services takes effect with
    // the next call. The names keep the finder's order, which the tests compare too.
    QStringList similar(qint64 seriesId, const QSet<QString> &hidden = {})
    {
        SeriesData series = *::waitFor(SeriesLookups(*db).getSeriesById(seriesId));
        SimilarSeriesFinder finder(services);
        QStringList names;
        for (const SeriesData &row : ::waitFor(finder.find(std::move(series), hidden)))
            names << row.name;
        return names;
    }

    SeriesRepository library{*db};
    SimilarSeriesFinder::Services services{library};
};

// Numbers are padded to two digits so that order by name equals order by number: "Drama 02" sorts
// before "Drama 10".
QStringList dramas(std::initializer_list<int> numbers)
{
    QStringList names;
    for (int number : numbers)
        names << QStringLiteral("Drama %1").arg(number, 2, 10, QLatin1Char('0'));
    return names;
}

} // namespace

TEST_F(SimilarSeriesFinderTest, WithoutTmdbASeriesGetsTenOfItsOwnCategoryByNameAndAnUncategorizedOneTheWholeLibrary)
{
    // Added from 12 down to 1, so an answer in the order of insertion would come out reversed and
    // fail.
    for (int number = 12; number >= 1; --number)
        addSeriesIn(dramas({number}).first(), QStringLiteral("Drama"));
    addSeriesIn(QStringLiteral("Comedy Hour"), QStringLiteral("Comedy"));
    addSeriesIn(QStringLiteral("After Dark"), QStringLiteral("Secret"));
    // The fixture's count reads one number from any query; here that number is an id.
    const qint64 own = count(QStringLiteral("SELECT id FROM series WHERE name = 'Drama 03'"));
    const qint64 loose = addSeries(QStringLiteral("Loose Ends"));

    // Eleven other dramas remain once Drama 03 itself is left out; the limit of ten then cuts
    // Drama 12.
    EXPECT_EQ(similar(own), dramas({1, 2, 4, 5, 6, 7, 8, 9, 10, 11}));
    // Without a category the whole library is open to it; hiding Drama and Secret and leaving out
    // the series itself leaves one name.
    EXPECT_EQ(similar(loose, {QStringLiteral("Drama"), QStringLiteral("Secret")}), QStringList{QStringLiteral("Comedy Hour")});
}

TEST_F(SimilarSeriesFinderTest, TmdbsAnswerHoldsWhenItNamesSomeOfTheLibraryElseTheCategoryStandsIn)
{
    const qint64 own = addSeriesIn(QStringLiteral("Signal Tones"), QStringLiteral("Drama"));
    // The recommendations are asked by this id, as the check on the recorded question shows.
    execute(QStringLiteral("UPDATE series SET tmdb_id = '900101' WHERE id = ?"), {own});
    addSeriesIn(QStringLiteral("Drama Two"), QStringLiteral("Drama"));
    addSeriesIn(QStringLiteral("Comedy Hour"), QStringLiteral("Comedy"));
    addSeriesIn(QStringLiteral("After Dark"), QStringLiteral("Secret"));
    // Each name must be in the library already, since the row is dereferenced unchecked.
    const auto rowsNamed = [this](const QStringList &names) {
        QList<SeriesData> rows;
        for (const QString &name : names)
            rows << *::waitFor(SeriesLookups(*db).getSeriesById(count(QStringLiteral("SELECT id FROM series WHERE name = ?"), {name})));
        return rows;
    };
    enum class Answer { rows, onlyFiltered, none, failure };
    // In the second case the answer names only the series itself and a hidden one. Nothing is left
    // to show, yet the category does not step in, because the answer did name some of the library.
    // An empty answer and a failure both fall back to the category.
    const struct {
        Answer answer;
        QStringList expected;
    } cases[] = {
        {Answer::rows, {QStringLiteral("Comedy Hour")}},
        {Answer::onlyFiltered, {}},
        {Answer::none, {QStringLiteral("Drama Two")}},
        {Answer::failure, {QStringLiteral("Drama Two")}},
    };
    for (const auto &c : cases) {
        QStringList asked;
        // The answer is copied while the rest is captured by reference, which holds because each
        // call to the finder ends before this round's locals go. The lambda is kept in the
        // services, so its captures stay alive while the coroutine runs.
        services.recommendations = [&, answer = c.answer](QString tmdbId, qint64 profile) -> QCoro::Task<QList<SeriesData>> {
            asked << QStringLiteral("%1/%2").arg(tmdbId).arg(profile);
            if (answer == Answer::failure)
                throw std::runtime_error("TMDB answered 503");
            if (answer == Answer::none)
                co_return QList<SeriesData>();
            if (answer == Answer::onlyFiltered)
                co_return rowsNamed({QStringLiteral("Signal Tones"), QStringLiteral("After Dark")});
            co_return rowsNamed({QStringLiteral("Signal Tones"), QStringLiteral("After Dark"), QStringLiteral("Comedy Hour")});
        };
        EXPECT_EQ(similar(own, {QStringLiteral("Secret")}), c.expected) << int(c.answer);
        // Asked exactly once, with the TMDB id and the local profile, even when the answer is a
        // failure.
        EXPECT_EQ(asked, QStringList{QStringLiteral("900101/%1").arg(profileId)}) << int(c.answer);
    }
}

TEST_F(SimilarSeriesFinderTest, ACatalogueSeriesGetsTheCataloguesSimilarSeriesMirroredAndNothingWhenItFails)
{
    // Gives the local playlist the source id that the stream in the answer below carries.
    execute(QStringLiteral("UPDATE playlists SET backend_id = 'src-1' WHERE id = ?"), {playlistId});
    const qint64 own = addSeriesIn(QStringLiteral("Dark"), QStringLiteral("Drama"));
    // The item id "series:5" and the profile "bp-1" are what make up the path asked below.
    execute(QStringLiteral("UPDATE series SET catalog_v2_item_id = 'series:5', catalog_v2_profile_id = 'bp-1', "
                           "catalog_v2_content_type = 'series' WHERE id = ?"),
            {own});
    // Shares the category, so it would show up if the finder fell back to it.
    addSeriesIn(QStringLiteral("Drama Two"), QStringLiteral("Drama"));
    FakeHttpServer catalogue;
    HttpClient client{std::make_shared<HttpTransport>(), loopbackBackendOptions(catalogue)};
    CatalogV2Repository repository{client, clock};
    CatalogSeriesMirror mirror{*db, clock};
    // These pointers lead to locals of this test, so the finder may only be used while they are in
    // scope.
    services.catalog = &repository;
    services.mirror = &mirror;
    catalogue.respond("GET", "/api/catalog/v2/bp-1/series/5/similar", 200,
                      R"([{"id":"series:6","type":"series","title":"Nightfall","groupTitle":"Drama",)"
                      R"("streams":[{"streamId":"ss-6","sourceId":"src-1","rawName":"Nightfall","isPlayable":true}]}])");

    EXPECT_EQ(similar(own), QStringList{QStringLiteral("Nightfall")});
    // The similar series became a row of its own, and only one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM series WHERE catalog_v2_item_id = 'series:6'")), 1);

    // The same path now fails. Drama Two is still in the category, so the empty result shows that
    // it was not consulted.
    catalogue.respond("GET", "/api/catalog/v2/bp-1/series/5/similar", 500, R"({"error":"down"})");
    EXPECT_EQ(similar(own), QStringList()) << "no category fallback for a catalogue series";
}
