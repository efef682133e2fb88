/*
 * Holds the player screen together: it owns the engine and the parts that work on it, keeps the
 * fields those parts share, and gives QML its getters and actions. Playback starts once both the
 * arguments and the finished component are there; an engine is then taken over or made, and the
 * target setup carries on. Actions that take time are coroutines of a part, started detached so
 * that failures end in the log. Because the screen can vanish during a wait, they hold a guarded
 * pointer to it. A replaced or left-over engine goes out through `retire`.
 */
#include "features/player/presentation/screen/engine_player_screen_state.h"

#include "core/l10n/app_texts.h"
#include "core/services/diagnostics_service.h"
#include "core/storage/preferences_store.h"
#include "core/utils/clock.h"
#include "features/player/data/player_catalog_lookups.h"
#include "features/player/domain/episodes/episode_identity.h"
#include "features/player/domain/stream/stream_request_rules.h"
#include "features/player/domain/tracks/track_rules.h"
#include "features/player/playback/player.h"
#include "features/player/playback/player_playback_handoff.h"
#include "features/player/playback/player_retirement.h"
#include "features/player/presentation/live/live_channel_browser_session.h"
#include "features/player/presentation/route/player_route_arguments.h"
#include "features/player/presentation/screen/detached_step.h"
#include "features/player/presentation/screen/player_audio_policies.h"
#include "features/player/presentation/screen/player_controls.h"
#include "features/player/presentation/screen/player_dialog_host.h"
#include "features/player/presentation/screen/player_input.h"
#include "features/player/presentation/screen/player_live_actions.h"
#include "features/player/presentation/screen/player_live_catchup.h"
#include "features/player/presentation/screen/player_next_episode.h"
#include "features/player/presentation/screen/player_playback_events.h"
#include "features/player/presentation/screen/player_progress.h"
#include "features/player/presentation/screen/player_quality_variants.h"
#include "features/player/presentation/screen/player_recovery.h"
#include "features/player/presentation/screen/player_skip_segments.h"
#include "features/player/presentation/screen/player_start_sequence.h"
#include "features/player/presentation/screen/player_target_setup.h"
#include "features/player/presentation/screen/player_track_choices.h"
#include "features/player/presentation/screen/player_zapping.h"
#include "features/tmdb/providers/tmdb_lookup_providers.h"
#include "shared/widgets/app_snack_bar.h"

#include <QLocale>

namespace {

const QString kCategory = QStringLiteral("PLAYER");

// One flag for the whole process, so the log line appears for the first engine start and not on
// each player screen.
bool &engineBindingAnnounced()
{
    static bool announced = false;
    return announced;
}

} // namespace

EnginePlayerScreenState::EnginePlayerScreenState(QObject *parent)
    : EnginePlayerScreenState(PlayerServices::current(), PlayerRouteInputs(), parent)
{
}

EnginePlayerScreenState::EnginePlayerScreenState(PlayerServices services, PlayerRouteInputs inputs, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    // The inputs are in place before the parts are built, since the parts get a reference to this
    // object.
    m_fields.inputs = std::move(inputs);
    createParts();
}

void EnginePlayerScreenState::createParts()
{
    // The order matters to the constructors: a part created further down is still null while an
    // earlier one is being built, so a constructor must not reach for it through the screen.
    m_dialogs = std::make_unique<PlayerDialogHost>();
    m_browserSession = std::make_unique<LiveChannelBrowserSession>();
    m_controls = std::make_unique<PlayerControls>(*this);
    m_start = std::make_unique<PlayerStartSequence>(*this);
    m_target = std::make_unique<PlayerTargetSetup>(*this);
    m_events = std::make_unique<PlayerPlaybackEvents>(*this);
    m_audio = std::make_unique<PlayerAudioPolicies>(*this);
    m_recovery = std::make_unique<PlayerRecovery>(*this);
    m_progress = std::make_unique<PlayerProgress>(*this);
    m_nextEpisode = std::make_unique<PlayerNextEpisode>(*this);
    m_skip = std::make_unique<PlayerSkipSegments>(*this);
    m_zapping = std::make_unique<PlayerZapping>(*this);
    m_catchup = std::make_unique<PlayerLiveCatchup>(*this);
    m_tracks = std::make_unique<PlayerTrackChoices>(*this);
    m_quality = std::make_unique<PlayerQualityVariants>(*this);
    m_input = std::make_unique<PlayerInput>(*this);
    m_liveActions = std::make_unique<PlayerLiveActions>(*this);
    // The string form of `connect` lets one loop serve parts of different classes. The signal
    // names are checked at run time only, so renaming `changed` in a part breaks this without a
    // compile error.
    for (QObject *part : std::initializer_list<QObject *>{m_controls.get(), m_nextEpisode.get(), m_skip.get(),
                                                          m_zapping.get(), m_catchup.get()})
        connect(part, SIGNAL(changed()), this, SIGNAL(stateChanged()));
}

