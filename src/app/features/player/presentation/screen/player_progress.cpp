/*
 * Saves how far the user has got, records live channel views and keeps the favourite mark in step
 * with the playing title. Timer and lifecycle checkpoints both arrive at saveCurrentPosition,
 * which applies the checkpoint policy and then sends the position to the replay, episode or
 * general history path. Position events take another route: they feed the evidence that playback
 * started, the position for a retry, the skip overlay and the next episode card. Store calls
 * suspend, so channels are copied beforehand and the screen is checked before its state is written
 * afterwards.
 */
#include "features/player/presentation/screen/player_progress.h"

#include "core/services/diagnostics_service.h"
#include "core/utils/clock.h"
#include "features/player/data/player_catalog_lookups.h"
#include "features/player/data/player_progress_stores.h"
#include "features/player/data/replay_progress_repository.h"
#include "features/player/domain/playable_item.h"
#include "features/player/domain/playback_resume.h"
#include "features/player/domain/progress/player_progress_rules.h"
#include "features/player/domain/stream/playback_error_rules.h"
#include "features/player/playback/player.h"
#include "features/player/presentation/screen/detached_step.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/presentation/screen/player_dialog_host.h"
#include "features/player/presentation/screen/player_live_catchup.h"
#include "features/player/presentation/screen/player_next_episode.h"
#include "features/player/presentation/screen/player_skip_segments.h"
#include "features/player/presentation/screen/player_start_sequence.h"

#include <cmath>
#include <typeinfo>

namespace {

const QString kCategory = QStringLiteral("PLAYER");

// Reads a numeric profile id: "12" gives 12, while "default" or an empty text gives nothing.
// Callers that need a number then fall back to 0.
std::optional<qint64> profileNumber(const QString &profile)
{
    bool ok = false;
    const qint64 id = profile.toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

} // namespace

// Sets up two checkpoint requests over the same save. The periodic one does not force the write,
// so an unchanged position may be skipped, while the lifecycle one does because the app may not
// come back. Each reports its own failures to the diagnostics.
PlayerProgress::PlayerProgress(EnginePlayerScreenState &screen)
    : m_screen(screen)
    , m_periodic([this] { return saveCurrentPosition(false, std::nullopt, CheckpointTrigger::periodic); },
                 [](std::exception_ptr error) {
                     diagnostics().warning(kCategory, QStringLiteral("Periodic checkpoint failed"), std::nullopt, error);
                 })
    , m_lifecycle([this] { return saveCurrentPosition(true, std::nullopt); },
                  [](std::exception_ptr error) {
                      diagnostics().warning(kCategory, QStringLiteral("Lifecycle playback checkpoint failed"),
                                            std::nullopt, error);
                  })
{
}

PlayerProgress::~PlayerProgress() = default;

// Requires that this attempt has really played and shows no error. Without it, the position of a
// failed or unfinished start could overwrite the stored one.
bool PlayerProgress::hasPlaybackToCheckpoint() const
{
    return m_screen.startSequence().currentAttemptHasPlayed() && !m_screen.fields().errorMessage;
}

void PlayerProgress::startAutoSaveTimer()
{
    // The callback arms the next timer itself, so the ticks go on until stopAutoSaveTimer drops
    // the timer. The save runs detached and a slow store does not hold up the next tick.
    m_autoSaveTimer = m_screen.clock().startTimer(kAutoSaveInterval, [this] {
        runDetached(m_periodic.request(), QStringLiteral("Periodic checkpoint failed"));
        startAutoSaveTimer();
    });
}

void PlayerProgress::stopAutoSaveTimer()
{
    m_autoSaveTimer.reset();
}

// Passes on the profile remembered for checkpoints, with the active profile available through a
// callback. The result is empty when neither yields one, and the history writes are then left out.
std::optional<QString> PlayerProgress::resolveProfile() const
{
    const PlayerEnvironment *environment = m_screen.services().environment;
    return resolveCheckpointProfileId(m_checkpointProfileId, [environment]() -> std::optional<QString> {
        if (!environment)
            return std::nullopt;
        return environment->activeProfileId();
    });
}

QCoro::Task<> PlayerProgress::saveCurrentPosition(bool forceOnExit, std::optional<bool> overrideWatched,
                                                  CheckpointTrigger trigger)
{
    if (!hasPlaybackToCheckpoint() || !m_screen.hasPlayer())
        co_return;
    const PlayerState state = m_screen.player().state();
    // Whole seconds, cut off and not rounded: 65,900 ms becomes 65 s. The policy below is given
    // the same cut value, here 65,000 ms.
    const qint64 position = std::chrono::duration_cast<std::chrono::seconds>(state.position).count();
    const qint64 duration = std::chrono::duration_cast<std::chrono::seconds>(state.duration).count();
    const QDateTime now = m_screen.clock().now();
    const std::chrono::milliseconds positionMs = std::chrono::seconds(position);
    const CheckpointAction action = PlaybackCheckpointPolicy::decide(m_lastLocalCheckpointAt, m_lastRemoteCheckpointAt,
                                                                     m_lastCheckpointPosition, now, positionMs, trigger);
    if (!action.local)
        co_return;
    // Stamped before the first suspension, so a request that arrives while the store is still
    // writing is already measured against this one.
    m_lastLocalCheckpointAt = now;
    m_lastCheckpointPosition = positionMs;
    // Moves only with a remote checkpoint, which lets local saves happen more often than
    // synchronised ones.
    if (action.remote)
        m_lastRemoteCheckpointAt = now;
    const bool remote = action.remote;

    const Channel channel = m_screen.fields().currentChannel;
    if (PlayerProgressRules::skipsWrite(forceOnExit, m_lastSavedPositionSeconds, position, channel.isLive()))
        co_return;
    // Replays have their own store and leave here in every case, saved or not, so they do not
    // appear in the history as films. A save needs a valid programme start and a seekable replay,
    // since a position means little without them.
    if (playableKindOf(channel) == PlayableItemKind::replay || PlaybackErrorRules::isCatchupStreamUrl(channel.streamUrl)) {
        ReplayProgressRepository *replay = m_screen.services().replayProgress;
        if (replay && channel.replayProgramStart().isValid() && m_screen.catchup().replaySeekable()) {
            const qint64 profile = profileNumber(resolveProfile().value_or(QString())).value_or(0);
            // A failed replay save ends here with a debug note that gives the type of the
            // exception, not its message.
            try {
                co_await replay->save(channel, duration, position, profile);
            } catch (const std::exception &error) {
                diagnostics().debug(kCategory, QStringLiteral("[Player] replay checkpoint not saved: ") +
                                                   QString::fromUtf8(typeid(error).name()));
            }
        }
        co_return;
    }
    // Used for the general history path, including a choice the user made by hand. The episode
    // path works out its own watched state from position and duration.
    const bool watched = PlayerProgressRules::movieWatched(overrideWatched, position, duration);
    const std::optional<QString> profile = resolveProfile();
    if (!profile)
        co_return;
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    try {
        // Both ids are required because saveEpisode dereferences them. An episode that lacks one
        // is still recorded, through saveOther.
        if (channel.itemType == QLatin1String("EPISODE") && channel.episodeId && channel.seriesId)
            co_await saveEpisode(position, duration, *profile, remote);
        else
            co_await saveOther(position, duration, *profile, remote, watched);
        // Set only after the write succeeded, so a failed save is not taken as the last saved
        // position. The guard matters because the member belongs to an object that may be gone by
        // now.
        if (self)
            m_lastSavedPositionSeconds = position;
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("Failed to save playback position"),
                              QStringLiteral("channelId=%1 itemType=%2 position=%3 duration=%4")
                                  .arg(channel.id)
                                  .arg(channel.itemType)
                                  .arg(position)
                                  .arg(duration),
                              std::current_exception());
    }
}

