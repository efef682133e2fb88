/*
 * Works out what a newly opened player screen plays and carries it to its first playback. A plain
 * item or channel is ready at once, while an aggregated one first has its variants looked up; both
 * ways meet in finalizeInit, which expects currentChannel to be set already. From there, one event
 * loop turn later, a handed-over preview is adopted, or a saved position is looked up, offered to
 * the user and passed to the start sequence. The steps share the screen's fields. Since the screen
 * can be destroyed during a co_await, the coroutines take a guard pointer before suspending and
 * test it before touching the screen again.
 */
#include "features/player/presentation/screen/player_target_setup.h"

#include "core/errors/state_error.h"
#include "core/navigation/navigation_index.h"
#include "core/services/diagnostics_service.h"
#include "core/services/sensitive_data_redactor.h"
#include "core/storage/preferences_store.h"
#include "features/player/data/player_progress_stores.h"
#include "features/player/data/replay_progress_repository.h"
#include "features/player/domain/controls/player_time_format.h"
#include "features/player/domain/live/zap_rules.h"
#include "features/player/domain/playback_resume.h"
#include "features/player/domain/tracks/quality_variant_rules.h"
#include "features/player/playback/player.h"
#include "features/player/playback/player_playback_handoff.h"
#include "features/player/presentation/screen/detached_step.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/presentation/screen/player_audio_policies.h"
#include "features/player/presentation/screen/player_controls.h"
#include "features/player/presentation/screen/player_dialog_host.h"
#include "features/player/presentation/screen/player_live_catchup.h"
#include "features/player/presentation/screen/player_playback_events.h"
#include "features/player/presentation/screen/player_progress.h"
#include "features/player/presentation/screen/player_recovery.h"
#include "features/player/presentation/screen/player_start_sequence.h"
#include "features/player/presentation/screen/player_zapping.h"

#include <QTimer>

namespace {

const QString kCategory = QStringLiteral("PLAYER");

void console(const QString &line)
{
    diagnostics().debug(kCategory, line);
}

} // namespace

// Builds a playable channel from the aggregated entry's own data. An address that is empty or only
// whitespace gives no fallback, which callers must handle; an entry without a playlist gets
// playlist id 0.
std::optional<Channel> PlayerTargetSetup::fallbackChannelFromAggregated(const AggregatedChannel &channel)
{
    if (channel.streamUrl.trimmed().isEmpty())
        return std::nullopt;
    Channel fallback;
    fallback.id = channel.firstChannelId;
    fallback.playlistId = channel.playlistId.value_or(0);
    fallback.name = channel.name;
    fallback.streamUrl = channel.streamUrl.trimmed();
    fallback.group = channel.group;
    fallback.logo = channel.logo;
    fallback.tvgId = channel.tvgId;
    fallback.isFavorite = channel.isFavorite;
    fallback.duration = Channel::kLiveDuration;
    fallback.itemType = Channel::kChannelItemType();
    return fallback;
}

// An aggregated channel takes precedence over an item, and an item over a plain channel. The
// aggregated branch returns early because its coroutine calls finalizeInit itself once the variant
// is known.
void PlayerTargetSetup::start()
{
    PlayerScreenFields &fields = m_screen.fields();
    const PlayerRouteInputs &inputs = fields.inputs;
    fields.zapChannels = inputs.channels;
    fields.currentChannelIndex = inputs.initialIndex.value_or(0);
    if (inputs.aggregatedChannel) {
        fields.currentAggregatedChannel = inputs.aggregatedChannel;
        runDetached(resolveAggregatedChannel(*inputs.aggregatedChannel), QStringLiteral("Aggregated channel failed"));
        return;
    }
    std::optional<Channel> target = inputs.item ? std::optional<Channel>(inputs.item->channel()) : inputs.channel;
    if (!target) {
        handleMissingPlaybackTarget();
        return;
    }
    // An item's channel may lack the local path that the separately passed channel has, so the
    // path is carried over. When the target is that channel itself, both paths are equal and the
    // condition is false.
    if (inputs.channel && !inputs.channel->localPlaybackPath().isEmpty() && target->localPlaybackPath().isEmpty()) {
        ChannelPlayback playback;
        playback.localPlaybackPath = inputs.channel->localPlaybackPath();
        target = target->withPlayback(playback);
    }
    fields.currentChannel = *target;
    fields.isPlaybackTargetReady = true;
    finalizeInit();
}