EnginePlayerScreenState::~EnginePlayerScreenState()
{
    diagnostics().debug(kCategory, QStringLiteral("[SYNC] [Player] Disposing player resources..."));
    m_destroying = true;
    // Running attempts, sessions and timers are stopped here while the parts still exist; the
    // members themselves are destroyed after this body has ended.
    m_fields.initCoordinator.dispose();
    m_zapping->abortZapSession();
    m_events->cancelNow();
    m_progress->stopAutoSaveTimer();
    m_controls->cancelTimers();
    m_zapping->cancelTimers();
    m_recovery->cancelTimers();
    m_controls->setKeepAwake(false);
    m_catchup->stop();
    // An engine that was disposed on leaving is only handed over for deletion; any other is
    // disposed first. The coroutine takes the engine with it and can outlast this object.
    if (m_player)
        retire(std::move(m_player), !m_fields.playerDisposedOnLeave);
}

void EnginePlayerScreenState::componentComplete()
{
    // Arguments and completion may come in either order: whichever is second calls `start`.
    m_componentComplete = true;
    if (m_arguments)
        start();
}

void EnginePlayerScreenState::setArguments(PlayerRouteArguments *arguments)
{
    if (m_arguments == arguments)
        return;
    m_arguments = arguments;
    // Once started, new arguments change the property but no longer what is being played.
    if (arguments && !m_started)
        m_fields.inputs = arguments->inputs();
    emit argumentsChanged();
    if (m_componentComplete && arguments)
        start();
}

// Runs once per screen. A failing engine does not end it early: the steps that need a player are
// skipped, and the screen is still rebuilt to show the error.
void EnginePlayerScreenState::start()
{
    if (m_started)
        return;
    m_started = true;
    m_skip->loadSkipBehaviorSettings();
    const PlayerRouteInputs &inputs = m_fields.inputs;
    if (!inputs.existingPlayback && !engineBindingAnnounced()) {
        engineBindingAnnounced() = true;
        diagnostics().debug(kCategory, QStringLiteral("[Player] Playback engine binding initialised"));
    }
    // The channel is looked at before the item because the gate stores the resolved path in the
    // channel and leaves the item beside it. Taking the item first would give the policy the
    // unresolved address.
    const QString initialUrl = inputs.channel ? effectivePlaybackUrl(inputs.channel->localPlaybackPath(), inputs.channel->streamUrl)
                               : inputs.item ? inputs.item->channel().streamUrl
                               : inputs.aggregatedChannel ? inputs.aggregatedChannel->streamUrl : QString();
    // A missing preferences store and a setting never written both count as false.
    PlayerBackendDecisionPolicy::decide(m_services.preferences &&
                                            m_services.preferences->getBool(QStringLiteral("player_compatibility_mode")).value_or(false),
                                        initialUrl, FeatureFlags::playerForceCompatibilityMode());
    try {
        // With a handoff the engine changes owner and no new one is made, so its configuration
        // step below is left out as well.
        if (inputs.existingPlayback)
            m_player = inputs.existingPlayback->takePlayer();
        else
            m_player = createPlayer();
    } catch (...) {
        diagnostics().error(kCategory, QStringLiteral("Player engine could not start"), std::nullopt,
                            std::current_exception());
        // Without an engine no playback event will arrive to end the loading state, so it is ended
        // here. From now on `m_player` is null, which is why the getters test it.
        m_fields.isLoading = false;
        m_fields.errorMessage = AppTexts::instance().table().unableToPlayContentRetry();
    }
    // Called after a failed start too, so that the controls and QML learn what `m_player` is now,
    // even if that is null.
    m_controls->followPlayer();
    emit playerReplaced();
    if (m_player && !inputs.existingPlayback)
        m_start->beginConfiguringLibmpvOptions();
    if (m_player)
        m_target->start();
    rebuild();
}

