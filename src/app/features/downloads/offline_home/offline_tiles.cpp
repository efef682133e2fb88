/*
 * Holds the rules that turn downloads into cards: progress share, episode label, series key,
 * grouping and order. The functions keep no state and work on their arguments alone. Both grouping
 * and the episode list of a series go through seriesKeyOf, so the key on a card finds the same
 * episodes that were counted for it.
 */
#include "features/downloads/offline_home/offline_tiles.h"

#include "features/downloads/domain/canonical_id.h"

#include <algorithm>
#include <tuple>

double OfflineContinueTile::progress() const
{
    if (!duration || *duration <= 0)
        return 0.0;
    // Position 30 of 120 gives 0.25, and 130 of 120 is held at 1.
    return std::clamp(double(position) / double(*duration), 0.0, 1.0);
}

QString OfflineEpisodeTile::seasonEpisodeLabel() const
{
    // Two digits are a minimum, not a limit: season 12, episode 104 gives "S12E104".
    return QStringLiteral("S%1E%2").arg(seasonNumber, 2, 10, QLatin1Char('0')).arg(episodeNumber, 2, 10, QLatin1Char('0'));
}

namespace offline_tiles {

std::optional<QString> seriesKeyOf(const DownloadItem &item)
{
    if (!item.isEpisode())
        return std::nullopt;
    const std::optional<QString> key = CanonicalId::normalizeSeriesCanonicalId(item.seriesCanonicalId, item.seriesTitle);
    // An empty key counts as none; otherwise unrelated episodes would fall into one group.
    if (!key || key->isEmpty())
        return std::nullopt;
    return key;
}

QList<OfflineSeriesTile> groupSeries(const QList<DownloadItem> &episodes)
{
    QList<OfflineSeriesTile> tiles;
    for (const DownloadItem &item : episodes) {
        const std::optional<QString> key = seriesKeyOf(item);
        if (!key)
            continue;
        const auto group = std::find_if(tiles.begin(), tiles.end(), [&](const OfflineSeriesTile &tile) { return tile.seriesKey == *key; });
        if (group != tiles.end()) {
            // Later episodes only raise the count, so title and poster stay those of the first.
            ++group->episodeCount;
            continue;
        }
        // The first item of a group is its most recently completed episode.
        tiles.append(OfflineSeriesTile{*key, item.seriesTitle.value_or(item.title), item.posterPath, 1});
    }
    // Upper case sorts before lower case, so "Zoo" precedes "apple". Equal titles keep the order
    // of their newest episodes.
    std::stable_sort(tiles.begin(), tiles.end(), [](const OfflineSeriesTile &a, const OfflineSeriesTile &b) {
        return QString::compare(a.title, b.title, Qt::CaseSensitive) < 0;
    });
    return tiles;
}

void sortEpisodes(QList<OfflineEpisodeTile> &tiles)
{
    std::stable_sort(tiles.begin(), tiles.end(), [](const OfflineEpisodeTile &a, const OfflineEpisodeTile &b) {
        return std::tie(a.seasonNumber, a.episodeNumber) < std::tie(b.seasonNumber, b.episodeNumber);
    });
}

void keepLatestPlayed(QList<OfflineContinueTile> &tiles)
{
    std::stable_sort(tiles.begin(), tiles.end(),
                     [](const OfflineContinueTile &a, const OfflineContinueTile &b) { return a.lastPlayedAt > b.lastPlayedAt; });
    // The size test is needed because resize would also lengthen a shorter list with blank tiles.
    if (tiles.size() > kMaxContinueTiles)
        tiles.resize(kMaxContinueTiles);
}

} // namespace offline_tiles
