/*
 * Turns a download into a Channel record and opens the player on it. The play method first makes
 * sure that the services and the file are there and that the title may be acted on; only then does
 * buildChannel search the catalogue by the download's address. A matching row adds just a duration
 * and the episode and series ids, so a download whose row is gone still gets a playable record.
 * The view that asked is checked again after each wait.
 */
#include "features/downloads/data/offline_playback_launcher.h"

#include "core/database/tables/episodes_table.h"
#include "core/database/tables/movies_table.h"
#include "core/di/service_locator.h"
#include "core/providers/provider_container.h"
#include "features/downloads/data/download_manager.h"
#include "features/media_tab/sensitive_titles.h"
#include "features/player/presentation/route/player_route.h"
#include "features/playlist/data/queries/catalog_address_lookup.h"

namespace {

constexpr auto kTmdbPrefix = "tmdb:";

// The defaults double as the answer when no row matches: duration 0 and no ids.
struct CatalogueMatch {
    qint64 duration = 0;
    std::optional<qint64> episodeId;
    std::optional<qint64> seriesId;
};

} // namespace

QCoro::Task<Channel> OfflinePlaybackLauncher::buildChannel(AppDatabase &database, DownloadItem item, qint64 profileId)
{
    const bool movie = item.itemType == QLatin1String(DownloadItem::kMovie);
    const QString identity = item.identity();
    // An identity of "tmdb:603" gives "603". Going through identity() means a copy set aside as
    // "replaced:42:tmdb:603" gives "603" too.
    const QString tmdbId = movie && identity.startsWith(QLatin1String(kTmdbPrefix)) ? identity.mid(qsizetype(qstrlen(kTmdbPrefix)))
                                                                                  : QString();
    const QString remoteUrl = item.remoteUrl;
    // Captures copies, so the job handed to the database holds no reference into this coroutine.
    auto job = [=](DbSession &s) -> CatalogueMatch {
        if (movie) {
            std::optional<Movie> row = CatalogAddressLookup::rowByAddress<MoviesTable>(s, profileId, remoteUrl);
            // Second try for a film stored under a catalogue stream address that no row carries
            // now: a catalogue film of the same profile with the same TMDB id will do, because
            // only its duration is used.
            if (!row && !tmdbId.isEmpty() && remoteUrl.startsWith(QLatin1String("catalog-v2://stream/")))
                row = s.selectOne<MoviesTable>(
                    QStringLiteral("WHERE profile_id = ? AND tmdb_id = ? AND catalog_v2_item_id IS NOT NULL LIMIT 1"),
                    {profileId, tmdbId});
            return CatalogueMatch{.duration = row ? row->duration : 0};
        }
        const std::optional<EpisodesData> row = CatalogAddressLookup::rowByAddress<EpisodesTable>(s, profileId, remoteUrl);
        if (!row)
            return CatalogueMatch{};
        return CatalogueMatch{.duration = row->duration, .episodeId = row->id, .seriesId = row->seriesId};
    };
    const CatalogueMatch match = co_await database.read(std::move(job));

    Channel channel;
    // The negated id ties the record to its download: row 42 becomes channel -42, and
    // OfflinePlaybackLookup::listedDownload negates it back. That method also compares streamUrl
    // and itemType with the row, so both must keep agreeing with it.
    channel.id = -item.id;
    channel.playlistId = 0;
    channel.name = item.title;
    channel.streamUrl = item.remoteUrl;
    channel.group = movie ? Channel::kUncategorized() : item.seriesTitle.value_or(Channel::kUncategorized());
    channel.logo = item.posterPath.value_or(QString());
    channel.tmdbId = tmdbId;
    // A negative duration becomes 0, the same value as when no row was found.
    channel.duration = match.duration >= 1 ? match.duration : 0;
    channel.itemType = movie ? QString::fromLatin1(DownloadItem::kMovie) : QString::fromLatin1(DownloadItem::kEpisode);
    channel.episodeId = match.episodeId;
    channel.seriesId = match.seriesId;
    co_return channel;
}

QCoro::Task<OfflinePlaybackLauncher::Outcome> OfflinePlaybackLauncher::play(QPointer<QObject> view, DownloadItem item,
                                                                             qint64 profileId)
{
    AppDatabase *database = serviceLocator().tryGet<AppDatabase>();
    const DownloadManager *manager = serviceLocator().tryGet<DownloadManager>();
    if (!database || !manager)
        co_return Outcome::notOpened;
    // A file removed behind the player's back: the player would stream the address in its place.
    if (!manager->existingFilePath(item))
        co_return Outcome::fileMissing;
    // Judged by what it was queued with too: no row of the sources may stand for it any more.
    if (!co_await mayActOnTitle(providerContainer(), item.channelTitle()) || !view)
        co_return Outcome::notOpened;
    PlayerRouteInputs inputs;
    inputs.channel = co_await buildChannel(*database, std::move(item), profileId);
    // Building the record waited on the database, so the view may have been destroyed since the
    // check above; the QPointer is null then.
    if (!view)
        co_return Outcome::notOpened;
    PlayerNavigator::instance().open(inputs);
    co_return Outcome::opened;
}