// Falls back to the entry's own address when the lookup throws or finds nothing, and throws only
// when there is no such address either. The channel is taken by value so that the coroutine keeps
// its own copy while suspended.
QCoro::Task<AggregatedSelection> PlayerTargetSetup::resolveAggregatedSelection(AggregatedChannel channel)
{
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    const std::optional<Channel> fallback = fallbackChannelFromAggregated(channel);
    QList<Channel> versions;
    try {
        versions = co_await m_screen.zapping().loadVariantsForAggregatedChannel(channel);
    } catch (...) {
        const QString error = ErrorDescription(std::current_exception()).text;
        // The distinction only changes the log line; a time-out and any other error lead to the
        // same fallback.
        const bool timedOut = error.contains(QLatin1String("timed out"), Qt::CaseInsensitive);
        console(QStringLiteral("[Player] Aggregated variant resolution %1 for %2: %3")
                    .arg(timedOut ? QStringLiteral("timed out") : QStringLiteral("failed"), channel.name, error));
        // Rethrown to resolveAggregatedChannel, which turns it into the message on the error card.
        if (!fallback)
            throw;
        co_return AggregatedSelection{{*fallback}, *fallback};
    }
    if (versions.isEmpty()) {
        if (!fallback)
            throw StateError(QStringLiteral("No variants found for aggregated channel %1 (%2)").arg(channel.name, channel.group));
        console(QStringLiteral("[Player] Aggregated variant lookup returned no rows for %1; using representative URL %2")
                    .arg(channel.name, SensitiveDataRedactor::redactUrl(fallback->streamUrl)));
        co_return AggregatedSelection{{*fallback}, *fallback};
    }
    // The guard is tested first because m_screen may no longer be referred to once the screen is
    // gone. Saved preferences are reached through the screen, so this exit picks the default
    // variant without them.
    if (!self || !m_screen.mounted())
        co_return AggregatedSelection{versions, QualityVariantRules::selectDefaultVariant(versions)};

    const QString profileId = m_screen.services().environment ? m_screen.services().environment->activeProfileId()
                                                              : QStringLiteral("default");
    // The key normally includes the group. With smart grouping on, the key without a group
    // replaces it, but only if an id or a label is already stored there; otherwise a choice saved
    // under the group's key still applies.
    QString key = ZapRules::channelVersionPreferenceKey(channel.group, channel.name, profileId);
    const PreferencesStore *preferences = m_screen.services().preferences;
    if (m_screen.services().environment && m_screen.services().environment->smartGroupingEnabled() && preferences) {
        const QString groupless = ZapRules::channelVersionPreferenceKey(std::nullopt, channel.name, profileId);
        if (preferences->containsKey(groupless) ||
            preferences->containsKey(ZapRules::channelVersionPreferenceLabelKey(groupless)))
            key = groupless;
    }
    // Id and label are read under the same key, so they describe one saved choice. Without a
    // preferences store both stay empty and the selection moves on to the later rules.
    const std::optional<qint64> savedId = preferences ? preferences->getInt(key) : std::nullopt;
    const std::optional<QString> savedLabel =
        preferences ? preferences->getString(ZapRules::channelVersionPreferenceLabelKey(key)) : std::nullopt;
    // Three rules in falling priority: the saved choice, the variant representing the aggregated
    // entry, then the default. Each later rule runs only if the one before found nothing, and the
    // last returns a channel, so the dereference below has a value.
    std::optional<Channel> selected =
        QualityVariantRules::selectPreferredVariantFromSavedState(versions, savedId, savedLabel);
    if (!selected)
        selected = QualityVariantRules::selectRepresentativeVariant(versions, channel);
    if (!selected)
        selected = QualityVariantRules::selectDefaultVariant(versions);
    co_return AggregatedSelection{versions, *selected};
}

