/*
 * Decides how playback positions and items translate into history and favourite records. The
 * functions are pure: positions and durations arrive in seconds, and the caller does the reading
 * and writing. watchedShare supplies the percentage that the watched tests and the exit question
 * compare with their thresholds. playableKindOf picks the branch wherever the kind of item
 * matters.
 */
#include "features/player/domain/progress/player_progress_rules.h"

#include "core/utils/string_cleaner.h"
#include "features/player/domain/playable_item.h"

#include <cstdlib>

QString PlayerProgressRules::historyTypeFor(const Channel &channel)
{
    switch (playableKindOf(channel)) {
    case PlayableItemKind::live:
        return QStringLiteral("CHANNEL");
    case PlayableItemKind::replay:
        return QStringLiteral("REPLAY");
    case PlayableItemKind::movie:
        return QStringLiteral("MOVIE");
    case PlayableItemKind::episode:
        return QStringLiteral("EPISODE");
    }
    return QStringLiteral("MOVIE");
}

bool PlayerProgressRules::skipsWrite(bool forceOnExit, std::optional<qint64> lastSavedSeconds, qint64 positionSeconds,
                                     bool isLive)
{
    // The distance is absolute, so a jump back counts as a move too: after a save at 100,
    // positions 96 to 104 are skipped, while 95 and 105 pass this test. Without an earlier save
    // only the tests below apply.
    if (!forceOnExit && lastSavedSeconds && std::llabs(positionSeconds - *lastSavedSeconds) < kMinimumMoveSeconds)
        return true;
    if (!forceOnExit && positionSeconds < kMinimumPositionSeconds)
        return true;
    // Leaving the screen lifts the two limits above but not this one.
    return isLive;
}

double PlayerProgressRules::watchedShare(qint64 positionSeconds, qint64 durationSeconds)
{
    // An unknown duration gives 0 instead of a division by zero. The result is not capped, so a
    // position past the end exceeds 100.
    return durationSeconds > 0 ? double(positionSeconds) / double(durationSeconds) * 100.0 : 0.0;
}

bool PlayerProgressRules::movieWatched(std::optional<bool> overrideWatched, qint64 positionSeconds,
                                       qint64 durationSeconds)
{
    // Only a true override decides; false acts like no override and leaves the position to decide.
    if (overrideWatched.value_or(false))
        return true;
    // Either limit is enough. At 3600 s the remaining time decides first, from 3301; at 7200 s the
    // share does, from 6840.
    return durationSeconds > 0 && (durationSeconds - positionSeconds < kMovieWatchedRemainingSeconds ||
                                   watchedShare(positionSeconds, durationSeconds) >= kMovieWatchedShare);
}

bool PlayerProgressRules::episodeWatched(qint64 positionSeconds, qint64 durationSeconds)
{
    // Here the share must exceed its limit while the remaining time may equal it: at 1200 s,
    // position 1080 is exactly 90 % but has 120 s left, so it counts.
    return durationSeconds >= 1 && (watchedShare(positionSeconds, durationSeconds) > kEpisodeWatchedShare ||
                                    durationSeconds - positionSeconds <= kEpisodeWatchedRemainingSeconds);
}

bool PlayerProgressRules::asksMarkAsWatched(qint64 positionSeconds, qint64 durationSeconds)
{
    // Sharing movieWatched's limits keeps the question away from positions that already count as
    // watched. At 3600 s it is asked from 2880 to 3300.
    if (durationSeconds < 1 || durationSeconds - positionSeconds < kMovieWatchedRemainingSeconds)
        return false;
    const double share = watchedShare(positionSeconds, durationSeconds);
    return share >= kMarkAsWatchedPromptShare && share < kMovieWatchedShare;
}

QStringList PlayerProgressRules::legacyEpisodeProgressIds(const QString &itemId, std::optional<qint64> episodeId)
{
    // With episode 42, an item id of "42" gives an empty list, and a "url:" id gives "42".
    if (!episodeId || *episodeId <= 0 || QString::number(*episodeId) == itemId)
        return {};
    return {QString::number(*episodeId)};
}

std::optional<FavoriteTarget> PlayerProgressRules::favoriteTargetFor(const Channel &channel,
                                                                      const std::optional<FavoriteSeriesRow> &series)
{
    switch (playableKindOf(channel)) {
    case PlayableItemKind::live:
        return FavoriteTarget{channel.name, QString::number(channel.id), channel.name, QStringLiteral("CHANNEL")};
    case PlayableItemKind::replay:
        return std::nullopt;
    case PlayableItemKind::movie: {
        QString itemId;
        // The prefix keeps a TMDB number from being read as a channel id. With neither id there is
        // nothing to store the favourite under.
        if (channel.id >= 1)
            itemId = QString::number(channel.id);
        else if (!channel.tmdbId.trimmed().isEmpty())
            itemId = QStringLiteral("tmdb:") + channel.tmdbId.trimmed();
        else
            return std::nullopt;
        return FavoriteTarget{channel.name, itemId, channel.name, QStringLiteral("MOVIE")};
    }
    case PlayableItemKind::episode: {
        // The row must belong to this episode's series, or the toggle would act on another series.
        if (!series || !channel.seriesId || series->id != *channel.seriesId)
            return std::nullopt;
        ResolveTitleOptions options;
        options.tmdbTitle = series->tmdbTitle;
        const QString title = StringCleaner::resolveTitle(series->groupTitle, series->name, options);
        // The resolved title goes to the messages, while the record keeps the row's own name.
        return FavoriteTarget{title, QString::number(series->id), series->name, QStringLiteral("SERIES")};
    }
    }
    return std::nullopt;
}
