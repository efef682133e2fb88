#pragma once

// The rules a progress checkpoint of the player applies: under which history type an item is stored,
// when a checkpoint writes nothing, when a movie or an episode counts as watched, when leaving a movie
// asks whether to mark it watched, and which record a favourite toggle stands for.
#include "core/models/channel.h"

#include <QString>
#include <QStringList>

#include <optional>

struct FavoriteTarget {
    // Used in the messages.
    QString title;
    QString itemId;
    QString itemName;
    // "CHANNEL", "MOVIE" or "SERIES".
    QString itemType;

    bool operator==(const FavoriteTarget &) const = default;
};

// What a favourite toggle of an episode needs of its series row.
struct FavoriteSeriesRow {
    qint64 id = 0;
    QString name;
    QString groupTitle;
    std::optional<QString> tmdbTitle;
};

class PlayerProgressRules {
public:
    PlayerProgressRules() = delete;

    static constexpr qint64 kMinimumMoveSeconds = 5;
    static constexpr qint64 kMinimumPositionSeconds = 3;
    static constexpr qint64 kMovieWatchedRemainingSeconds = 300;
    static constexpr double kMovieWatchedShare = 95;
    static constexpr double kEpisodeWatchedShare = 90;
    static constexpr qint64 kEpisodeWatchedRemainingSeconds = 120;
    static constexpr double kMarkAsWatchedPromptShare = 80;

    // "CHANNEL", "REPLAY", "MOVIE" or "EPISODE" by the item's kind.
    static QString historyTypeFor(const Channel &channel);
    // A periodic checkpoint close to the last saved position or near the start, and any live channel,
    // write nothing.
    static bool skipsWrite(bool forceOnExit, std::optional<qint64> lastSavedSeconds, qint64 positionSeconds,
                           bool isLive);
    static bool movieWatched(std::optional<bool> overrideWatched, qint64 positionSeconds, qint64 durationSeconds);
    static bool episodeWatched(qint64 positionSeconds, qint64 durationSeconds);
    static double watchedShare(qint64 positionSeconds, qint64 durationSeconds);
    // Leaving a movie between 80 % and 95 % with at least 5 minutes left asks first.
    static bool asksMarkAsWatched(qint64 positionSeconds, qint64 durationSeconds);
    // The playing episode's own id when its progress is stored under another id (its "url:" form).
    static QStringList legacyEpisodeProgressIds(const QString &itemId, std::optional<qint64> episodeId);

    // A live channel by its id, a movie by its id or TMDB id, an episode through its loaded series row; a
    // catch-up programme never.
    static std::optional<FavoriteTarget> favoriteTargetFor(const Channel &channel,
                                                           const std::optional<FavoriteSeriesRow> &series);
};