// Stores the resolved variants and the one to play, then joins the common path through
// finalizeInit. An exception ends on the error card here instead of reaching the detached caller.
QCoro::Task<> PlayerTargetSetup::resolveAggregatedChannel(AggregatedChannel channel)
{
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    PlayerScreenFields &fields = m_screen.fields();
    try {
        const AggregatedSelection selection = co_await resolveAggregatedSelection(channel);
        // The fields reference points into the screen, so this test has to come before its first
        // use after the wait.
        if (!self)
            co_return;
        Channel toPlay = selection.selected;
        // A preview that is already running decides the variant, even against a saved preference:
        // if B is preferred but the handoff plays A's address, A becomes the current channel.
        if (const std::shared_ptr<PlayerPlaybackHandoff> &handoff = fields.inputs.existingPlayback) {
            const auto same = std::find_if(selection.versions.begin(), selection.versions.end(),
                                           [&handoff](const Channel &version) { return version.streamUrl == handoff->streamUrl(); });
            if (same != selection.versions.end()) {
                toPlay = *same;
            } else {
                // The running address belongs to no known variant. The name and other details come
                // from the aggregated entry, or from the selected variant if that has no address,
                // and the address is then replaced by the one really playing.
                toPlay = fallbackChannelFromAggregated(channel).value_or(selection.selected);
                toPlay.streamUrl = handoff->streamUrl();
            }
        }
        if (!m_screen.mounted())
            co_return;
        console(QStringLiteral("[Player] Aggregated channel resolved: id=%1 variants=%2 url=%3")
                    .arg(channel.firstChannelId)
                    .arg(selection.versions.size())
                    .arg(SensitiveDataRedactor::redactUrl(toPlay.streamUrl)));
        QList<Channel> variants = selection.versions;
        // Keeps the rule that the playing stream is in the variant list. One variant plus an
        // unlisted running stream gives two entries, so multiQuality becomes true.
        if (std::none_of(variants.begin(), variants.end(),
                         [&toPlay](const Channel &version) { return version.streamUrl == toPlay.streamUrl; }))
            variants.prepend(toPlay);
        fields.qualityVariants = variants;
        fields.multiQuality = variants.size() > 1;
        fields.currentChannel = toPlay;
        fields.isPlaybackTargetReady = true;
        m_screen.rebuild();
        finalizeInit();
    } catch (...) {
        if (!self || !m_screen.mounted())
            co_return;
        // The failure shows on the error card (with its way back) instead of an endless spinner.
        Channel placeholder;
        // The placeholder has no stream address and finalizeInit is not called here, so this
        // branch schedules no start attempt. Marking the target ready and ending the loading state
        // lets the message take the spinner's place.
        placeholder.id = channel.firstChannelId;
        placeholder.name = channel.name;
        placeholder.group = channel.group;
        placeholder.logo = channel.logo;
        fields.currentChannel = placeholder;
        fields.isPlaybackTargetReady = true;
        fields.isLoading = false;
        fields.errorMessage = QStringLiteral("Failed to load channel: ") + ErrorDescription(std::current_exception()).text;
        m_screen.rebuild();
    }
}

// Common end of both target paths; currentChannel must be final, because the favourite check, the
// history entry and the titles are set up from here before playback is scheduled.
void PlayerTargetSetup::finalizeInit()
{
    PlayerScreenFields &fields = m_screen.fields();
    fields.activeProfileId =
        m_screen.services().environment ? m_screen.services().environment->activeProfileId() : QStringLiteral("default");
    m_screen.progress().setCheckpointProfileId(fields.activeProfileId);
    m_screen.refreshCurrentEpisodeCode();
    m_screen.refreshMetadataTitle();
    runDetached(m_screen.progress().checkFavoriteStatus(), QStringLiteral("Favourite check failed"));
    m_screen.progress().recordLiveChannelView();
    m_screen.controls().checkFullscreenState();
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    // Playback begins in the next event loop turn, after the caller has returned. With the screen
    // as context object, Qt drops the call if the screen is destroyed first; the mounted test
    // covers a screen that still exists but has been closed.
    QTimer::singleShot(0, &m_screen, [this, self] {
        if (!self || !m_screen.mounted())
            return;
        if (m_screen.fields().inputs.existingPlayback)
            runDetached(adoptExistingPlayback(), QStringLiteral("Taking over the preview failed"));
        else
            runDetached(checkAndInitializePlayer(), QStringLiteral("Player start failed"));
    });
    m_screen.controls().startHideControlsTimer();
}

