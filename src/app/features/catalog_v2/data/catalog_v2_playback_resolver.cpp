/*
 * Asks the backend for a play address and puts it into a copy of the channel. Movies, versions and
 * episodes differ only in the ids they send; all answers pass through one step that checks the
 * address, remembers its headers and expiry, and builds the new channel. That memory later decides
 * whether a channel's path can still be played.
 */
#include "features/catalog_v2/data/catalog_v2_playback_resolver.h"

#include "core/utils/text_spaces.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"

QCoro::Task<CatalogV2PlayUrl> CatalogV2RepositoryPlaybackApi::resolvePlayUrl(QString itemIdOrUrl, QString profileId,
                                                                            QString providerEpisodeId, QString streamId)
{
    co_return co_await m_repository.resolvePlayUrl(itemIdOrUrl, profileId, providerEpisodeId, streamId);
}

std::optional<CatalogV2PlayAddress> CatalogV2PlaybackResolver::resolvedAddress(const QString &playUrl)
{
    return m_addresses.get(TextSpaces::trimmed(playUrl));
}

bool CatalogV2PlaybackResolver::hasUsablePlaybackPath(const Channel &channel)
{
    const QString path = TextSpaces::trimmed(channel.localPlaybackPath());
    if (path.isEmpty())
        return false;
    const std::optional<CatalogV2PlayAddress> address = m_addresses.get(path);
    // A path that is not remembered here, such as a downloaded file, has no known expiry and
    // counts as usable.
    return !address || !address->hasExpiredAt(m_clock.now());
}

CatalogV2ResolvedPlayback CatalogV2PlaybackResolver::resolved(const Channel &channel, const CatalogV2PlayUrl &answer)
{
    const QString url = TextSpaces::trimmed(answer.playUrl);
    // Checked before anything is stored, so a blank answer leaves no remembered address.
    if (url.isEmpty())
        throw CatalogPlaybackResolveException(QStringLiteral("Catalog V2 returned empty play-url"));
    CatalogV2PlayAddress address;
    for (auto it = answer.headers.begin(); it != answer.headers.end(); ++it)
        address.headers.append({it.key(), it.value()});
    address.expiresAt = answer.expiresAt;
    // Stored under the trimmed address, the same form that both lookups trim their argument to.
    m_addresses.set(url, address);
    // The new playback starts out empty, so the replay fields are carried over from the channel;
    // otherwise it would lack its programme times and live address.
    ChannelPlayback playback;
    playback.localPlaybackPath = url;
    playback.replayProgramStart = channel.replayProgramStart();
    playback.replayProgramEnd = channel.replayProgramEnd();
    playback.replayTimeZone = channel.replayTimeZone();
    playback.replayLiveUrl = channel.replayLiveUrl();
    playback.replayStreamId = channel.replayStreamId();
    return CatalogV2ResolvedPlayback{channel.withPlayback(playback), address};
}

QCoro::Task<CatalogV2ResolvedPlayback> CatalogV2PlaybackResolver::resolveMovie(Channel channel, QString itemId, QString profileId)
{
    const CatalogV2PlayUrl answer = co_await m_api.resolvePlayUrl(itemId, profileId, QString(), QString());
    co_return resolved(channel, answer);
}

QCoro::Task<Channel> CatalogV2PlaybackResolver::resolveMovieVersion(Channel channel, QString profileId)
{
    const std::optional<QString> streamId = CatalogV2Ids::catalogV2StreamIdFromUrl(channel.streamUrl);
    // An expired remembered address falls through to a new request, provided the channel's address
    // names a catalogue stream.
    if (hasUsablePlaybackPath(channel) || !streamId)
        co_return channel;
    // A version is asked for by its catalogue address together with the stream id taken from it,
    // whereas a movie sends its item id and no stream.
    const CatalogV2PlayUrl answer = co_await m_api.resolvePlayUrl(TextSpaces::trimmed(channel.streamUrl), profileId, QString(), *streamId);
    co_return resolved(channel, answer).channel;
}

QCoro::Task<CatalogV2ResolvedPlayback> CatalogV2PlaybackResolver::resolveEpisode(Channel channel, QString episodeId, QString profileId,
                                                                                 QString providerEpisodeId)
{
    const CatalogV2PlayUrl answer = co_await m_api.resolvePlayUrl(episodeId, profileId, TextSpaces::trimmed(providerEpisodeId), QString());
    co_return resolved(channel, answer);
}
