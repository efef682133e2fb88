#include "features/player/domain/playback_resume.h"

#include <memory>

namespace {

constexpr int kWatchedPercent = 95;

struct Loaders {
    ResumeProgressLoader episode;
    ResumeProgressLoader progress;
};

bool playedLater(const ResumeProgress &record, const ResumeProgress &other)
{
    return record.lastPlayedAt && other.lastPlayedAt && *record.lastPlayedAt > *other.lastPlayedAt;
}

QCoro::Task<qint64> resumeFrom(std::shared_ptr<const Loaders> loaders)
{
    std::optional<ResumeProgress> record;
    if (loaders->episode)
        record = co_await loaders->episode();
    const std::optional<ResumeProgress> history = co_await loaders->progress();
    if (!record || (history && playedLater(*history, *record)))
        record = history;
    co_return record ? resumePositionSecondsOf(*record) : 0;
}

std::optional<QString> knownProfileId(const std::optional<QString> &id)
{
    if (!id)
        return std::nullopt;
    const QString trimmed = id->trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("default"))
        return std::nullopt;
    return trimmed;
}

} // namespace

qint64 resumePositionSecondsOf(const ResumeProgress &progress)
{
    if (progress.positionSeconds < 1 || progress.isWatched)
        return 0;
    const qint64 duration = progress.durationSeconds.value_or(0);
    if (duration != 0 && progress.positionSeconds >= duration * kWatchedPercent / 100)
        return 0;
    return progress.positionSeconds;
}

QCoro::Task<qint64> vodResumePositionSeconds(ResumeProgressLoader episodeLoader, ResumeProgressLoader progressLoader)
{
    // Not a coroutine itself: the loaders move into the frame through one shared value.
    return resumeFrom(std::make_shared<const Loaders>(Loaders{std::move(episodeLoader), std::move(progressLoader)}));
}

QString resolvePlaybackProgressItemId(const Channel &channel)
{
    // The address names the item on every device of the account; the history keeps it without the
    // source's login, and finds the series' TMDB numbering of an episode where it is known. A row id
    // only stands in where there is no address.
    const QString type = channel.itemType.trimmed().toUpper();
    const QString url = channel.streamUrl.trimmed();
    if (type != QLatin1String("EPISODE") && type != QLatin1String("MOVIE"))
        return channel.streamUrl;
    if (!url.isEmpty())
        return QStringLiteral("url:") + url;
    if (type == QLatin1String("EPISODE"))
        return channel.episodeId && *channel.episodeId > 0 ? QString::number(*channel.episodeId) : channel.streamUrl;
    if (const QString tmdb = channel.tmdbId.trimmed(); !tmdb.isEmpty())
        return QStringLiteral("tmdb:") + tmdb;
    return channel.id > 0 ? QString::number(channel.id) : channel.streamUrl;
}

std::optional<QString> resolveCheckpointProfileId(const std::optional<QString> &screenProfileId,
                                                  const std::function<std::optional<QString>()> &activeProfileId)
{
    if (const std::optional<QString> known = knownProfileId(screenProfileId))
        return known;
    return knownProfileId(activeProfileId ? activeProfileId() : std::nullopt);
}
