/*
 * Builds a history id by trying the identities of a row in a fixed order and prefixing the first
 * that is not blank. Values are trimmed before the test, so a field of spaces counts as missing.
 */
#include "core/utils/history_stable_id.h"

#include "core/utils/credential_free_address.h"

namespace HistoryStableId {

namespace {

QString firstForm(std::initializer_list<std::pair<const char *, QString>> forms)
{
    for (const auto &[prefix, value] : forms) {
        const QString trimmed = value.trimmed();
        if (!trimmed.isEmpty())
            return QLatin1String(prefix) + trimmed;
    }
    return {};
}

} // namespace

QString ofAddress(const QString &streamUrl)
{
    // Tested before the prefix goes on: a blank address returns empty instead of a bare "url:",
    // which lets the callers fall through to their next form.
    const QString address = streamUrl.trimmed();
    return address.isEmpty() ? QString() : QStringLiteral("url:") + CredentialFreeAddress::of(address);
}

QString ofMovie(const MovieFields &movie)
{
    if (const QString tmdb = movie.tmdbId.value_or(QString()).trimmed(); !tmdb.isEmpty())
        return QStringLiteral("tmdb:") + tmdb;
    if (const QString address = ofAddress(movie.streamUrl); !address.isEmpty())
        return address;
    return firstForm({{"src:", movie.sourceItemId}, {"name:", movie.name}});
}

QString ofChannel(const ChannelFields &channel)
{
    if (const QString guide = channel.guideId.trimmed(); !guide.isEmpty())
        return QStringLiteral("tvg:") + guide;
    if (const QString address = ofAddress(channel.streamUrl); !address.isEmpty())
        return address;
    return firstForm({{"src:", channel.sourceItemId}, {"name:", channel.name}});
}

QString ofSeries(const SeriesFields &series)
{
    return firstForm({{"tmdb:", series.tmdbId.value_or(QString())}, {"src:", series.xtreamId}, {"name:", series.name}});
}

QString ofEpisode(const EpisodeFields &episode)
{
    const QString series = episode.seriesTmdbId.value_or(QString()).trimmed();
    // All three parts are needed, since the series id alone would be shared by its episodes.
    // Series 12, season 1, episode 2 give "tmdb:12:S1E2", without padding; season 0 counts as
    // present, because the optional is tested and not its value.
    if (!series.isEmpty() && episode.seasonNumber && episode.episodeNumber)
        return QStringLiteral("tmdb:%1:S%2E%3").arg(series).arg(*episode.seasonNumber).arg(*episode.episodeNumber);
    return ofAddress(episode.streamUrl);
}

} // namespace HistoryStableId