// Looks up the saved position for the channel's kind and hands it to resumeOrStart. The channel is
// copied because the current one may change while the stores are being read.
QCoro::Task<> PlayerTargetSetup::checkAndInitializePlayer()
{
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    const PlayerServices &services = m_screen.services();
    const Channel channel = m_screen.fields().currentChannel;
    const QString profileId = services.environment ? services.environment->activeProfileId() : QStringLiteral("default");
    const QString historyType = PlayerProgressRules::historyTypeFor(channel);
    bool numeric = false;
    // The stores differ in how they identify a profile: history takes the text, episodes and
    // replays a number. A profile "7" becomes 7, while "default" does not parse and is passed as
    // 0.
    const qint64 profileNumber = profileId.toLongLong(&numeric);

    qint64 resumeSeconds = 0;
    // Replays have a store of their own and are looked up only with a valid programme start.
    // Otherwise the position stays 0 and no resume question appears.
    if (historyType == QLatin1String("REPLAY")) {
        if (channel.replayProgramStart().isValid() && services.replayProgress)
            resumeSeconds = (co_await services.replayProgress->position(channel, numeric ? profileNumber : 0)).value_or(0);
    } else {
        // Left empty unless the channel is an episode with an id and a store. The history loader
        // below, in contrast, can be called in every case and yields no progress when there is no
        // history store.
        ResumeProgressLoader episodeLoader;
        if (historyType == QLatin1String("EPISODE") && channel.episodeId && services.episodes) {
            PlayerEpisodeProgressStore *episodes = services.episodes;
            const qint64 episodeId = *channel.episodeId;
            const qint64 profile = numeric ? profileNumber : 0;
            episodeLoader = [episodes, episodeId, profile] { return episodes->getEpisodeProgress(episodeId, profile); };
        }
        ResumeProgressLoader historyLoader = [] () -> QCoro::Task<std::optional<ResumeProgress>> { co_return std::nullopt; };
        if (services.history) {
            PlayerHistoryStore *history = services.history;
            const QString url = channel.streamUrl;
            // Captures copies instead of the screen, so the loader does not depend on the screen's
            // current channel when it runs.
            historyLoader = [history, url, historyType, profileId] { return history->getProgress(url, historyType, profileId); };
        }
        resumeSeconds = co_await vodResumePositionSeconds(episodeLoader, historyLoader);
    }
    if (!self)
        co_return;
    co_await resumeOrStart(resumeSeconds, historyType, profileId, numeric ? profileNumber : 0);
}

// Asks whether to resume only from one second onwards: 0 starts straight away, 1 brings up the
// question. The history type and profile are passed in so that a restart clears the same records
// that were read.
QCoro::Task<> PlayerTargetSetup::resumeOrStart(qint64 resumeSeconds, QString historyType, QString profileId,
                                               qint64 profileNumber)
{
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    PlayerScreenFields &fields = m_screen.fields();
    const PlayerStartOptions fromStart;
    if (resumeSeconds < 1 || !m_screen.mounted()) {
        // A requested start time is served by moving to the catch-up window before the stream is
        // opened. If the switch does not happen, the ordinary start below is used.
        if (fields.inputs.start.isValid() && m_screen.catchup().canRewindThroughCatchup()) {
            const QDateTime start = fields.inputs.start;
            const bool switched = co_await m_screen.catchup().switchToLiveCatchupWindow(start);
            if (!self)
                co_return;
            if (switched) {
                co_await m_screen.startSequence().initializePlayer(fromStart);
                // Runs after the attempt has completed, which includes a failed or overtaken one,
                // so the check cannot take a started stream for granted.
                if (self)
                    m_screen.catchup().checkLiveCatchupStarted();
                co_return;
            }
        }
        co_await m_screen.startSequence().initializePlayer(fromStart);
        co_return;
    }

    fields.isResumePromptVisible = true;
    m_screen.rebuild();
    const AppLocalizations &texts = m_screen.l10n();
    PlayerDialog dialog;
    dialog.kind = QStringLiteral("resume");
    dialog.title = texts.resumePlaybackQuestion();
    dialog.message = texts.resumePlaybackPrompt(PlayerTimeFormat::resumePromptTime(resumeSeconds));
    // The order of the entries defines the answer: 0 restarts and 1 resumes. The focus is on 1, so
    // confirming without moving resumes.
    dialog.entries = {QVariantMap{{QStringLiteral("label"), texts.restartFromBeginning()}},
                      QVariantMap{{QStringLiteral("label"), texts.resumePlaybackAction()}}};
    dialog.focusedIndex = 1;
    const std::optional<int> answer = co_await m_screen.dialogs().ask(dialog);
    if (!self)
        co_return;
    fields.isResumePromptVisible = false;
    m_screen.rebuild();

    const Channel channel = fields.currentChannel;
    const PlayerServices &services = m_screen.services();
    // A dialog closed without a choice gives an empty answer, which equals neither 1 nor 0 and so
    // reaches the last branch.
    if (answer == 1) {
        PlayerStartOptions resume;
        resume.startPositionSeconds = resumeSeconds;
        co_await m_screen.startSequence().initializePlayer(resume);
    } else if (answer == 0) {
        // Restarting deletes the saved position before playing. An episode is cleared in both its
        // own store and the history, because the resume lookup is given both; a position left in
        // either could bring the question back.
        if (historyType == QLatin1String("EPISODE") && channel.episodeId && services.episodes)
            co_await services.episodes->removeEpisodeProgress(*channel.episodeId, profileNumber);
        if (historyType == QLatin1String("REPLAY")) {
            if (services.replayProgress)
                co_await services.replayProgress->remove(channel, profileNumber);
        } else if (services.history) {
            co_await services.history->removeFromHistory(channel.streamUrl, historyType, profileId);
        }
        if (!self)
            co_return;
        co_await m_screen.startSequence().initializePlayer(fromStart);
    } else if (m_screen.mounted()) {
        // No choice means leaving the player: fullscreen is ended first, then the home section is
        // selected and the screens above the first are closed. No stream is opened.
        co_await m_screen.controls().setDesktopFullscreen(false);
        if (!self)
            co_return;
        NavigationIndex::instance().setCurrentIndex(NavigationIndex::home);
        m_screen.requestPopToFirst();
    }
}