PlayerEnvironment &EnginePlayerScreenState::environment() const
{
    // Precondition: the services carry an environment. Code here that may run without one tests
    // the pointer itself.
    return *m_services.environment;
}

Clock &EnginePlayerScreenState::clock() const
{
    return m_services.clock ? *m_services.clock : Clock::system();
}

const AppLocalizations &EnginePlayerScreenState::l10n() const
{
    return AppTexts::instance().table();
}

std::unique_ptr<Player> EnginePlayerScreenState::createPlayer() const
{
    // A factory takes full charge of the engine; the title and the headless setting below do not
    // reach it.
    if (m_services.engineFactory)
        return m_services.engineFactory();
    PlayerConfiguration configuration;
    configuration.title = PlayerConfiguration::defaultTitle();
    configuration.headless = m_services.headlessEngine;
    return std::make_unique<Player>(configuration);
}

void EnginePlayerScreenState::replacePlayer(std::unique_ptr<Player> player)
{
    // The new engine is in place and announced before the old one is retired, so listeners have
    // moved on by the time its deletion is requested.
    std::unique_ptr<Player> old = std::exchange(m_player, std::move(player));
    m_controls->followPlayer();
    emit playerReplaced();
    // Passing false means the old engine is not disposed here, only handed over for deletion.
    if (old)
        retire(std::move(old), false);
}

QCoro::Task<> EnginePlayerScreenState::disposePlayerOnLeave()
{
    // An attempt still on its way would go on with the disposed engine and show its failure while the
    // screen closes.
    m_fields.initCoordinator.dispose();
    if (!m_player)
        co_return;
    // Closing the screen can destroy it during either wait below, and the destructor then moves
    // the engine out of `m_player`. The guard is tested before the member is used again.
    const QPointer<EnginePlayerScreenState> self = guard();
    co_await m_player->stop();
    if (!self)
        co_return;
    co_await m_player->dispose();
    // Set only after both steps have succeeded, to spare the destructor a second dispose. If one
    // of them throws, the flag stays false and the destructor disposes the engine.
    if (self)
        m_fields.playerDisposedOnLeave = true;
}

// The destructor starts this, so it must not touch a member after its wait: it works on its own
// parameter and the global log. The engine stays alive in the coroutine's frame until it is handed
// on.
QCoro::Task<> EnginePlayerScreenState::retire(std::unique_ptr<Player> player, bool dispose)
{
    if (dispose) {
        try {
            co_await player->dispose();
        } catch (...) {
            diagnostics().debug(kCategory, QStringLiteral("[Player] Dispose error (ignored): ") +
                                               ErrorDescription(std::current_exception()).text);
        }
    }
    // Outside the try block, so an engine whose dispose failed is still handed over for deletion.
    PlayerRetirement::deleteLater(std::move(player));
}

void EnginePlayerScreenState::requestClose()
{
    // Set before the signal, so that whatever runs in answer to the close already sees the screen
    // as leaving.
    m_fields.isLeaving = true;
    emit closeRequested(false);
}

void EnginePlayerScreenState::requestPopToFirst()
{
    emit popToFirstRequested();
}

void EnginePlayerScreenState::showSnackBar(const QString &kind, const QString &text)
{
    // A late result of a detached step may still arrive here; it shows nothing once the screen is
    // no longer mounted.
    if (!mounted())
        return;
    if (kind == QLatin1String("error"))
        AppSnackBar::instance().error(text);
    else if (kind == QLatin1String("success"))
        AppSnackBar::instance().success(text);
    else if (kind == QLatin1String("warning"))
        AppSnackBar::instance().warning(text);
    else
        AppSnackBar::instance().info(text);
}

