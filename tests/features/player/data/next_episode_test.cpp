// Next-episode and season lists from the local tables and from a fake of the server catalogue, and the
// resolution of catalogue placeholder addresses.
#include "features/player/data/catalog_playback_resolution.h"
#include "features/player/data/next_episode_resolver.h"

#include "core/errors/http_client_error.h"
#include "core/errors/state_error.h"
#include "core/services/diagnostics_service.h"

#include "features/playlist/data/repository_database_fixture.h"

namespace {

// The catalogue as playback sees it: listings, season views and play addresses, scripted by the test.
// Its answers are copies: QCoro moves a co_returned lvalue away.
class FakeCatalog final : public CatalogV2PlaybackServices {
public:
    // Answer of listedSeriesEpisodes. Left empty, it stands for a series with no listing at hand,
    // which sends the resolver on to listSeriesEpisodes.
    std::optional<CatalogV2SeriesEpisodesPage> cached;
    // Answer of listSeriesEpisodes. Left empty, that call throws, so a test that sets only the
    // cached page also notices an unwanted fetch.
    std::optional<CatalogV2SeriesEpisodesPage> fetched;
    QList<CatalogV2SeasonView> views;
    // This and hiddenSeen hold the arguments of the latest seasonViews call, which leaves no entry
    // in calls.
    QString preferredStreamSeen;
    HiddenCategories hiddenSeen;
    Channel resolvedChannel;
    // Rethrown by resolveSyncedEpisode and resolveMovieVersion only; the other resolving methods
    // answer with resolvedChannel even when it is set.
    std::exception_ptr failure;
    // Entries are in call order and carry the id or profile received, such as "movie:bp-1", so a
    // test can check both the route taken and its argument.
    QStringList calls;

    std::optional<CatalogV2SeriesEpisodesPage> listedSeriesEpisodes(const QString &, const HiddenCategories &,
                                                                    const QString &) override
    {
        calls << QStringLiteral("listed");
        return cached;
    }
    QCoro::Task<CatalogV2SeriesEpisodesPage> listSeriesEpisodes(QString, HiddenCategories, QString) override
    {
        calls << QStringLiteral("list");
        // Thrown inside a coroutine, the error is kept in the task and reaches the caller when it
        // awaits the result.
        if (!fetched)
            throw std::runtime_error("catalog unreachable");
        co_return CatalogV2SeriesEpisodesPage(*fetched);
    }
    QCoro::Task<QList<CatalogV2SeasonView>> seasonViews(CatalogV2SeriesEpisodesPage, CatalogV2SeriesView,
                                                        HiddenCategories hidden, QString preferredStreamId) override
    {
        hiddenSeen = hidden;
        preferredStreamSeen = preferredStreamId;
        co_return QList<CatalogV2SeasonView>(views);
    }
    QCoro::Task<Channel> resolveEpisode(CatalogV2EpisodeView episode, HiddenCategories, CatalogV2SeriesView) override
    {
        calls << QStringLiteral("resolve:") + episode.catalogEpisodeId.value_or(QString());
        co_return Channel(resolvedChannel);
    }
    QCoro::Task<Channel> resolveSyncedEpisode(QString id, HiddenCategories, CatalogV2SeriesView series) override
    {
        calls << QStringLiteral("synced:%1:%2").arg(id).arg(series.id);
        if (failure)
            std::rethrow_exception(failure);
        co_return Channel(resolvedChannel);
    }
    QCoro::Task<Channel> resolveResume(EpisodesData episode, HiddenCategories, CatalogV2SeriesView) override
    {
        calls << QStringLiteral("resume:%1").arg(episode.id);
        co_return Channel(resolvedChannel);
    }
    QCoro::Task<Channel> resolveMovieVersion(Channel channel, QString profile) override
    {
        calls << QStringLiteral("movie:") + profile;
        if (failure)
            std::rethrow_exception(failure);
        // With no scripted path the caller's own channel comes back, so a test that leaves
        // resolvedChannel at its default gets its input returned.
        co_return Channel(resolvedChannel.localPlaybackPath().isNull() ? channel : resolvedChannel);
    }
    std::optional<CatalogV2PlayAddress> playAddress(const QString &) override { return std::nullopt; }
};

// Builds the channel that is playing now. Its logo and group differ from everything the row
// helpers store, so a test can see which values were carried over from this channel and which came
// from the tables.
Channel playingEpisode(qint64 episodeId)
{
    Channel channel;
    channel.id = episodeId;
    channel.episodeId = episodeId;
    channel.itemType = QStringLiteral("EPISODE");
    channel.logo = QStringLiteral("http://img/playing.jpg");
    channel.group = QStringLiteral("Drama");
    return channel;
}

// Only the first playback field is set, the one that localPlaybackPath reads back; this is the
// form in which the fake hands out a resolved address.
Channel playingFrom(const QString &path)
{
    Channel channel;
    return channel.withPlayback(ChannelPlayback{path, {}, {}, {}, {}, {}});
}

CatalogV2EpisodeView listed(qint64 id, int season, int episode, const QString &catalogId, const QString &title = {})
{
    return CatalogV2EpisodeView{.id = id,
                                .seasonNumber = season,
                                .episodeNumber = episode,
                                .title = title,
                                .catalogEpisodeId = catalogId,
                                .stillImageUrl = QStringLiteral(" http://img/%1.jpg ").arg(id),
                                .runningTimeSeconds = 2400};
}

class NextEpisodeTest : public RepositoryDatabaseTest {
protected:
    // The playlist is added before a test body runs, so addSeries can rely on a valid playlistId.
    NextEpisodeTest() { playlistId = addPlaylist(); }

