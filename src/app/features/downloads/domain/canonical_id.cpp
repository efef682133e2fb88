/*
 * Builds the text keys that downloads are stored, found and grouped under. Each key is a prefix
 * naming its kind followed by an id, a title or an address. The candidate methods list the keys an
 * item can have, and the single-key methods for movies and episodes take the first of that list,
 * so storing and searching share one order. Series keys are made separately, and
 * normalizeSeriesCanonicalId brings stored ones to the form that groups episodes.
 */
#include "features/downloads/domain/canonical_id.h"

#include "core/utils/credential_free_address.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"

#include <QRegularExpression>

namespace {

bool isPresent(const std::optional<QString> &value)
{
    return value && !value->isEmpty();
}

// A portal's address holds its login: the identity of its item is the address without it.
QString urlForm(const QString &url)
{
    return QStringLiteral("url:") + CredentialFreeAddress::of(url);
}

// Season 1, episode 2 gives ":S1E2", without zero padding. The pattern in
// normalizeSeriesCanonicalId reads this same form, so the two must change together, and any change
// stops new keys from matching stored ones.
QString episodeSuffix(const CanonicalId::Episode &episode)
{
    return QStringLiteral(":S%1E%2").arg(episode.seasonNumber).arg(episode.episodeNumber);
}

std::optional<QString> trimmed(const std::optional<QString> &value)
{
    if (!value)
        return std::nullopt;
    return value->trimmed();
}

constexpr auto kCatalogV2Prefix = "catalog-v2://";
constexpr auto kCatalogV2StreamPrefix = "catalog-v2://stream/";

} // namespace

// constFirst needs a non-empty list, which holds because candidatesForMovie ends with the "url:"
// form in every case.
QString CanonicalId::forMovie(const std::optional<QString> &tmdbId, const std::optional<QString> &sourceItemId,
                              const QString &streamUrl)
{
    return candidatesForMovie(tmdbId, sourceItemId, streamUrl).constFirst();
}

// An id that is missing or empty is skipped, so no bare prefix such as "tmdb:" can become a key
// shared by unrelated films.
QStringList CanonicalId::candidatesForMovie(const std::optional<QString> &tmdbId,
                                            const std::optional<QString> &sourceItemId, const QString &streamUrl)
{
    QStringList candidates;
    if (isPresent(tmdbId))
        candidates << QStringLiteral("tmdb:") + *tmdbId;
    if (isPresent(sourceItemId))
        candidates << QStringLiteral("xtream_movie:") + *sourceItemId;
    candidates << urlForm(streamUrl);
    return candidates;
}

QString CanonicalId::forEpisode(const Episode &episode)
{
    return candidatesForEpisode(episode).constFirst();
}

// The episode's own TMDB id needs no suffix. The series ids do, since without ":S1E2" every
// episode of a series would get the same key.
QStringList CanonicalId::candidatesForEpisode(const Episode &episode)
{
    QStringList candidates;
    if (isPresent(episode.episodeTmdbId))
        candidates << QStringLiteral("episode_tmdb:") + *episode.episodeTmdbId;
    if (isPresent(episode.seriesTmdbId))
        candidates << QStringLiteral("series_tmdb:") + *episode.seriesTmdbId + episodeSuffix(episode);
    if (isPresent(episode.seriesXtreamId))
        candidates << QStringLiteral("series_xtream:") + *episode.seriesXtreamId + episodeSuffix(episode);
    candidates << urlForm(episode.streamUrl);
    return candidates;
}

// Without a series row both series ids stay empty, which leaves the episode's own TMDB id and the
// address as possible keys.
CanonicalId::Episode CanonicalId::episodeOf(const EpisodesData &episode, qint64 seasonNumber,
                                            const std::optional<SeriesData> &series)
{
    return Episode{.seasonNumber = seasonNumber,
                   .episodeNumber = episode.episodeNumber,
                   .episodeTmdbId = episode.tmdbId,
                   .seriesTmdbId = series ? series->tmdbId : std::nullopt,
                   .seriesXtreamId = series ? series->xtreamId : std::nullopt,
                   .streamUrl = episode.streamUrl};
}

QString CanonicalId::forSeries(const QString &seriesTitle, const std::optional<QString> &seriesTmdbId,
                               const std::optional<QString> &seriesXtreamId)
{
    if (isPresent(seriesTmdbId))
        return QStringLiteral("series_tmdb:") + *seriesTmdbId;
    if (isPresent(seriesXtreamId))
        return QStringLiteral("series_xtream:") + *seriesXtreamId;
    // The title is a last resort, so series without ids but with equal trimmed titles share a key.
    // Those with a blank title all fall under "series_unknown".
    const QString title = seriesTitle.trimmed();
    return title.isEmpty() ? QStringLiteral("series_unknown") : QStringLiteral("series_name:") + title;
}

std::optional<QString> CanonicalId::normalizeSeriesCanonicalId(const std::optional<QString> &storedId,
                                                               const std::optional<QString> &seriesTitle)
{
    // Captures the part before the episode suffix: "series_tmdb:1399:S1E2" gives
    // "series_tmdb:1399". An id without the suffix does not match and is returned trimmed further
    // down.
    static const QRegularExpression legacy(QStringLiteral("^(series_(?:tmdb|xtream):[^:]+):S\\d+E\\d+$"));
    const std::optional<QString> id = trimmed(storedId);
    const std::optional<QString> title = trimmed(seriesTitle);
    if (isPresent(id)) {
        const QRegularExpressionMatch match = legacy.match(*id);
        if (match.hasMatch())
            return match.captured(1);
        // An address names a single item and would not group a series, so the title is used when
        // there is one; otherwise the address stays the key.
        if (id->startsWith(QLatin1String("url:")) && isPresent(title))
            return forSeries(*title);
        return id;
    }
    if (isPresent(title))
        return QStringLiteral("series_name:") + *title;
    return std::nullopt;
}

// For a film outside the server catalogue, the version's URL, or the film's own when no version is
// given, is returned untouched. For a catalogue film the choice must be a stream address with a
// readable stream id, and is returned trimmed; anything else throws.
QString MovieDownloadIdentity::resolve(const QString &movieUrl, const std::optional<QString> &versionUrl)
{
    const QString chosen = versionUrl.value_or(movieUrl);
    if (!movieUrl.trimmed().startsWith(QLatin1String(kCatalogV2Prefix)))
        return chosen;
    const QString url = chosen.trimmed();
    if (url.startsWith(QLatin1String(kCatalogV2StreamPrefix)) && CatalogV2Ids::catalogV2StreamIdFromUrl(url))
        return url;
    throw NonOpaqueCatalogV2MovieVersion();
}