QCoro::Task<> PlayerProgress::saveEpisode(qint64 position, qint64 duration, QString profile, bool remote)
{
    const PlayerServices services = m_screen.services();
    // Read before this coroutine first suspends, so it is the same channel the caller has just
    // examined for its ids. Later steps use the copy, even if the screen has switched to another
    // episode.
    const Channel channel = m_screen.fields().currentChannel;
    const qint64 profileId = profileNumber(profile).value_or(0);
    const bool watched = PlayerProgressRules::episodeWatched(position, duration);
    // The episode store and the history are separate and either may be absent; each is written on
    // its own. The first takes the profile as a number, the second as text.
    if (services.episodes) {
        EpisodeProgressWrite write;
        write.durationSeconds = duration;
        write.episodeId = *channel.episodeId;
        write.positionSeconds = position;
        write.profileId = profileId;
        write.syncToBackend = remote;
        co_await services.episodes->saveEpisodeProgress(write);
    }
    const QString itemId = resolvePlaybackProgressItemId(channel);
    if (services.history) {
        HistoryProgressWrite write;
        write.itemId = itemId;
        write.itemName = channel.name;
        write.itemType = QStringLiteral("EPISODE");
        write.positionSeconds = position;
        write.profileId = profile;
        write.imageUrl = channel.logo;
        write.durationSeconds = duration;
        write.playlistId = channel.playlistId;
        write.isWatched = watched;
        write.syncToBackend = remote;
        write.replacesItemIds = PlayerProgressRules::legacyEpisodeProgressIds(itemId, channel.episodeId);
        co_await services.history->saveProgress(write);
    }
    // The rest applies once an episode counts as watched, and only goes on if it is the last one
    // of its series.
    if (!watched || !services.episodes)
        co_return;
    if (!co_await services.episodes->isLastEpisodeOfSeries(*channel.episodeId, *channel.seriesId))
        co_return;
    // Finishing the last episode closes the series as a whole. For series 42, its episodes are
    // marked as watched, their entries leave the history, and one watched entry of type SERIES
    // with item id "42" and position 0 takes their place. The removal comes before the new entry
    // is written.
    co_await services.episodes->markAllSeriesEpisodesAsWatched(profileId, *channel.seriesId);
    if (services.history) {
        co_await services.history->removeSeriesEpisodesFromProgress(profile, *channel.seriesId);
        HistoryProgressWrite series;
        series.itemId = QString::number(*channel.seriesId);
        series.itemName = channel.name;
        series.itemType = QStringLiteral("SERIES");
        series.positionSeconds = 0;
        series.profileId = profile;
        series.imageUrl = channel.logo;
        series.isWatched = true;
        co_await services.history->saveProgress(series);
    }
    if (services.environment)
        services.environment->reloadWatchViews();
}