    // The catalogue item decides the kind of series. Left empty, all three catalogue columns are
    // NULL and the series is a local one; otherwise the profile and stream columns are filled
    // along with it, never one without the others.
    qint64 addSeries(const QString &name, const QString &catalogItem = {})
    {
        execute(QStringLiteral("INSERT INTO series (profile_id, playlist_id, name, poster_path, catalog_v2_item_id, "
                               "catalog_v2_profile_id, catalog_v2_stream_id) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {profileId, playlistId, name, QStringLiteral("http://img/poster.jpg"),
                 catalogItem.isEmpty() ? SqlValue() : SqlValue(catalogItem),
                 catalogItem.isEmpty() ? SqlValue() : SqlValue(QStringLiteral("cat-profile")),
                 catalogItem.isEmpty() ? SqlValue() : SqlValue(QStringLiteral("stream-main"))});
        // The highest id is that of the row just inserted as long as ids grow with each insert.
        // Adding rows with hand-picked ids would break this, here and in the two helpers below.
        return count(QStringLiteral("SELECT MAX(id) FROM series"));
    }
    qint64 addSeason(qint64 seriesId, int number)
    {
        execute(QStringLiteral("INSERT INTO seasons (profile_id, series_id, name, season_number) VALUES (?, ?, ?, ?)"),
                {profileId, seriesId, QStringLiteral("Season %1").arg(number), number});
        return count(QStringLiteral("SELECT MAX(id) FROM seasons"));
    }
    // Adds an episode of 2400 seconds. The stream address has three cases: left out, it is
    // generated; given, it is stored as it is; given as QString(), the row has no address to play.
    qint64 addEpisode(qint64 seriesId, qint64 seasonId, int number, const QString &streamUrl = QStringLiteral("auto"),
                      const QString &catalogId = {}, const QString &providerId = {})
    {
        const QString url = streamUrl == QLatin1String("auto")
                                ? QStringLiteral("http://p/series/%1/%2.mp4").arg(seasonId).arg(number)
                                : streamUrl;
        execute(
            QStringLiteral("INSERT INTO episodes (profile_id, series_id, season_id, episode_number, name, stream_url, "
                           "duration, cover, catalog_v2_episode_id, catalog_v2_provider_episode_id) "
                           "VALUES (?, ?, ?, ?, ?, ?, 2400, ?, ?, ?)"),
            {profileId, seriesId, seasonId, number, QStringLiteral("Episode %1").arg(number), url,
             number == 1 ? SqlValue() : SqlValue(QStringLiteral("http://img/e%1.jpg").arg(number)),
             catalogId.isEmpty() ? SqlValue() : SqlValue(catalogId),
             providerId.isEmpty() ? SqlValue() : SqlValue(providerId)});
        return count(QStringLiteral("SELECT MAX(id) FROM episodes"));
    }
    // Without a catalogue the resolver has only the local tables. The lambda holds this fixture,
    // and a resolver made inside a waitFor argument lives until that whole expression ends, long
    // enough for the task to finish.
    NextEpisodeResolver resolver(CatalogV2PlaybackServices *catalog = nullptr)
    {
        // Returning a copy leaves the member intact for the later comparison with hiddenSeen.
        return NextEpisodeResolver(*db, catalog,
                                   [this]() -> QCoro::Task<HiddenCategories> { co_return HiddenCategories(hidden); });
    }

