// The catalogue look-ups of single home cards against the development backend's server catalogue:
// continue-watching films and episodes, My list titles, and the series of an episode that no local
// row stands for.
#include "features/home/data/home_catalog_artwork.h"

#include "core/database/tables/playback_progress_table.h"
#include "core/di/service_locator.h"
#include "core/providers/provider_container.h"
#include "core/providers/provider_watch.h"
#include "domain/sources/provider_ingest_readiness_state.h"
#include "features/history/data/episode_watch_repository.h"
#include "features/history/data/history_repository.h"
#include "features/home/data/continue_watching/continue_watching_loader.h"
#include "features/home/data/continue_watching/continue_watching_series_hydration.h"
#include "features/home/presentation/home_card_lookups.h"
#include "features/home/providers/home_card_artwork_providers.h"
#include "features/profile/providers/profile_providers.h"

#include "features/home/home_catalog_fixture.h"
#include "features/profile/profile_fixture.h"

namespace {

// Puts a HomeCatalogArtwork on top of the fixture's catalogue. Its requests pass through the
// fixture's proxy, which lets the tests script the answers and count what was asked.
class HomeCatalogArtworkTest : public HomeCatalogTest {
protected:
    // One item is enough, because the request is made for its side effect and the answer is
    // dropped.
    HomeCatalogArtworkTest()
    {
        // The first request publishes the portal's catalogue.
        ::waitFor(catalog->listItems({.limit = 1, .profileId = backendProfile}));
    }

    // The id is always 77, the key under which the focused film's artwork is looked up later.
    // Tests that need another row id overwrite it.
    static Channel movie(const QString &name, const QString &streamUrl, const QString &tmdbId = {})
    {
        Channel channel;
        channel.id = 77;
        channel.name = name;
        channel.streamUrl = streamUrl;
        channel.tmdbId = tmdbId;
        channel.itemType = QStringLiteral("MOVIE");
        return channel;
    }
    // Leaving out backendId stands for the fixture's profile, while a blank string is passed on as
    // it is. That difference lets a test ask without a usable backend profile.
    std::optional<HomeCardArtwork> continueWatchingMovie(const Channel &channel, std::optional<QString> backendId = std::nullopt)
    {
        return ::waitFor(lookups.ofContinueWatchingMovie(channel, backendId.value_or(backendProfile), backendProfile));
    }
    // The count runs from the start of the test and includes earlier look-ups, so a test compares
    // the figures before and after a call.
    int listRequests() const { return proxy.count("GET", kItemsPath); }
    // The catalogue and a profile store where the state holders find them, through the service locator,
    // for as long as it lives.
    class RegisteredCatalogue {
    public:
        // Borrows the test's database, client, preferences and clock, so it must not outlive the
        // test. The locator is emptied before anything is registered, so no earlier registration
        // stays behind.
        explicit RegisteredCatalogue(HomeCatalogArtworkTest &test)
            : m_profiles({.account = m_account, .db = *test.db, .backend = *test.client, .preferences = test.preferences,
                          .clock = test.clock, .cancelTmdbScans = [](const QString &) {}})
        {
            m_account.signIn(QStringLiteral("u1"));
            ServiceLocator &locator = serviceLocator();
            ::waitFor(locator.reset());
            // The deleter does nothing because the test's unique_ptr owns the catalogue; an
            // ordinary shared_ptr would delete it a second time. The profile repository below is a
            // member and is wrapped in the same way.
            locator.registerSingleton<CatalogV2Repository>(
                std::shared_ptr<CatalogV2Repository>(test.catalog.get(), [](CatalogV2Repository *) {}));
            locator.registerSingleton<ProfileRepository>(std::shared_ptr<ProfileRepository>(&m_profiles, [](ProfileRepository *) {}));
        }
        // The locator is emptied first, so nobody can fetch the repository from it any more. Then
        // the repository's background work is waited for, while the repository and the account
        // still exist.
        ~RegisteredCatalogue()
        {
            ::waitFor(serviceLocator().reset());
            ::waitFor(m_profiles.drainBackgroundWork());
        }