void EnginePlayerScreenState::refreshCurrentEpisodeCode()
{
    const Channel channel = m_fields.currentChannel;
    // The code the channel itself carries is shown at once, and an old code is cleared if there is
    // none. The database is asked only for an episode without a code.
    const std::optional<QString> fromChannel = EpisodeIdentity::resolveEpisodeCodeFromChannel(channel);
    if (fromChannel != m_fields.episodeCode) {
        m_fields.episodeCode = fromChannel;
        rebuild();
    }
    // Counted up even when no lookup follows, which makes an earlier answer stale. If a lookup
    // starts as generation 4 and the channel then changes, the field is 5, and the late answer
    // with its 4 is dropped.
    const int generation = ++m_fields.episodeCodeGeneration;
    const qint64 profileId = m_services.environment ? m_services.environment->activeProfileIdInt() : 0;
    // A lookup needs an episode id, a valid profile and a database; without one of them the code
    // stays empty.
    if (fromChannel || channel.itemType != QLatin1String("EPISODE") || !channel.episodeId || profileId <= 0 ||
        !m_services.db)
        return;
    // The lambda captures nothing on purpose: its closure dies when this function returns, while
    // parameters are kept in the coroutine's frame.
    const auto lookup = [](QPointer<EnginePlayerScreenState> self, Channel channel, int generation,
                           qint64 profileId) -> QCoro::Task<> {
        // No test of `self` is needed yet, because the coroutine runs straight from the call to
        // its first wait. The lookup object lives in the frame for the whole wait.
        PlayerCatalogLookups lookups(*self->m_services.db);
        const std::optional<EpisodeNumbers> numbers = co_await lookups.episodeNumbers(*channel.episodeId, profileId);
        // The generation catches a newer refresh, and the target comparison catches a current
        // channel that changed without one.
        if (!self || !self->mounted() || self->m_fields.episodeCodeGeneration != generation ||
            !EpisodeIdentity::isSameEpisodeTarget(channel, self->m_fields.currentChannel))
            co_return;
        const std::optional<QString> code =
            numbers ? std::optional<QString>(episodeCode(numbers->seasonNumber, numbers->episodeNumber)) : std::nullopt;
        if (code != self->m_fields.episodeCode) {
            self->m_fields.episodeCode = code;
            self->rebuild();
        }
    };
    runDetached(lookup(guard(), channel, generation, profileId), QStringLiteral("Episode code lookup failed"));
}

QString EnginePlayerScreenState::errorTitle() const
{
    const AppLocalizations &texts = l10n();
    if (!m_fields.serverErrorKind)
        return texts.playbackErrorTitle();
    switch (*m_fields.serverErrorKind) {
    case ServerErrorKind::contentUnavailable:
        return texts.contentUnavailableTitle();
    case ServerErrorKind::serverRejected:
        return texts.serverRejectedTitle();
    case ServerErrorKind::connectionLimit:
        return texts.connectionLimitTitle();
    case ServerErrorKind::sourceRemoved:
        return texts.sourceRemovedTitle();
    }
    // The switch has no default, so compilers can warn when a new error kind lacks its text; this
    // line answers for a value outside the enum.
    return texts.playbackErrorTitle();
}

QString EnginePlayerScreenState::errorDetail() const
{
    const AppLocalizations &texts = l10n();
    // The rules take a bare language code. A locale named "fr" becomes "fr_FR" through QLocale,
    // and the part before the underscore is "fr".
    if (!m_fields.serverErrorKind)
        return PlaybackErrorRules::defaultPlaybackErrorDetail(QLocale(texts.localeName()).name().section(QLatin1Char('_'), 0, 0));
    switch (*m_fields.serverErrorKind) {
    case ServerErrorKind::contentUnavailable:
        return texts.contentUnavailableDetail();
    case ServerErrorKind::serverRejected:
        return texts.serverRejectedDetail();
    case ServerErrorKind::connectionLimit:
        return texts.connectionLimitDetail();
    case ServerErrorKind::sourceRemoved:
        return texts.sourceRemovedDetail();
    }
    return QString();
}