    qint64 playlistId = 0;
    // Not empty, so a resolver that dropped the hidden categories on the way to the catalogue
    // would be noticed.
    HiddenCategories hidden{QStringLiteral("Adult")};
};

} // namespace

TEST(NextEpisodeInfo, CodesHaveAtLeastTwoDigits)
{
    EXPECT_EQ(episodeCode(1, 2), QStringLiteral("S01E02"));
    EXPECT_EQ(episodeCode(12, 3), QStringLiteral("S12E03"));
    // Two digits are a minimum and not a fixed width: episode 123 keeps all three.
    EXPECT_EQ(episodeCode(10, 123), QStringLiteral("S10E123"));
    // The first number is the episode id, which the text leaves out; the season and episode
    // numbers follow it.
    EXPECT_EQ((NextEpisodeInfo{1, 1, 2, QStringLiteral("Pilot"), std::nullopt}).toString(),
              QStringLiteral("NextEpisodeInfo(S01E02 - Pilot)"));
}

TEST_F(NextEpisodeTest, LocalSeriesGoOnAcrossSeasonsAndSkipMissingOnes)
{
    const qint64 series = addSeries(QStringLiteral("Dark"));
    const qint64 first = addSeason(series, 1);
    // There is no season 2, so looking only for the current season number plus one would find
    // nothing after S01E10.
    const qint64 third = addSeason(series, 3);
    addEpisode(series, first, 9);
    // Numbers 9 and 10 also tell numeric order from text order, in which 10 would sort before 9.
    const qint64 last = addEpisode(series, first, 10);
    const qint64 opener = addEpisode(series, third, 1);
    addEpisode(series, third, 2);

    const std::optional<NextEpisode> next = ::waitFor(resolver().resolve(playingEpisode(last), profileId));
    ASSERT_TRUE(next);
    // The opener is an episode 1 and has no cover, so the image falls back to the logo of the
    // playing channel.
    EXPECT_EQ(next->info,
              (NextEpisodeInfo{opener, 3, 1, QStringLiteral("Episode 1"), QStringLiteral("http://img/playing.jpg")}));
    EXPECT_EQ(next->channel.name, QStringLiteral("Dark - S03E01"));
    // The next episode gets a fixed group, not the "Drama" of the playing channel; the season list
    // further down does keep "Drama".
    EXPECT_EQ(next->channel.group, QStringLiteral("Series"));
    EXPECT_EQ(next->channel.playlistId, playlistId);
    EXPECT_EQ(next->channel.episodeId, opener);
    EXPECT_EQ(next->channel.seriesId, series);
    EXPECT_EQ(next->channel.duration, 2400);
    // A local episode already has its address, so asking for the playback channel returns the same
    // channel unchanged.
    EXPECT_EQ(::waitFor(next->playbackChannel()), next->channel);

    // The list stays within the season of the playing episode and includes that episode: two of
    // the four rows.
    const QList<SeasonEpisode> season = ::waitFor(resolver().seasonEpisodes(playingEpisode(last), profileId));
    ASSERT_EQ(season.size(), 2);
    EXPECT_EQ(season[0].channel.name, QStringLiteral("S01E09 - Episode 9"));
    // The two pictures have different sources: the channel's logo is the poster of the series,
    // while imageUrl is the episode's own cover.
    EXPECT_EQ(season[0].channel.logo, QStringLiteral("http://img/poster.jpg"));
    EXPECT_EQ(season[0].imageUrl, QStringLiteral("http://img/e9.jpg"));
    EXPECT_EQ(season[0].channel.group, QStringLiteral("Drama"));
    EXPECT_EQ(season[1].episodeNumber, 10);
}