    private:
        // Declared before the repository, which is constructed with a reference to it and is
        // destroyed first.
        TestAccount m_account;
        ProfileRepository m_profiles;
    };
    // The active profile's sources publish their catalogue, which it may then read.
    void publishCatalogue(ProviderContainer &providers)
    {
        ProviderSourceReadiness source;
        source.type = QStringLiteral("XTREAM");
        source.hasPublishedCatalog = true;
        // The readiness names the backend profile it speaks for, and its snapshot holds the one
        // source marked as published.
        ActiveProviderReadiness published{backendProfile, {}};
        published.snapshot.sources = {source};
        providers.read(providerIngestReadinessProvider)->set(std::make_shared<const ActiveProviderReadiness>(published));
    }

    // The base class constructor has already created the catalogue when this initialiser runs, so
    // the dereference is valid.
    HomeCatalogArtwork lookups{*catalog};
};

} // namespace

TEST_F(HomeCatalogArtworkTest, AContinueWatchingFilmIsFoundByItsStreamItsProviderStreamIdOrItsTitle)
{
    // The name "x" is no film's title, so the hit rests on the stream address, which ends in the
    // source's stream 4. The rating of 7.1 identifies the film.
    const std::optional<HomeCardArtwork> byStream = continueWatchingMovie(movie(QStringLiteral("x"), QStringLiteral("catalog-v2://stream/") + backendSource + ":4"));
    ASSERT_TRUE(byStream);
    EXPECT_EQ(byStream->rating, 7.1);

    // A plain portal address this time: the 4 of "4.mkv" is the provider's stream id and leads to
    // the same film.
    const std::optional<HomeCardArtwork> byProviderId = continueWatchingMovie(movie(QStringLiteral("x"), QStringLiteral("http://portal.test/movie/u/p/4.mkv")));
    ASSERT_TRUE(byProviderId);
    EXPECT_EQ(byProviderId->rating, 7.1);

    // Neither the host nor the file name helps here. The title has to match despite its lower case
    // and outer spaces.
    const std::optional<HomeCardArtwork> byTitle = continueWatchingMovie(movie(QStringLiteral(" colour bars forever (2023) "), QStringLiteral("http://other.test/a.mkv")));
    ASSERT_TRUE(byTitle) << "the catalogue's film of that title";
    EXPECT_TRUE(artworkHasRichMetadata(byTitle));

    EXPECT_EQ(continueWatchingMovie(movie(QStringLiteral("x"), QStringLiteral("catalog-v2://stream/") + backendSource + ":4"), QStringLiteral(" ")),
              std::nullopt)
        << "no backend profile, nothing asked";
}

TEST_F(HomeCatalogArtworkTest, ATitleSearchWhoseHitsCarryAnotherTitleFindsNothing)
{
    EXPECT_EQ(continueWatchingMovie(movie(QStringLiteral("Colour Bars"), QStringLiteral("http://other.test/a.mkv"))), std::nullopt)
        << "the search hit 'Colour Bars Forever (2023)' is another film";

    // The constructor and the search above have already listed items, so only an unchanged count
    // shows that this call asked for nothing. The odd capitals show that the placeholder is
    // recognised in any case.
    const int before = listRequests();
    EXPECT_EQ(continueWatchingMovie(movie(QStringLiteral("On DEMAND"), QStringLiteral("http://other.test/a.mkv"))), std::nullopt);
    EXPECT_EQ(listRequests(), before) << "an unresolved film's placeholder name is never searched";

    const qint64 seriesBefore = count(QStringLiteral("SELECT COUNT(*) FROM series"));
    ContinueWatchingSeriesHydration hydration = rails->seriesHydration();
    EXPECT_EQ(::waitFor(hydration.hydrate(backendProfile, QStringLiteral("Signal"), std::nullopt)), std::nullopt);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM series")), seriesBefore) << "nothing mirrored for a title that does not match";
}

