// The TMDB title and trailer key holders over a real database and the TMDB stand-in.
#include "features/tmdb/providers/tmdb_lookup_providers.h"

#include "core/di/service_locator.h"
#include "core/providers/settled_value.h"
#include "core/storage/preferences_store.h"
#include "features/tmdb/data/tmdb_repository.h"

#include "features/history/history_catalog_fixture.h"
#include "features/tmdb/tmdb_stand_in.h"

#include <QTest>

namespace {

using Lookup = ProviderFamily<TmdbLookupValue, qint64>;

// The look-ups find their preferences and repository through the service locator, so the fixture
// registers its own objects there before a test reads a provider.
class TmdbLookupProvidersTest : public WithTmdbStandIn<HistoryCatalogTest> {
protected:
    TmdbLookupProvidersTest()
    {
        ServiceLocator &locator = serviceLocator();
        // The empty deleter leaves ownership with the fixture: dropping the shared pointer must
        // not delete an object that is a member.
        locator.registerSingleton<PreferencesStore>(std::shared_ptr<PreferencesStore>(&preferences, [](PreferencesStore *) {}));
        locator.registerSingleton<TmdbRepository>(std::shared_ptr<TmdbRepository>(&repository, [](TmdbRepository *) {}));
    }
    // Resetting here, while the members still exist, keeps the locator from holding pointers to
    // destroyed objects.
    void TearDown() override { ::waitFor(serviceLocator().reset()); }

    // The outer waiting is for the holder to settle; an empty result then means that there is no
    // value, not that it is still loading.
    std::optional<QString> value(ProviderContainer &providers, const Lookup &lookup, qint64 id)
    {
        return ::waitFor(settledValue(providers, lookup, id));
    }
    void storeTmdbTitle(const QString &table, qint64 id, const QString &title)
    {
        // A table name cannot be bound as an SQL parameter, so it is put into the text; the title
        // and id are bound.
        execute(QStringLiteral("UPDATE %1 SET tmdb_title = ? WHERE id = ?").arg(table), {title, id});
    }

    // The order matters: the repository is built on the service, so the service must be
    // constructed first and destroyed last.
    TmdbService service{std::make_shared<HttpTransport>(), standInEndpoints(backend())};
    TmdbRepository repository{*db, service, clock};
    ProviderContainer container{clock};
};

} // namespace

// The catalogue names differ from the stored titles, so a provider that returned the row's own
// name would fail.
TEST_F(TmdbLookupProvidersTest, TheTitlesAreTheStoredTmdbTitlesTrimmedAndTheKeyIsTheTrailersOfTheTmdbDetails)
{
    const qint64 movie = addMovie(QStringLiteral("FR| Test Pattern"), QStringLiteral("http://vod.test/1.mkv"), QStringLiteral("900001"));
    const qint64 series = addSeries(QStringLiteral("FR - Signal Tones"));
    storeTmdbTitle(QStringLiteral("movies"), movie, QStringLiteral(" The Test Pattern "));
    storeTmdbTitle(QStringLiteral("series"), series, QStringLiteral("Signal Tones"));

    EXPECT_EQ(value(container, movieTitleProvider, movie), QStringLiteral("The Test Pattern"));
    EXPECT_EQ(value(container, seriesTitleProvider, series), QStringLiteral("Signal Tones"));
    EXPECT_EQ(value(container, movieTrailerKeyProvider, movie), QStringLiteral("demo900001fr"));
}

TEST_F(TmdbLookupProvidersTest, NothingIsGivenOrAskedForANonPositiveIdAMissingRowABlankTitleOrWithTmdbOff)
{
    const qint64 movie = addMovie(QStringLiteral("The Test Pattern"), QStringLiteral("http://vod.test/1.mkv"), QStringLiteral("900001"));
    // This film has no TMDB id, and its title is made of spaces only, which must count as no title
    // once trimmed.
    const qint64 untitled = addMovie(QStringLiteral("Lost Reel"), QStringLiteral("http://vod.test/2.mkv"));
    storeTmdbTitle(QStringLiteral("movies"), movie, QStringLiteral("The Test Pattern"));
    storeTmdbTitle(QStringLiteral("movies"), untitled, QStringLiteral("   "));
    // Taken before the look-ups, this count must stay the same to the end: each refusal has to
    // happen before a request is sent.
    const int asked = service.stats().requestCount();
    // The third id is larger than both film ids put together, so it matches no row in either
    // table.
    for (const Lookup *lookup : {&movieTitleProvider, &seriesTitleProvider, &movieTrailerKeyProvider})
        for (const qint64 id : {qint64(0), qint64(-3), movie + untitled + 1000})
            EXPECT_EQ(value(container, *lookup, id), std::nullopt) << id;
    EXPECT_EQ(value(container, movieTitleProvider, untitled), std::nullopt);
    EXPECT_EQ(service.stats().requestCount(), asked);

    preferences.setBool(QStringLiteral("tmdb_enabled"), false);
    // A new container builds its own holders with the setting already off. The film has a title
    // and a TMDB id, so the setting alone explains the empty answers.
    ProviderContainer switchedOff(clock);
    EXPECT_EQ(value(switchedOff, movieTitleProvider, movie), std::nullopt);
    EXPECT_EQ(value(switchedOff, movieTrailerKeyProvider, movie), std::nullopt);
    EXPECT_EQ(service.stats().requestCount(), asked);
}

TEST_F(TmdbLookupProvidersTest, AKeptTitleIsReadAgainOnlyOnceInvalidated)
{
    const qint64 movie = addMovie(QStringLiteral("Test Pattern"), QStringLiteral("http://vod.test/1.mkv"));
    // The watch stays alive for the whole test and keeps the holder in use, so the reads below
    // meet a kept value rather than a new look-up.
    const ProviderWatch<TmdbLookupValue> shown(container, movieTitleProvider, movie, &AsyncValueBase::changed, [] {});
    // The value is optional twice over: the outer one is empty until loading ends, the inner one
    // is empty when the film has no title. This waits for the outer one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.holder() && shown.holder()->value(); }, 30000));
    EXPECT_EQ(*shown.holder()->value(), std::nullopt);

    storeTmdbTitle(QStringLiteral("movies"), movie, QStringLiteral("The Test Pattern"));
    EXPECT_EQ(value(container, movieTitleProvider, movie), std::nullopt) << "the kept value stands";
    // Writing to the database does not refresh the holder by itself; code that changes a title has
    // to invalidate its key.
    container.invalidate(movieTitleProvider, movie);
    // The holder is fetched and checked for null at each poll, so the wait also holds while it is
    // being replaced.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.holder() && shown.holder()->value(); }, 30000));
    EXPECT_EQ(*shown.holder()->value(), QStringLiteral("The Test Pattern"));
}