QString EnginePlayerScreenState::displayTitle() const
{
    // Until the target is ready the current channel may not be the one to be played, so no title
    // is shown.
    if (!m_fields.isPlaybackTargetReady)
        return QString();
    return EpisodeIdentity::resolveCurrentDisplayTitle(m_fields.currentChannel, metadataTitle());
}

qint64 EnginePlayerScreenState::programmeChannelId() const
{
    return m_catchup->programmeChannelId();
}

QObject *EnginePlayerScreenState::videoController() const
{
    return m_player ? &m_player->videoController() : nullptr;
}

bool EnginePlayerScreenState::favoriteAvailable() const
{
    return m_fields.isPlaybackTargetReady &&
           PlayerProgressRules::favoriteTargetFor(m_fields.currentChannel, m_fields.favoriteSeries).has_value();
}

bool EnginePlayerScreenState::canRewindThroughCatchup() const
{
    return m_catchup->canRewindThroughCatchup();
}

bool EnginePlayerScreenState::quickNextEpisodeVisible() const
{
    return m_nextEpisode->isQuickNextEpisodeActionVisible();
}

bool EnginePlayerScreenState::audioActionVisible() const
{
    // The player is null before the start and after a failed one; the action is hidden then.
    return m_player && TrackRules::shouldShowAudioTrackAction(isLive(), m_player->state());
}

bool EnginePlayerScreenState::subtitleActionVisible() const
{
    return m_player && TrackRules::shouldShowSubtitleTrackAction(isLive(), m_player->state());
}

QString EnginePlayerScreenState::changeSourceLabel() const
{
    return l10n().localeName().startsWith(QLatin1String("fr")) ? QStringLiteral("Changer de source")
                                                              : QStringLiteral("Change source");
}

// QML gets plain pointers to these parts; the screen keeps ownership, and they end with it.
QObject *EnginePlayerScreenState::controlsObject() const { return m_controls.get(); }
QObject *EnginePlayerScreenState::zappingObject() const { return m_zapping.get(); }
QObject *EnginePlayerScreenState::nextEpisodeObject() const { return m_nextEpisode.get(); }
QObject *EnginePlayerScreenState::skipObject() const { return m_skip.get(); }
QObject *EnginePlayerScreenState::catchupObject() const { return m_catchup.get(); }
QObject *EnginePlayerScreenState::dialogsObject() const { return m_dialogs.get(); }

bool EnginePlayerScreenState::handleKey(int key, int phase, bool rootKeyHasFocus)
{
    // The key counts as unhandled until there is a target, which leaves it to the caller.
    if (!m_fields.isPlaybackTargetReady)
        return false;
    return m_input->handleKeyEvent(key, phase, rootKeyHasFocus);
}

void EnginePlayerScreenState::handleBackRequest()
{
    // Back must work during loading as well, so the screen closes directly without going through
    // the input part.
    if (!m_fields.isPlaybackTargetReady) {
        requestClose();
        return;
    }
    runDetached(m_input->handleBackNavigation(), QStringLiteral("Leaving the player failed"));
}

void EnginePlayerScreenState::goBack()
{
    runDetached(m_input->goBack(), QStringLiteral("Leaving the player failed"));
}

void EnginePlayerScreenState::retry()
{
    // The guard comes in as a parameter and not as a capture, because the closure is gone before
    // the coroutine ends.
    const auto action = [](QPointer<EnginePlayerScreenState> self) -> QCoro::Task<> {
        // Repeated presses while an attempt is running are dropped, so two initialisations started
        // here never overlap.
        if (!self || self->m_retryRunning)
            co_return;
        self->m_retryRunning = true;
        try {
            PlayerStartOptions options;
            // The position is asked for by stream address, which ties it to the channel that is
            // current now.
            options.startPositionSeconds = self->m_fields.retryPosition.secondsFor(self->m_fields.currentChannel.streamUrl);
            co_await self->m_start->initializePlayer(options);
        } catch (...) {
            diagnostics().warning(kCategory, QStringLiteral("Retry failed"), std::nullopt, std::current_exception());
        }
        // Reached after a failure too, since the exception is caught above; a flag left standing
        // would block later retries.
        if (self)
            self->m_retryRunning = false;
    };
    runDetached(action(guard()), QStringLiteral("Retry failed"));
}