TEST_F(HomeCatalogArtworkTest, APoorItemIsCompletedByTheItemOfItsTmdbIdWhoseFieldsWin)
{
    // The item found by stream has a poster and a TMDB id but no plot. That makes it poor, and a
    // second request for the items of TMDB id 603 is answered by the rich film scripted below.
    proxy.fail("GET", kStreamItemPath, 200,
               QJsonDocument(film("9", "Poor", {{"posterUrl", "https://img.test/poor.jpg"}, {"tmdbId", 603}})).toJson().toStdString());
    answerItems({film("8", "Rich", {{"posterUrl", "https://img.test/rich.jpg"}, {"overview", "Its plot."}})});

    // From here on the local variable hides the fixture's film() helper, so the scripted answers
    // have to be built above this line.
    const std::optional<HomeCardArtwork> film = continueWatchingMovie(movie(QStringLiteral("Poor"), QStringLiteral("catalog-v2://stream/x:9")));
    ASSERT_TRUE(film);
    EXPECT_EQ(film->posterPath, QStringLiteral("https://img.test/rich.jpg"));
    EXPECT_EQ(film->overview, QStringLiteral("Its plot."));

    // The scripted list answers whatever id or type is asked for, so the series look-up gets the
    // same plot. The blanks around 1399 must not keep it from being read as a number.
    Channel episode = movie(QStringLiteral("Show"), QStringLiteral("http://portal.test/series/u/p/5.mkv"), QStringLiteral(" 1399 "));
    episode.itemType = QStringLiteral("EPISODE");
    episode.seriesId = 12;
    const std::optional<HomeCardArtwork> series = ::waitFor(lookups.ofContinueWatchingSeries(episode, backendProfile));
    ASSERT_TRUE(series);
    EXPECT_EQ(series->overview, QStringLiteral("Its plot."));
    // The scripted answer is still in place, so finding nothing is due to the id, which is not a
    // number.
    episode.tmdbId = QStringLiteral("n/a");
    EXPECT_EQ(::waitFor(lookups.ofContinueWatchingSeries(episode, backendProfile)), std::nullopt);
    EXPECT_TRUE(::waitFor(lookups.ofMyListItem(603, CatalogV2ContentType::series, backendProfile)));
    EXPECT_EQ(::waitFor(lookups.ofMyListItem(603, CatalogV2ContentType::series, std::nullopt)), std::nullopt) << "no catalogue profile";

    // Takes the scripted answers away, so the next request reaches the development backend's own
    // catalogue.
    proxy.heal();
    EXPECT_EQ(::waitFor(lookups.ofMyListItem(603, CatalogV2ContentType::movie, backendProfile)), std::nullopt) << "no item of that TMDB id";
}