TEST_F(NextEpisodeTest, NoNextEpisodeWhenTheFollowingOneHasNoAddress)
{
    const qint64 series = addSeries(QStringLiteral("Dark"));
    const qint64 season = addSeason(series, 1);
    const qint64 playing = addEpisode(series, season, 1);
    // QString() overrides the generated address, leaving episode 2 in the table with nothing to
    // play.
    addEpisode(series, season, 2, QString());
    addEpisode(series, season, 3);
    // Episode 3 is playable but must not be offered: the resolver looks at the one that follows
    // directly and does not jump over it.
    EXPECT_EQ(::waitFor(resolver().resolve(playingEpisode(playing), profileId)), std::nullopt);
    // The season list treats the same gap differently and simply goes on, giving two entries for
    // three rows.
    EXPECT_EQ(::waitFor(resolver().seasonEpisodes(playingEpisode(playing), profileId)).size(), 2);

    Channel movie = playingEpisode(playing);
    movie.itemType = QStringLiteral("MOVIE");
    Channel withoutId = playingEpisode(playing);
    withoutId.episodeId.reset();
    // Each case breaks one precondition: the item is not an episode, it has no episode id, or the
    // profile id is 0. Both methods must answer with nothing, although the rows for the episode
    // exist.
    for (const auto &[channel, profile] : {std::pair{movie, profileId}, std::pair{withoutId, profileId},
                                           std::pair{playingEpisode(playing), qint64(0)}}) {
        EXPECT_EQ(::waitFor(resolver().resolve(channel, profile)), std::nullopt);
        EXPECT_TRUE(::waitFor(resolver().seasonEpisodes(channel, profile)).isEmpty());
    }
}

TEST_F(NextEpisodeTest, AnEpisodeWithoutItsSeriesRowIsNamedByItsCode)
{
    const qint64 series = addSeries(QStringLiteral("Gone"));
    const qint64 season = addSeason(series, 1);
    const qint64 playing = addEpisode(series, season, 2);
    addEpisode(series, season, 3);
    // A row that the foreign keys would never leave behind, made with them off.
    ::waitFor(db->execute(QStringLiteral("PRAGMA foreign_keys = OFF")));
    ::waitFor(db->execute(QStringLiteral("DELETE FROM series")));
    ::waitFor(db->execute(QStringLiteral("PRAGMA foreign_keys = ON")));
    Channel channel = playingEpisode(playing);
    // Unlike the playlist of the fixture, 42 can only come from the playing channel, which has to
    // supply the playlist once the series row is gone.
    channel.playlistId = 42;
    const std::optional<NextEpisode> next = ::waitFor(resolver().resolve(channel, profileId));
    ASSERT_TRUE(next);
    // With no series name to put in front, the title of the episode follows the code, where other
    // local episodes read like "Dark - S03E01".
    EXPECT_EQ(next->channel.name, QStringLiteral("S01E03 - Episode 3"));
    EXPECT_EQ(next->channel.playlistId, 42);
    EXPECT_EQ(next->channel.logo, QStringLiteral("http://img/e3.jpg"));
}