// Records films and whatever else did not qualify for saveEpisode. An item of type EPISODE keeps
// its type, any other is stored as MOVIE. The watched state comes from the caller, which has
// already applied the user's choice.
QCoro::Task<> PlayerProgress::saveOther(qint64 position, qint64 duration, QString profile, bool remote, bool watched)
{
    PlayerHistoryStore *history = m_screen.services().history;
    if (!history)
        co_return;
    const Channel channel = m_screen.fields().currentChannel;
    HistoryProgressWrite write;
    write.itemId = resolvePlaybackProgressItemId(channel);
    write.itemName = channel.name;
    write.itemType = channel.itemType == QLatin1String("EPISODE") ? QStringLiteral("EPISODE") : QStringLiteral("MOVIE");
    write.positionSeconds = position;
    write.profileId = profile;
    write.imageUrl = channel.logo;
    write.durationSeconds = duration;
    write.playlistId = channel.playlistId;
    write.isWatched = watched;
    write.syncToBackend = remote;
    co_await history->saveProgress(write);
}

void PlayerProgress::handlePlaybackPositionChanged(std::chrono::milliseconds position)
{
    PlayerScreenFields &fields = m_screen.fields();
    const QString url = fields.currentChannel.streamUrl;
    const PlayerState state = m_screen.player().state();
    // Evidence is gathered only until the attempt counts as played. It is recorded with the
    // address, so that positions can be told apart by stream.
    if (!m_screen.startSequence().currentAttemptHasPlayed() && !fields.errorMessage)
        fields.progressEvidence.record(url, position, state.playing);
    // Frozen while a stream loads or an error is shown. Otherwise the low positions of a reopening
    // stream could replace the place a retry should return to.
    if (fields.hasOpenedStream && !fields.isLoading && !fields.errorMessage)
        fields.retryPosition.record(url, position);
    // The overlay goes first because applyCardRule reads the current credits from it; the other
    // way round, the card would be judged on the credits of the previous position.
    m_screen.skip().overlay().onPositionChanged(position, state.duration);
    m_screen.nextEpisode().applyCardRule(position, state.duration);
}

void PlayerProgress::recordLiveChannelView()
{
    const Channel channel = m_screen.fields().currentChannel;
    PlayerHistoryStore *history = m_screen.services().history;
    if (!channel.isLive() || !history)
        return;
    const std::optional<QString> profile = resolveProfile();
    if (!profile)
        return;
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // coroutine. Captures would be lost once this function returns, while the save may still be
    // running.
    const auto record = [](PlayerHistoryStore *history, Channel channel, QString profile) -> QCoro::Task<> {
        HistoryProgressWrite write;
        write.itemId = QString::number(channel.id);
        write.itemName = channel.name;
        write.itemType = QStringLiteral("CHANNEL");
        write.positionSeconds = 0;
        write.profileId = profile;
        write.imageUrl = channel.logo;
        write.durationSeconds = 0;
        try {
            co_await history->saveProgress(write);
        } catch (...) {
            diagnostics().warning(kCategory, QStringLiteral("Failed to record live channel view"),
                                  QStringLiteral("channelId=%1 profileId=%2").arg(channel.id).arg(profile),
                                  std::current_exception());
        }
    };
    // The task is not awaited; it keeps running by itself. That is why the exceptions are caught
    // inside the lambda, where they can still be logged with channel and profile.
    record(history, channel, *profile);
}