TEST_F(HomeCatalogArtworkTest, AnEpisodeWhoseSeriesNoLocalRowStandsForTakesTheCataloguesSeries)
{
    HistoryRepository history{{*db, preferences, clock}};
    EpisodeWatchRepository episodes{*db, clock};
    ContinueWatchingLoader loader{*db, history, episodes};
    std::optional<QString> catalogueProfile;
    // The callback reads the local variable by reference at load time. One loader can therefore be
    // run first without and then with a catalogue profile.
    loader.hydrateSeriesWith(std::make_shared<ContinueWatchingSeriesHydration>(rails->seriesHydration()), [&] { return catalogueProfile; });
    for (const auto &[itemId, name] : {std::pair{"http://portal.test/series/u/p/70.mkv", "Signal Tones - S01E02"},
                                       std::pair{"http://portal.test/series/u/p/71.mkv", "Signal - S01E01"}}) {
        PlaybackProgressCompanion row = PlaybackProgressCompanion::insert(profileId, QStringLiteral("EPISODE"), QString::fromLatin1(itemId),
                                                                          QString::fromLatin1(name), 40);
        row.duration = std::optional<qint64>(100);
        row.lastPlayedAt = clock.now();
        insert(row);
    }
    // Finds a card by its episode code, which the loader puts in the channel's group. There are
    // three outcomes: -1 for no such card, nullopt for a card without a series, otherwise the
    // series' row id.
    const auto seriesOf = [](const QList<HistoryItem> &cards, const QString &group) -> std::optional<qint64> {
        for (const HistoryItem &card : cards)
            if (card.channel.group == group)
                return card.channel.seriesId;
        return -1;
    };

    QList<HistoryItem> cards = ::waitFor(loader.load(profileId));
    EXPECT_EQ(seriesOf(cards, QStringLiteral("S01E02")), -1) << "without a catalogue profile, no series plays it: no card";

    catalogueProfile = backendProfile;
    cards = ::waitFor(loader.load(profileId));
    const std::optional<qint64> mirrored = seriesOf(cards, QStringLiteral("S01E02"));
    ASSERT_TRUE(mirrored);
    // This also covers a card that is not there: seriesOf would give -1, which passes the
    // assertion above but names no row, so the count would be 0.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM series WHERE id = ? AND name = 'Signal Tones' AND catalog_v2_item_id IS NOT NULL"), {*mirrored}), 1);
    EXPECT_EQ(seriesOf(cards, QStringLiteral("S01E01")), -1) << "'Signal' is not the catalogue's 'Signal Tones'";
}

TEST_F(HomeCatalogArtworkTest, AMyListLookUpAsksTheCatalogueOnceItsPublicationMayBeUsed)
{
    // Declared first and so destroyed last: the watch and the container are gone before the
    // service locator is emptied.
    const RegisteredCatalogue registered(*this);
    answerItems({film("8", "Rich", {{"overview", "Its plot."}})});
    {
        ProviderContainer providers(clock);
        // The watch is keyed by the TMDB id 603. Its change callback is empty because the test
        // polls the state instead.
        ProviderWatch<HomeCardArtworkValue> favorite(providers, homeFavoriteSeriesTmdbArtworkProvider, qint64(603), &AsyncValueBase::changed, [] {});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !favorite->isLoading(); }, 5000));
        // Two layers are checked: the provider has an answer, and that answer is empty. Being
        // without a profile settles as "no artwork" and does not leave the card loading.
        EXPECT_TRUE(favorite->value() && !*favorite->value()) << "no backend profile yet";

        ::waitFor(providers.read(activeProfileNotifierProvider)->setActiveProfile(profileId));
        // Without the backend id the next check would only repeat the one above. With it, the
        // unpublished catalogue is the one thing still in the way.
        ASSERT_EQ(providers.read(activeProfileBackendIdProvider)->value().toString(), backendProfile);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !favorite->isLoading(); }, 5000));
        EXPECT_TRUE(favorite->value() && !*favorite->value()) << "nor a catalogue it may read";
        // The same watch must now change its answer by itself; nothing is asked for again by hand.
        publishCatalogue(providers);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return favorite->value() && *favorite->value() && (*favorite->value())->overview == QStringLiteral("Its plot."); }, 5000));
    }
}