TEST_F(NextEpisodeTest, CatalogueSeriesAnswerFromTheListingAndResolveOnPlay)
{
    const qint64 series = addSeries(QStringLiteral("Catalogued"), QStringLiteral("series:9"));
    const qint64 season = addSeason(series, 1);
    // The row carries two catalogue ids: e3 names the episode and pe-3 names the provider's
    // version of it. The second one ties the playing row to a stream in the listing.
    const qint64 playing = addEpisode(series, season, 3, QStringLiteral("catalog-v2://episode/e3"),
                                      QStringLiteral("e3"), QStringLiteral("pe-3"));
    FakeCatalog catalog;
    CatalogV2SeriesEpisodesPage page;
    CatalogV2Episode third;
    third.seasonNumber = 1;
    third.episodeNumber = 3;
    CatalogV2EpisodeStreamSummary version;
    // Matches the provider id of the playing row, so the parent stream of this version, stream-b,
    // is the one being watched.
    version.providerEpisodeId = QStringLiteral("pe-3");
    version.parentStreamId = QStringLiteral("stream-b");
    third.streams = {version};
    page.seasons = {CatalogV2SeasonEpisodes{1, {third}}};
    // Only the cached page is set. The fetch would throw, so an answer shows that the listing at
    // hand was enough.
    catalog.cached = page;
    // Season 1 holds two entries numbered 4 and one whose catalogue id is blank, the cases that
    // the checks on the next episode and on the list depend on.
    catalog.views = {
        CatalogV2SeasonView{1,
                            {listed(101, 1, 2, QStringLiteral("e2")), listed(103, 1, 3, QStringLiteral("e3")),
                             listed(104, 1, 4, QStringLiteral("e4a"), QStringLiteral("First")),
                             listed(105, 1, 4, QStringLiteral("e4b"), QStringLiteral("Second")),
                             listed(106, 1, 5, QStringLiteral("  "))}},
        CatalogV2SeasonView{2, {listed(201, 2, 1, QStringLiteral("s2e1"))}}};
    catalog.resolvedChannel = playingFrom(QStringLiteral("http://cdn/e4a.m3u8"));

    const std::optional<NextEpisode> next = ::waitFor(resolver(&catalog).resolve(playingEpisode(playing), profileId));
    ASSERT_TRUE(next);
    // The stream of the playing version wins over stream-main, which addSeries stored for the
    // series, so the viewer stays on the same version.
    EXPECT_EQ(catalog.preferredStreamSeen, QStringLiteral("stream-b"));
    EXPECT_EQ(catalog.hiddenSeen, hidden);
    // Of the two entries numbered 4, the one listed first is taken.
    EXPECT_EQ(next->info.title, QStringLiteral("First"));
    // The channel carries a placeholder made from the catalogue id; the address on the server is
    // asked for later, by playbackChannel.
    EXPECT_EQ(next->channel.streamUrl, QStringLiteral("catalog-v2://episode/e4a"));
    EXPECT_EQ(next->channel.name, QStringLiteral("Catalogued - S01E04"));
    EXPECT_EQ(next->channel.logo, QStringLiteral("http://img/104.jpg"));
    // The view has the id 104, yet the channel is left without an episode id until it is resolved.
    EXPECT_EQ(next->channel.episodeId, std::nullopt);
    // This call is what makes the catalogue resolve e4a, and its scripted answer replaces the
    // placeholder.
    EXPECT_EQ(::waitFor(next->playbackChannel()).localPlaybackPath(), QStringLiteral("http://cdn/e4a.m3u8"));
    EXPECT_TRUE(catalog.calls.contains(QStringLiteral("resolve:e4a")));

    const QList<SeasonEpisode> list = ::waitFor(resolver(&catalog).seasonEpisodes(playingEpisode(playing), profileId));
    // Five views of season 1 leave four entries, and the view of season 2 adds none.
    ASSERT_EQ(list.size(), 4);
    // The entry for the playing episode is the playing channel itself and needs no loader, since
    // it is already resolved. The others hold a placeholder and a loader that resolves it when
    // chosen.
    EXPECT_EQ(list[1].channel, playingEpisode(playing));
    EXPECT_FALSE(list[1].loader);
    EXPECT_EQ(list[0].channel.streamUrl, QStringLiteral("catalog-v2://episode/e2"));
    EXPECT_TRUE(list[0].loader);
    EXPECT_EQ(list[0].imageUrl, QStringLiteral("http://img/101.jpg"));
}

TEST_F(NextEpisodeTest, AnUnlistedCatalogueSeriesHasNoNextEpisode)
{
    const qint64 series = addSeries(QStringLiteral("Catalogued"), QStringLiteral("series:9"));
    const qint64 season = addSeason(series, 1);
    const qint64 playing =
        addEpisode(series, season, 1, QStringLiteral("catalog-v2://episode/e1"), QStringLiteral("e1"));
    // This row has an ordinary address and would be the next episode of a local series. It must
    // not be used for a catalogue series.
    addEpisode(series, season, 2);
    // Neither page is set, so the cached lookup finds nothing and the fetch throws.
    FakeCatalog catalog;
    QStringList warnings;
    const int listener = diagnostics().addListener([&](const LogEntry &entry) { warnings << entry.message; });
    // The error of the fetch must not reach the caller: it becomes an empty answer and one warning
    // in the diagnostics.
    EXPECT_EQ(::waitFor(resolver(&catalog).resolve(playingEpisode(playing), profileId)), std::nullopt);
    // The listener writes to a local list by reference, so it has to be removed before that list
    // goes out of scope.
    diagnostics().removeListener(listener);
    EXPECT_EQ(warnings.filter(QStringLiteral("Next episode: the catalog did not list the series")).size(), 1);
    // The listing at hand is asked for first, and the fetch comes only after it had nothing.
    EXPECT_EQ(catalog.calls, (QStringList{QStringLiteral("listed"), QStringLiteral("list")}));
    // Without the catalogue there is no local fall-back for a catalogue series.
    EXPECT_EQ(::waitFor(resolver().resolve(playingEpisode(playing), profileId)), std::nullopt);
}