// Has three outcomes: empty when the dialog closes without an answer, false for the first entry
// and true for the second, which has the focus at the start. The share is rounded for the text, so
// 92.6 is shown as 93.
QCoro::Task<std::optional<bool>> PlayerProgress::showMarkAsWatchedDialog(double share)
{
    const AppLocalizations &texts = m_screen.l10n();
    PlayerDialog dialog;
    dialog.kind = QStringLiteral("markWatched");
    dialog.title = texts.markAsWatchedQuestion();
    dialog.message = texts.markAsWatchedMoviePrompt(qint64(std::lround(share)));
    dialog.entries = {QVariantMap{{QStringLiteral("label"), texts.no()}},
                      QVariantMap{{QStringLiteral("label"), texts.markAsWatched()}}};
    dialog.focusedIndex = 1;
    const std::optional<int> answer = co_await m_screen.dialogs().ask(dialog);
    if (!answer)
        co_return std::nullopt;
    co_return *answer == 1;
}

QCoro::Task<> PlayerProgress::checkFavoriteStatus()
{
    if (!m_screen.mounted())
        co_return;
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    PlayerScreenFields &fields = m_screen.fields();
    // Numbers the checks so that the latest one wins. If check 7 is still waiting when check 8
    // starts, 7 finds 8 in the field after its await and gives up without writing.
    const int generation = ++fields.favoriteCheckGeneration;
    const Channel channel = fields.currentChannel;
    const QString profile = m_screen.services().environment ? m_screen.services().environment->activeProfileId()
                                                            : QStringLiteral("default");
    std::optional<FavoriteSeriesRow> series;
    // Episodes are looked up by their series, because the favourite may be held for the series and
    // not the single episode. Without a valid series id or a database the target is worked out
    // from the channel alone.
    if (channel.itemType == QLatin1String("EPISODE") && channel.seriesId && *channel.seriesId >= 1 && m_screen.services().db) {
        PlayerCatalogLookups lookups(*m_screen.services().db);
        if (const std::optional<SeriesSummary> row = co_await lookups.series(*channel.seriesId))
            series = FavoriteSeriesRow{row->id, row->name, row->groupTitle, row->tmdbTitle};
    }
    if (!self || !m_screen.mounted() || fields.favoriteCheckGeneration != generation)
        co_return;
    bool favorite = false;
    const std::optional<FavoriteTarget> target = PlayerProgressRules::favoriteTargetFor(channel, series);
    if (target && m_screen.services().favorites)
        favorite = co_await m_screen.services().favorites->isFavorite(target->itemId, target->itemType, profile);
    // Repeated after the second await, as the screen may have closed or a newer check begun since
    // the first test.
    if (!self || !m_screen.mounted() || fields.favoriteCheckGeneration != generation)
        co_return;
    // The series and the mark are written together, because toggleFavorite builds its target from
    // the stored series and must reach the same item that the mark describes.
    fields.favoriteSeries = series;
    fields.favorite = favorite;
    m_screen.rebuild();
}

QCoro::Task<> PlayerProgress::toggleFavorite()
{
    PlayerScreenFields &fields = m_screen.fields();
    const std::optional<FavoriteTarget> target =
        PlayerProgressRules::favoriteTargetFor(fields.currentChannel, fields.favoriteSeries);
    PlayerFavoritesStore *favorites = m_screen.services().favorites;
    if (!target || !favorites)
        co_return;
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    const QString profile = m_screen.services().environment ? m_screen.services().environment->activeProfileId()
                                                            : QStringLiteral("default");
    try {
        // The new state is taken from the store's answer and not by inverting the shown mark, so
        // the two agree even if the mark was out of date.
        const bool now = co_await favorites->toggleFavorite(target->itemId, target->itemName, target->itemType, profile);
        // The store has already made the change at this point; when the screen is gone, only the
        // updates to the views and the message are left out.
        if (!self || !m_screen.mounted())
            co_return;
        fields.favorite = now;
        m_screen.rebuild();
        if (PlayerEnvironment *environment = m_screen.services().environment)
            environment->reloadWatchViews();
        const AppLocalizations &texts = m_screen.l10n();
        m_screen.showSnackBar(QStringLiteral("success"), now ? texts.favoriteAdded(target->title)
                                                             : texts.favoriteRemoved(target->title));
    } catch (...) {
        diagnostics().debug(kCategory, QStringLiteral("Error toggling favorite: ") +
                                           ErrorDescription(std::current_exception()).text);
        // The mark on the screen was not touched before the failure of the store call, so a
        // message is all that is needed. It is shown only if the screen is still there.
        if (self && m_screen.mounted())
            m_screen.showSnackBar(QStringLiteral("error"), m_screen.l10n().favoriteToggleFailed());
    }
}