TEST_F(HomeCatalogArtworkTest, MyListAndTheFocusedContinueWatchingFilmFillTheGapsOfTheirCardsArtwork)
{
    const RegisteredCatalogue registered(*this);
    answerItems({film("8", "Rich", {{"overview", "Its plot."}, {"posterUrl", "http://img.test/catalogue.jpg"}})});
    // This artwork has a poster but no plot, while the scripted answer has both. One entry thus
    // shows that the own poster stays and that the gap is filled.
    const HomeCardArtwork own{.posterPath = QStringLiteral("http://img.test/own.jpg")};
    HomeCardContext maps;
    maps.movieArtwork.insert(5, own);
    // An id without an entry and an entry without a plot both give an empty string, so the polls
    // below can start before any answer has arrived.
    const auto overviewOf = [](const HomeCardContext &context, qint64 id) {
        return context.movieArtwork.value(id).overview.value_or(QString());
    };
    {
        ProviderContainer providers(clock);
        ::waitFor(providers.read(activeProfileNotifierProvider)->setActiveProfile(profileId));
        publishCatalogue(providers);
        int answers = 0;
        HomeCardLookups lookups(providers, [&] { ++answers; });
        Channel favorite = movie(QStringLiteral("Heat"), QStringLiteral("http://portal.test/movie/u/p/9.mkv"), QStringLiteral("949"));
        favorite.id = 5;
        Channel withoutTmdb = movie(QStringLiteral("Home video"), QStringLiteral("http://portal.test/movie/u/p/10.mkv"));
        withoutTmdb.id = 6;
        // Same row id 5 as the film but another type and TMDB id. A look-up remembered by row id
        // alone would let one of the two displace the other.
        Channel seriesOfTheSameId = favorite;
        seriesOfTheSameId.itemType = QStringLiteral("SERIES");
        seriesOfTheSameId.tmdbId = QStringLiteral("1399");
        lookups.followFavorites({favorite, seriesOfTheSameId, withoutTmdb});
        ASSERT_TRUE(QTest::qWaitFor([&] { return overviewOf(lookups.withFavoriteArtwork(maps), 5) == QStringLiteral("Its plot."); }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return lookups.withFavoriteArtwork(maps).seriesArtwork.contains(5); }, 5000))
            << "a series favourite of a film's row id is looked up too, and fills the series map";
        EXPECT_GT(answers, 0);
        const HomeCardContext listed = lookups.withFavoriteArtwork(maps);
        EXPECT_EQ(listed.movieArtwork.value(5).posterPath, own.posterPath) << "the maps' artwork wins, the answer fills its gaps";
        EXPECT_FALSE(listed.movieArtwork.contains(6)) << "a favourite without a TMDB id is not looked up";
        EXPECT_EQ(lookups.withContinueWatchingArtwork(maps).movieArtwork, maps.movieArtwork) << "no continue-watching card has the focus";

        // Id 77 has no entry in the maps, so the whole entry comes from the answer, including the
        // catalogue's poster.
        lookups.followContinueWatching(movie(QStringLiteral("Rich"), QStringLiteral("http://portal.test/movie/u/p/8.mkv")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return overviewOf(lookups.withContinueWatchingArtwork(maps), 77) == QStringLiteral("Its plot."); }, 5000));
        EXPECT_EQ(lookups.withContinueWatchingArtwork(maps).movieArtwork.value(77).posterPath, QStringLiteral("http://img.test/catalogue.jpg"));
        Channel episode = movie(QStringLiteral("Signal - S01E02"), QStringLiteral("http://portal.test/series/u/p/72.mkv"), QStringLiteral("1399"));
        episode.itemType = QStringLiteral("EPISODE");
        episode.seriesId = 12;
        // Following the episode replaces the film. The episode's artwork goes under its series id
        // 12, not under its own channel id 77.
        lookups.followContinueWatching(episode);
        ASSERT_TRUE(QTest::qWaitFor([&] { return lookups.withContinueWatchingArtwork(maps).seriesArtwork.contains(12); }, 5000))
            << "an episode fills its series' entry";
        EXPECT_FALSE(lookups.withContinueWatchingArtwork(maps).movieArtwork.contains(77)) << "only the focused card is filled";

        // The new list replaces the old one, so an empty list drops the earlier answers and the
        // maps come back as they were handed in.
        lookups.followFavorites({});
        EXPECT_EQ(lookups.withFavoriteArtwork(maps).movieArtwork, maps.movieArtwork) << "a favourite removed is no longer filled";
    }
}