void EnginePlayerScreenState::openChannelBrowser()
{
    runDetached(m_zapping->openLiveChannelBrowser(), QStringLiteral("Channel browser failed"));
}

void EnginePlayerScreenState::toggleFavorite()
{
    runDetached(m_progress->toggleFavorite(), QStringLiteral("Favourite toggle failed"));
}

void EnginePlayerScreenState::showQualityPicker()
{
    runDetached(m_quality->showQualitySelectionDialog(), QStringLiteral("Quality switch failed"));
}

void EnginePlayerScreenState::showAudioTracks()
{
    runDetached(m_tracks->showAudioTrackDialog(), QStringLiteral("Audio track choice failed"));
}

void EnginePlayerScreenState::showSubtitles()
{
    runDetached(m_tracks->showSubtitleDialog(), QStringLiteral("Subtitle choice failed"));
}

void EnginePlayerScreenState::showStreamInfo()
{
    runDetached(m_tracks->showStreamInfo(), QStringLiteral("Stream information failed"));
}

void EnginePlayerScreenState::showMoreActions()
{
    runDetached(m_liveActions->showLivePlayerActions(), QStringLiteral("Live actions failed"));
}

void EnginePlayerScreenState::showProgrammeDetails()
{
    runDetached(m_liveActions->showLiveProgramDetails(), QStringLiteral("Programme details failed"));
}

void EnginePlayerScreenState::skipToNextEpisode()
{
    m_controls->startHideControlsTimer();
    runDetached(m_nextEpisode->skipToNextEpisode(), QStringLiteral("Next episode failed"));
}

void EnginePlayerScreenState::refreshMetadataTitle()
{
    const Channel &channel = m_fields.currentChannel;
    // Stays null for a channel that is neither a film nor an episode with a usable id; no watch is
    // made then.
    const ProviderFamily<TmdbLookupValue, qint64> *titles = nullptr;
    qint64 id = 0;
    if (channel.itemType == QLatin1String("MOVIE") && channel.id >= 1) {
        titles = &movieTitleProvider;
        id = channel.id;
    } else if (channel.itemType == QLatin1String("EPISODE") && channel.seriesId && *channel.seriesId >= 1) {
        titles = &seriesTitleProvider;
        id = *channel.seriesId;
    }
    // Read while the old watch is still in place, so that the comparison at the end sees a real
    // change of title.
    const std::optional<QString> before = metadataTitle();
    std::unique_ptr<ProviderWatch<TmdbLookupValue>> watch;
    if (titles && m_services.providers)
        watch = std::make_unique<ProviderWatch<TmdbLookupValue>>(*m_services.providers, *titles, id, &AsyncValueBase::changed,
                                                                 [this] {
                                                                     if (mounted())
                                                                         rebuild();
                                                                 });
    // An empty `watch` is moved in as well: switching from a film to a live channel thereby drops
    // the film's title.
    m_metadataTitleWatch = std::move(watch);
    // A title kept from an earlier look is there at once.
    if (metadataTitle() != before)
        rebuild();
}

std::optional<QString> EnginePlayerScreenState::metadataTitle() const
{
    const TmdbLookupValue *title = m_metadataTitleWatch ? m_metadataTitleWatch->holder() : nullptr;
    // No watch, no answer yet and an answer without a title all come out as empty, and the display
    // title is resolved without it.
    return title && title->value() ? *title->value() : std::nullopt;
}

void EnginePlayerScreenState::applicationStateChanged(int state)
{
    // The number is cast unchecked, so the caller must pass a value of
    // `ApplicationLifecycleState`.
    m_events->onApplicationStateChanged(static_cast<ApplicationLifecycleState>(state));
}
