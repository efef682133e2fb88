/*
 * Finds the version of a series episode to play and turns it into a playable channel. A resumed or
 * synced episode becomes a ResumeTarget, which resolveListed looks for in the held episode page
 * and then in a fresh listing. resolveCandidate picks the version, mirrors series and episode as
 * local rows and passes a channel to playable; if the listing fails, resolveMirroredVersion works
 * from the mirrored row instead. A play address may be requested while the listing runs, and
 * playable uses it when it fits the episode finally chosen.
 */
#include "features/catalog_v2/data/catalog_v2_repository_playback_services.h"

#include "core/errors/error_description.h"
#include "core/services/diagnostics_service.h"
#include "features/catalog_v2/data/catalog_mirror_rows.h"
#include "core/utils/text_spaces.h"
#include "features/catalog_v2/data/catalog_v2_types.h"
#include "features/catalog_v2/domain/catalog_v2_episode_versions.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"
#include "features/catalog_v2/domain/catalog_v2_season_views.h"

using CatalogMirrorRows::trimmedOrNone;

namespace {

// Both listing methods convert through this, so a held page is looked up with the same groups it
// was listed with.
QStringList groupsOf(const HiddenCategories &hidden)
{
    return QStringList(hidden.begin(), hidden.end());
}

// Ids 42, " 42 " and "episode:42" are one episode; "providerEpisode:42" is another.
QString canonicalEpisodeKey(const QString &id)
{
    const QString trimmed = TextSpaces::trimmed(id);
    const std::optional<CatalogV2IdRef> ref = CatalogV2Ids::decodeCatalogV2Id(trimmed);
    return ref ? ref->kind + QLatin1Char(':') + ref->id : QStringLiteral("episode:") + trimmed;
}

// The order of the arguments is the order of preference, as with the series poster before the
// episode's still. The text is returned trimmed, and an empty string stands for none.
QString firstNonEmpty(std::initializer_list<std::optional<QString>> texts)
{
    for (const std::optional<QString> &text : texts)
        if (const std::optional<QString> trimmed = trimmedOrNone(text))
            return *trimmed;
    return QString();
}

// Callers dereference an optional straight after the check that leads here, which holds because
// this does not return.
[[noreturn]] void notListed()
{
    throw CatalogEpisodeNotListedException(QStringLiteral("No visible episode version"));
}

// Both callers ask for the id before they touch the mirror, so an episode without one fails before
// any row is ensured.
QString requiredEpisodeId(const std::optional<QString> &id)
{
    const std::optional<QString> trimmed = trimmedOrNone(id);
    if (!trimmed)
        throw CatalogPlaybackResolveException(QStringLiteral("Catalog V2 episode playback requires a canonical episode id"));
    return *trimmed;
}

// The channel's id and episodeId are both the id of the local row. The catalogue's episode id is
// not part of the channel and travels beside it to the resolver.
Channel episodeChannel(const EpisodesData &row, const SeriesData &series, const QString &name, const QString &logo, qint64 duration)
{
    Channel channel;
    channel.id = row.id;
    channel.playlistId = series.playlistId;
    channel.name = name;
    channel.streamUrl = row.streamUrl;
    channel.group = QStringLiteral("Series");
    channel.logo = logo;
    channel.duration = duration;
    channel.itemType = QStringLiteral("EPISODE");
    channel.episodeId = row.id;
    channel.seriesId = series.id;
    return channel;
}

// The listed episode the target names, bound to its preferred version; none when the page lacks it.
std::optional<CatalogV2EpisodeView> candidateIn(const CatalogV2SeriesEpisodesPage &page, const CatalogV2RepositoryPlaybackServices::ResumeTarget &target,
                                                const HiddenCategories &hidden, const CatalogV2SeriesView &series)
{
    // Seasons and episodes are walked in the order of the views, and the first match wins. Each
    // episode is copied because it may be bound to another stream before it is returned.
    for (const CatalogV2SeasonView &season : catalogV2SeasonViews(page, series, hidden, series.catalogStreamId))
        for (CatalogV2EpisodeView episode : season.episodes) {
            if (!target.matches(episode))
                continue;
            // The stream of the series and the provider episode of the target both guide the
            // choice. If no version is chosen, the episode is returned as listed.
            if (const std::optional<CatalogV2EpisodeStreamSummary> version = CatalogV2EpisodeVersions::preferredEpisodeStream(
                    episode.streams, trimmedOrNone(series.catalogStreamId), trimmedOrNone(target.providerEpisodeId)))
                episode = catalogV2EpisodeWithStream(episode, *version);
            return episode;
        }
    return std::nullopt;
}

// Runs alongside the listing, so it takes its arguments by value; the resolver is borrowed and
// must outlive it. A standard exception ends here as a debug line and no path, since the prefetch
// is a shortcut and playable can still resolve the episode itself.
QCoro::Task<std::optional<QString>> prefetchedPath(CatalogV2PlaybackResolver &resolver, Channel channel, QString episodeId, QString profileId,
                                                   QString providerEpisodeId)
{
    try {
        const CatalogV2ResolvedPlayback resolved = co_await resolver.resolveEpisode(channel, episodeId, profileId, providerEpisodeId);
        co_return resolved.channel.localPlaybackPath();
    } catch (const std::exception &error) {
        diagnostics().debug(QStringLiteral("[CatalogPlayback]"), QStringLiteral("Catalog V2 resume prefetch failed error=") + errorTypeName(error));
    }
    co_return std::nullopt;
}

} // namespace