// Takes over a stream the preview has already opened, without opening it again. It counts as an
// attempt with its own generation, so a newer attempt, such as a channel change, makes the
// remaining steps stop.
QCoro::Task<> PlayerTargetSetup::adoptExistingPlayback()
{
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    PlayerScreenFields &fields = m_screen.fields();
    // The coroutine holds its own share of the handoff, which keeps it alive across the waits.
    const std::shared_ptr<PlayerPlaybackHandoff> handoff = fields.inputs.existingPlayback;
    const int generation = fields.initCoordinator.begin();
    // The evidence starts from the position the preview has already reached, not from zero.
    fields.progressEvidence.begin(fields.currentChannel.streamUrl, m_screen.player().state().position);
    fields.hasOpenedStream = true;
    // The previous event handling is ended before the new one is attached. The test in between
    // keeps an overtaken takeover from attaching its handlers over those of the newer attempt.
    co_await m_screen.events().cancel();
    if (!self || !m_screen.startSequence().isCurrent(generation))
        co_return;
    m_screen.events().attach(fields.providerKind.value_or(QStringLiteral("unknown")), false, QStringLiteral("live"),
                             std::nullopt);
    try {
        co_await handoff->openFuture();
        if (!self || !m_screen.startSequence().isCurrent(generation))
            co_return;
        // A provisional picture from the engine's present state: a preview that is already playing
        // shows without a spinner while the wait below confirms it. If it plays but is short of
        // data, loading is off and buffering on.
        const PlayerState state = m_screen.player().state();
        fields.hasStartedPlayback = state.playing;
        m_screen.controls().setKeepAwake(state.playing);
        fields.isLoading = !state.playing;
        fields.isBuffering = state.buffering;
        m_screen.rebuild();
        // The time allowed counts from here, not from when the preview was opened. False means
        // overtaken or ended by an engine error, so nothing more is written; a time-out throws
        // into the handler below.
        const bool started = co_await m_screen.startSequence().waitForPlaybackStart(
            generation, m_screen.startSequence().startDeadlineMs());
        if (!self || !started || !m_screen.startSequence().isCurrent(generation))
            co_return;
        fields.hasStartedPlayback = true;
        fields.isLoading = false;
        m_screen.rebuild();
        // The state is read again because playback may have been paused during the wait.
        m_screen.controls().setKeepAwake(m_screen.player().state().playing);
        runDetached(m_screen.audio().applyVolumeBoostSetting(), QStringLiteral("Volume boost failed"));
        runDetached(m_screen.audio().scheduleAutoAudioPassthrough(), QStringLiteral("Audio passthrough failed"));
        m_screen.recovery().armLiveCompletionRecoveryReset();
        m_screen.recovery().armVodRecoveryReset();
    } catch (...) {
        // A failure of an overtaken takeover is dropped, so that it cannot put an error over the
        // newer attempt.
        if (!self || !m_screen.startSequence().isCurrent(generation))
            co_return;
        fields.isLoading = false;
        // A message that is already set stays; the general one only fills the gap.
        if (!fields.errorMessage)
            fields.errorMessage = m_screen.l10n().unableToPlayContentRetry();
        m_screen.rebuild();
    }
}

// Logs at once but shows the notice and closes in the next event loop turn, when start() has
// returned. The callback captures only the guard, so it needs nothing from this object.
void PlayerTargetSetup::handleMissingPlaybackTarget()
{
    diagnostics().error(kCategory, QStringLiteral("Missing playback target"),
                        QStringLiteral("The player screen was opened without item, channel, or aggregatedChannel"));
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    QTimer::singleShot(0, &m_screen, [self] {
        if (!self || !self->mounted())
            return;
        self->showSnackBar(QStringLiteral("error"), self->l10n().noStreamAvailable());
        self->requestClose();
    });
}