TEST_F(NextEpisodeTest, CatalogueAddressesAreResolvedUnlessTheItemWasDownloaded)
{
    Channel episode;
    episode.itemType = QStringLiteral("EPISODE");
    episode.streamUrl = QStringLiteral("catalog-v2://episode/e7");
    EXPECT_TRUE(needsCatalogV2EpisodeResolution(episode));
    // A path of blanks counts as no download, so the episode still needs resolving; a real path,
    // as in the next check, ends the need.
    EXPECT_TRUE(needsCatalogV2EpisodeResolution(
        episode.withPlayback(ChannelPlayback{QStringLiteral("  "), {}, {}, {}, {}, {}})));
    EXPECT_FALSE(needsCatalogV2EpisodeResolution(
        episode.withPlayback(ChannelPlayback{QStringLiteral("/d/e7.mp4"), {}, {}, {}, {}, {}})));
    // Only the item type changes here, which shows that an episode placeholder alone is not
    // enough.
    Channel movieWithEpisodeAddress = episode;
    movieWithEpisodeAddress.itemType = QStringLiteral("MOVIE");
    EXPECT_FALSE(needsCatalogV2EpisodeResolution(movieWithEpisodeAddress));
    Channel version;
    version.itemType = QStringLiteral("CHANNEL");
    version.streamUrl = QStringLiteral("catalog-v2://stream/s1");
    EXPECT_TRUE(needsCatalogV2StreamResolution(version));
    // The prefix with no id behind it names no stream, so there is nothing to resolve.
    version.streamUrl = QStringLiteral("catalog-v2://stream/");
    EXPECT_FALSE(needsCatalogV2StreamResolution(version));
    // The short form is accepted as well as the full placeholder address.
    version.streamUrl = QStringLiteral("stream:s1");
    EXPECT_TRUE(needsCatalogV2StreamResolution(version));
}

TEST_F(NextEpisodeTest, EpisodeResolutionUsesTheMirroredRowOrTheSyncedId)
{
    const qint64 series = addSeries(QStringLiteral("Catalogued"), QStringLiteral("series:9"));
    const qint64 season = addSeason(series, 1);
    const qint64 mirrored =
        addEpisode(series, season, 1, QStringLiteral("catalog-v2://episode/e1"), QStringLiteral("e1"));
    FakeCatalog catalog;
    Channel resolved = playingFrom(QStringLiteral(" http://cdn/e1.m3u8 "));
    resolved.episodeId = mirrored;
    resolved.seriesId = series;
    catalog.resolvedChannel = resolved;

    Channel fromRow = playingEpisode(mirrored);
    fromRow.streamUrl = QStringLiteral("catalog-v2://episode/e1");
    EXPECT_EQ(::waitFor(resolveCatalogV2EpisodePlayback(fromRow, catalog, *db, hidden, profileId)),
              (CatalogEpisodePlayback{mirrored, QStringLiteral("http://cdn/e1.m3u8"), series}));
    // The row was found by its id, so the catalogue is asked to resume that row and not to look up
    // a synced id.
    EXPECT_EQ(catalog.calls.constLast(), QStringLiteral("resume:%1").arg(mirrored));

    // No row has the id 999, so the episode can be found only through e9, taken from the address,
    // together with the series id on the channel.
    Channel synced = playingEpisode(999);
    synced.streamUrl = QStringLiteral("catalog-v2://episode/e9");
    synced.seriesId = series;
    ::waitFor(resolveCatalogV2EpisodePlayback(synced, catalog, *db, hidden, profileId));
    EXPECT_EQ(catalog.calls.constLast(), QStringLiteral("synced:e9:%1").arg(series));

    const AppLocalizationsEn english;
    // Without a row and without a series neither route is open, which has an exception type of its
    // own.
    Channel orphan = synced;
    orphan.seriesId.reset();
    // A try block is used in place of EXPECT_THROW because std::current_exception returns the
    // error only while a handler is running.
    try {
        ::waitFor(resolveCatalogV2EpisodePlayback(orphan, catalog, *db, hidden, profileId));
        FAIL() << "an unlisted episode resolved";
    } catch (const CatalogEpisodeNotListedException &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Catalog V2 episode unavailable on this device"));
        // The viewer sees the localized wording, not the message of the exception, which is fixed
        // English text.
        EXPECT_EQ(catalogV2ResolveFailureMessage(english, std::current_exception()),
                  QStringLiteral("This episode is no longer offered by your source"));
    }
    // The catalogue answers but its path is blank. That must raise an error and not pass an empty
    // address on to the player.
    catalog.resolvedChannel = playingFrom(QStringLiteral("   "));
    EXPECT_THROW(::waitFor(resolveCatalogV2EpisodePlayback(fromRow, catalog, *db, hidden, profileId)), StateError);
}