// Starts resolving the mirrored row's address before the episode list is known. It needs both
// catalogue ids of the row; with no row, or with either id blank, no request is started and the
// caller goes on without one.
std::optional<CatalogV2RepositoryPlaybackServices::PrefetchedPlayUrl>
CatalogV2RepositoryPlaybackServices::prefetchMirroredPlayUrl(CatalogV2PlaybackResolver &resolver, const CatalogV2SeriesView &series,
                                                             const std::optional<EpisodesData> &row)
{
    const std::optional<QString> episodeId = row ? trimmedOrNone(row->catalogV2EpisodeId) : std::nullopt;
    const std::optional<QString> providerEpisodeId = row ? trimmedOrNone(row->catalogV2ProviderEpisodeId) : std::nullopt;
    if (!episodeId || !providerEpisodeId)
        return std::nullopt;
    // This channel just carries the call to the resolver. prefetchedPath keeps nothing of the
    // result but the local path, so the playlist 0 and the group and type set here do not reach
    // the channel the caller gets.
    Channel provisional;
    provisional.id = row->id;
    provisional.playlistId = 0;
    provisional.streamUrl = row->streamUrl;
    provisional.group = Channel::kUncategorized();
    provisional.duration = Channel::kLiveDuration;
    provisional.itemType = QStringLiteral("CHANNEL");
    // Stored trimmed because pathFor compares it with a trimmed profile id.
    const QString profileId = TextSpaces::trimmed(series.catalogProfileId);
    QCoro::Task<std::optional<QString>> request = prefetchedPath(resolver, provisional, *episodeId, profileId, *providerEpisodeId);
    // The ids are kept beside the running task, so that pathFor can tell which episode the path
    // belongs to.
    return PrefetchedPlayUrl{profileId, *episodeId, providerEpisodeId, SharedTask<std::optional<QString>>::start(std::move(request))};
}

QCoro::Task<std::optional<QString>> CatalogV2RepositoryPlaybackServices::PrefetchedPlayUrl::pathFor(QString askedEpisodeId, QString askedProfileId,
                                                                                                   std::optional<QString> askedProviderEpisodeId) const
{
    // The fresh listing may lead to another version than the mirrored row held. If the prefetch
    // was for provider episode 7 and 9 was chosen, the answer is none at once, without waiting for
    // the request.
    if (TextSpaces::trimmed(askedProfileId) != profileId || canonicalEpisodeKey(askedEpisodeId) != canonicalEpisodeKey(episodeId)
        || trimmedOrNone(askedProviderEpisodeId) != providerEpisodeId)
        co_return std::nullopt;
    // Copied into this coroutine's frame, so the wait does not depend on the object the task was
    // read from.
    const SharedTask<std::optional<QString>> pending = path;
    // A blank path counts as none, which sends playable on to the resolver.
    co_return trimmedOrNone(co_await pending);
}

// Equal ids are enough. Otherwise the season and the episode number must both be known and equal,
// so season 2 episode 5 is found again even when its catalogue id has changed. A target that has
// just an id cannot match by number.
bool CatalogV2RepositoryPlaybackServices::ResumeTarget::matches(const CatalogV2EpisodeView &episode) const
{
    if (episodeId && episode.catalogEpisodeId && canonicalEpisodeKey(*episodeId) == canonicalEpisodeKey(*episode.catalogEpisodeId))
        return true;
    return seasonNumber && episode.seasonNumber == *seasonNumber && episodeNumber && episode.episodeNumber == *episodeNumber;
}

std::optional<CatalogV2SeriesEpisodesPage> CatalogV2RepositoryPlaybackServices::listedSeriesEpisodes(const QString &itemId,
                                                                                                   const HiddenCategories &hidden,
                                                                                                   const QString &profileId)
{
    return m_catalog.listedSeriesEpisodes(itemId, groupsOf(hidden), profileId);
}

QCoro::Task<CatalogV2SeriesEpisodesPage> CatalogV2RepositoryPlaybackServices::listSeriesEpisodes(QString itemId, HiddenCategories hidden,
                                                                                               QString profileId)
{
    co_return co_await m_catalog.listSeriesEpisodes(itemId, groupsOf(hidden), profileId);
}

QCoro::Task<QList<CatalogV2SeasonView>> CatalogV2RepositoryPlaybackServices::seasonViews(CatalogV2SeriesEpisodesPage page,
                                                                                        CatalogV2SeriesView series, HiddenCategories hidden,
                                                                                        QString preferredStreamId)
{
    // Nothing is awaited here, so the views are computed before the task is handed back to the
    // caller.
    co_return catalogV2SeasonViews(page, series, hidden, preferredStreamId);
}

QCoro::Task<Channel> CatalogV2RepositoryPlaybackServices::resolveEpisode(CatalogV2EpisodeView episode, HiddenCategories hidden,
                                                                        CatalogV2SeriesView series)
{
    // No address was requested ahead for an episode picked directly, so playable goes to the
    // resolver.
    co_return co_await resolveCandidate(std::move(episode), std::move(hidden), std::move(series), std::nullopt);
}

QCoro::Task<Channel> CatalogV2RepositoryPlaybackServices::resolveCandidate(CatalogV2EpisodeView episode, HiddenCategories hidden,
                                                                          CatalogV2SeriesView series, std::optional<PrefetchedPlayUrl> prefetched)
{
    // An episode that carries no streams keeps the version it is already bound to.
    if (!episode.streams.isEmpty()) {
        // The choice is made from the result of listedEpisodeStreams, which is given the hidden
        // categories, and not from all streams. When nothing can be chosen the episode counts as
        // not listed, and no other stream is tried.
        const QList<CatalogV2EpisodeStreamSummary> listed = CatalogV2EpisodeVersions::listedEpisodeStreams(episode.streams, hidden, series.streams);
        const std::optional<CatalogV2EpisodeStreamSummary> chosen =
            CatalogV2EpisodeVersions::preferredEpisodeStream(listed, trimmedOrNone(series.catalogStreamId), episode.providerEpisodeId);
        if (!chosen)
            notListed();
        // Rebound before the ids are read, so that the mirror, the channel and playable all work
        // with the chosen version.
        episode = catalogV2EpisodeWithStream(episode, *chosen);
    }
    const QString episodeId = requiredEpisodeId(episode.catalogEpisodeId);
    // The series comes first because the episode's row is ensured under the local id of the series
    // row.
    const SeriesData seriesRow = co_await m_mirror.ensureSeriesMirror(series);
    const EpisodesData row = co_await m_mirror.ensureEpisodeMirror(episode, seriesRow.id);
    const Channel channel =
        episodeChannel(row, seriesRow, series.title + QStringLiteral(" - ") + catalogV2EpisodeCode(episode.seasonNumber, episode.episodeNumber),
                       firstNonEmpty({series.poster, episode.stillImageUrl}), episode.runningTimeSeconds.value_or(0));
    co_return co_await playable(channel, episodeId, episode.catalogProfileId, episode.providerEpisodeId, std::move(prefetched));
}

// Just the id is known here. With no mirrored row, no prefetch starts and a failed listing is
// passed on to the caller.
QCoro::Task<Channel> CatalogV2RepositoryPlaybackServices::resolveSyncedEpisode(QString catalogEpisodeId, HiddenCategories hidden,
                                                                              CatalogV2SeriesView series)
{
    ResumeTarget target;
    target.episodeId = catalogEpisodeId;
    co_return co_await resolveListed(target, hidden, series);
}

QCoro::Task<Channel> CatalogV2RepositoryPlaybackServices::resolveResume(EpisodesData episode, HiddenCategories hidden, CatalogV2SeriesView series)
{
    // A missing catalogue episode number is replaced by the row's own. A missing season is not
    // replaced, and the target can then be matched by id alone.
    ResumeTarget target{episode, episode.catalogV2EpisodeId, episode.catalogV2ProviderEpisodeId, episode.catalogV2SeasonNumber,
                        episode.catalogV2EpisodeNumber ? episode.catalogV2EpisodeNumber : std::optional<qint64>(episode.episodeNumber)};
    co_return co_await resolveListed(target, hidden, series);
}