TEST_F(NextEpisodeTest, StreamResolutionNeedsABackendProfileAndWordsItsFailures)
{
    FakeCatalog catalog;
    Channel version;
    version.itemType = QStringLiteral("MOVIE");
    version.streamUrl = QStringLiteral("catalog-v2://stream/s1");
    catalog.resolvedChannel = playingFrom(QStringLiteral("http://cdn/s1.mp4"));
    // The profile is trimmed before use: " bp-1 " reaches the catalogue as bp-1, as the recorded
    // call shows.
    EXPECT_EQ(::waitFor(resolveCatalogV2StreamPlaybackPath(QStringLiteral(" bp-1 "), version, catalog)),
              QStringLiteral("http://cdn/s1.mp4"));
    EXPECT_EQ(catalog.calls.constLast(), QStringLiteral("movie:bp-1"));

    const AppLocalizationsEn english;
    const AppLocalizationsFr french;
    try {
        ::waitFor(resolveCatalogV2StreamPlaybackPath(std::nullopt, version, catalog));
        FAIL() << "resolved without a backend profile";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Catalog V2 stream playback needs a backend profile"));
        // A StateError has no wording of its own and gets the general one, unlike the unlisted
        // episode in the test before.
        EXPECT_EQ(catalogV2ResolveFailureMessage(english, std::current_exception()),
                  QStringLiteral("Unable to play this content. Retry?"));
    }
    // The fake rethrows this from resolveMovieVersion, so the error takes the same way through the
    // awaited task as a failed request would.
    catalog.failure = std::make_exception_ptr(
        HttpClientError(HttpClientErrorType::connectionError, QUrl(QStringLiteral("http://backend/play-url"))));
    try {
        ::waitFor(resolveCatalogV2StreamPlaybackPath(QStringLiteral("bp-1"), version, catalog));
        FAIL() << "a failed connection resolved";
    } catch (...) {
        // A failed connection has its own wording, and the French text shows that it comes from
        // the localization passed in.
        EXPECT_EQ(catalogV2ResolveFailureMessage(french, std::current_exception()), QStringLiteral("Erreur réseau"));
    }
    // The server did answer here, with status 500, so this is not worded as a network error. The
    // stored exception is passed directly, with no need to throw it first.
    catalog.failure = std::make_exception_ptr(
        HttpClientError(HttpClientErrorType::badResponse, QUrl(QStringLiteral("http://backend/play-url")), 500));
    EXPECT_EQ(catalogV2ResolveFailureMessage(english, catalog.failure),
              QStringLiteral("Unable to play this content. Retry?"));
    Channel plain = version;
    plain.streamUrl = QStringLiteral("http://p/movie/1.mp4");
    // An ordinary address needs no resolution and gives no value. The failure is still set in the
    // fake, so asking the catalogue to resolve it would have thrown.
    EXPECT_EQ(::waitFor(resolveCatalogV2StreamPlaybackPath(QStringLiteral("bp-1"), plain, catalog)), std::nullopt);
}