QCoro::Task<Channel> CatalogV2RepositoryPlaybackServices::resolveListed(ResumeTarget target, HiddenCategories hidden, CatalogV2SeriesView series)
{
    // The listing held may be older than the episode (synced from a device that listed it later): then
    // the series is listed again.
    if (const std::optional<CatalogV2SeriesEpisodesPage> held = listedSeriesEpisodes(series.catalogItemId, hidden, series.catalogProfileId))
        if (std::optional<CatalogV2EpisodeView> candidate = candidateIn(*held, target, hidden, series))
            co_return co_await resolveCandidate(std::move(*candidate), hidden, series, std::nullopt);
    // Started before the listing so that the two requests overlap. Its result may go unused, when
    // the list lacks the target or leads to another version.
    std::optional<PrefetchedPlayUrl> prefetched = prefetchMirroredPlayUrl(m_resolver, series, target.row);
    std::optional<CatalogV2SeriesEpisodesPage> page;
    // The failure is carried out of the handler because co_await is not allowed inside a catch
    // block and the fallback has to await.
    std::exception_ptr failure;
    try {
        page = co_await listSeriesEpisodes(series.catalogItemId, hidden, series.catalogProfileId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        diagnostics().debug(QStringLiteral("[CatalogPlayback]"), QStringLiteral("Catalog V2 resume without the episode list seriesItemId=%1 episodeId=%2 error=%3")
                                                                      .arg(series.catalogItemId, target.episodeId.value_or(QStringLiteral("null")),
                                                                           ErrorDescription(failure).typeName));
        // Without a mirrored row there is nothing local to fall back on, so the listing's own
        // error goes to the caller.
        if (!target.row)
            std::rethrow_exception(failure);
        // With no page there are no versions to choose from, so the row's own version is taken.
        co_return co_await resolveMirroredVersion(*target.row, series, std::move(prefetched));
    }
    // The list was read, so a target it lacks is reported as not listed. The mirrored row is not
    // used in that case; it serves when the list could not be read.
    std::optional<CatalogV2EpisodeView> candidate = candidateIn(*page, target, hidden, series);
    if (!candidate)
        notListed();
    co_return co_await resolveCandidate(std::move(*candidate), hidden, series, std::move(prefetched));
}

QCoro::Task<Channel> CatalogV2RepositoryPlaybackServices::resolveMirroredVersion(EpisodesData row, CatalogV2SeriesView series,
                                                                                std::optional<PrefetchedPlayUrl> prefetched)
{
    const QString episodeId = requiredEpisodeId(row.catalogV2EpisodeId);
    const SeriesData seriesRow = co_await m_mirror.ensureSeriesMirror(series);
    // The season decides the form of the name. With season 2, no catalogue episode number and an
    // own number of 5, the code is made from 2 and 5; without a season the row's name is used.
    const QString code = row.catalogV2SeasonNumber
                             ? catalogV2EpisodeCode(*row.catalogV2SeasonNumber, row.catalogV2EpisodeNumber.value_or(row.episodeNumber))
                             : row.name;
    const Channel channel =
        episodeChannel(row, seriesRow, series.title + QStringLiteral(" - ") + code, firstNonEmpty({series.poster, row.cover}), row.duration);
    // The profile and both ids come from the same series and row as the prefetch, so a path it
    // found is accepted by pathFor here.
    co_return co_await playable(channel, episodeId, series.catalogProfileId, row.catalogV2ProviderEpisodeId, std::move(prefetched));
}

QCoro::Task<Channel> CatalogV2RepositoryPlaybackServices::playable(Channel channel, QString episodeId, QString profileId,
                                                                  std::optional<QString> providerEpisodeId,
                                                                  std::optional<PrefetchedPlayUrl> prefetched)
{
    // Waits for the address requested ahead if it fits and is still on its way. A mismatch, a
    // failed prefetch and a blank path all come back as none and fall through to the resolver.
    if (prefetched) {
        const std::optional<QString> path = co_await prefetched->pathFor(episodeId, profileId, providerEpisodeId);
        if (path) {
            // The path is put on the channel built from the mirrored rows, because the prefetch
            // itself ran with a provisional one.
            ChannelPlayback playback;
            playback.localPlaybackPath = *path;
            co_return channel.withPlayback(playback);
        }
    }
    // An absent or blank provider episode id is passed on as an empty string.
    const CatalogV2ResolvedPlayback resolved =
        co_await m_resolver.resolveEpisode(channel, episodeId, TextSpaces::trimmed(profileId), trimmedOrNone(providerEpisodeId).value_or(QString()));
    co_return resolved.channel;
}

QCoro::Task<Channel> CatalogV2RepositoryPlaybackServices::resolveMovieVersion(Channel channel, QString backendProfileId)
{
    co_return co_await m_resolver.resolveMovieVersion(channel, backendProfileId);
}

// A plain call and no coroutine: it hands back what the resolver answers, none included.
std::optional<CatalogV2PlayAddress> CatalogV2RepositoryPlaybackServices::playAddress(const QString &playUrl)
{
    return m_resolver.resolvedAddress(playUrl);
}
