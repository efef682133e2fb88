/*
 * Plays a trailer preview for the selected hero item. A selection waits out a dwell time, then one
 * coroutine resolves the trailer key, resolves a stream, opens a media session and plays it; the
 * session's events move the state to playing, after a further delay to cinematic, and back to idle
 * at the end or on an error. Each selection and each hiding of the route raises m_generation, and
 * work begun under an older number gives up at its next check. While the route is hidden, a
 * selection is only remembered and starts once the route is visible again.
 */
#include "features/home/spotlight/home_hero_preview_controller.h"

#include "core/services/diagnostics_service.h"

#include <QPointer>

namespace {

void log(const QString &message)
{
    diagnostics().debug(QStringLiteral("HERO_PREVIEW"), QStringLiteral("[HERO_PREVIEW] ") + message);
}

void logFailure(const QString &message, const std::exception &error)
{
    diagnostics().warning(QStringLiteral("HERO_PREVIEW"), QStringLiteral("[HERO_PREVIEW] ") + message, std::nullopt,
                          ErrorDescription(error));
}

QString text(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString text(const std::optional<QString> &value)
{
    return value.value_or(QStringLiteral("null"));
}

QString text(const std::optional<TrailerTarget> &target)
{
    if (!target)
        return QStringLiteral("null");
    if (const auto *movie = std::get_if<MovieTrailerTarget>(&*target))
        return QStringLiteral("movie(") + QString::number(movie->movieId) + u')';
    const auto &series = std::get<SeriesTrailerTarget>(*target);
    return QStringLiteral("series(") + QString::number(series.seriesId) + QStringLiteral(", ") + text(series.trailerKey) +
           u')';
}

QString text(const TrailerPlaybackEvent &event)
{
    if (std::holds_alternative<TrailerPlaybackReady>(event))
        return QStringLiteral("ready");
    if (std::holds_alternative<TrailerPlaybackPlaying>(event))
        return QStringLiteral("playing");
    if (std::holds_alternative<TrailerPlaybackCompleted>(event))
        return QStringLiteral("completed");
    return QStringLiteral("error");
}

// Released without waiting: the session finishes its own release.
QCoro::Task<> releaseDetached(std::shared_ptr<TrailerMediaSession> session)
{
    // The session is held by value in this coroutine's frame, so it lives until its release ends
    // even if the controller is gone. Nobody awaits this task, so a failure is logged here.
    try {
        co_await session->dispose();
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Session release failed"), error);
    }
}

} // namespace

HomeHeroPreviewController::HomeHeroPreviewController(HomeHeroPreviewServices services, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_clock(clock)
{
}

HomeHeroPreviewController::~HomeHeroPreviewController()
{
    dispose();
}

// Tears down whatever the previous selection had running, then starts the dwell time for the new
// one. Without a key or a target, or when previews are disabled, it goes to idle but still stores
// the selection, so that onRouteVisible can start it later.
void HomeHeroPreviewController::onSelectionChanged(bool enabled, const std::optional<QString> &itemKey,
                                                   const std::optional<TrailerTarget> &target)
{
    if (m_disposed)
        return;
    log(QStringLiteral("onSelectionChanged: itemKey=") + text(itemKey) + QStringLiteral(", target=") + text(target) +
        QStringLiteral(", enabled=") + text(enabled) + QStringLiteral(", activeKey=") + text(m_value.itemKey) +
        QStringLiteral(", state=") + heroPreviewStateName(m_value.state));
    if (!m_routeVisible) {
        // Only the newest selection is kept, and its enabled flag is dropped because
        // onRouteVisible brings its own.
        m_pendingSelection = std::make_pair(itemKey, target);
        return;
    }
    // Repeating the current selection must not restart a preview that is waiting or playing. A
    // selection without a key does not count as a repeat.
    if (itemKey && itemKey == m_value.itemKey && target == m_value.target && enabled == m_enabled)
        return;
    m_enabled = enabled;
    cancelTimers();
    m_userInteracted = false;
    releasePendingResolve();
    disposeSession(QStringLiteral("selection_changed(") + itemKey.value_or(QString()) + u')');
    const qint64 generation = ++m_generation;
    if (enabled && itemKey && target) {
        publish({HeroPreviewState::waiting, itemKey, target, generation, false});
        const QPointer<HomeHeroPreviewController> self(this);
        // The timer's callback carries its own copy of the target and a guarded pointer, so it
        // does not depend on this call's arguments or on the controller still being there.
        m_dwellTimer = m_clock.startTimer(kDwell, [self, generation, dwellTarget = *target] {
            if (self)
                self->dwellExpired(generation, dwellTarget);
        });
        return;
    }
    publish({HeroPreviewState::idle, itemKey, target, generation, false});
}

void HomeHeroPreviewController::onRouteVisible(bool enabled)
{
    if (m_disposed || m_routeVisible)
        return;
    log(QStringLiteral("onRouteVisible (enabled=") + text(enabled) + u')');
    m_routeVisible = true;
    const auto pending = std::exchange(m_pendingSelection, std::nullopt);
    if (pending) {
        // The old value is cleared first, or the repeat check in onSelectionChanged could take the
        // selection for the current one and start nothing. It is assigned directly, so listeners
        // do not see the empty state.
        m_value = {};
        onSelectionChanged(enabled, pending->first, pending->second);
    } else if (m_value.itemKey && m_value.target) {
        const HomeHeroPreviewState kept = m_value;
        m_value = {};
        onSelectionChanged(enabled, kept.itemKey, kept.target);
    }
}

void HomeHeroPreviewController::onRouteHidden()
{
    if (m_disposed || !m_routeVisible)
        return;
    log(QStringLiteral("onRouteHidden (activeKey=") + text(m_value.itemKey) + u')');
    m_routeVisible = false;
    // A resolve or an open that is still running finds its number outdated when it resumes, so it
    // cannot start playback behind the hidden route.
    ++m_generation;
    cancelTimers();
    releasePendingResolve();
    disposeSession(QStringLiteral("onRouteHidden"));
    stopToIdle();
    notify();
}

// Returns true only when the interaction ended cinematic mode. During plain playback it cancels
// the coming switch and returns false; in the other states it does nothing. The flag it sets holds
// until the next new selection, so later playing events do not bring cinematic mode back.
bool HomeHeroPreviewController::onUserInteraction()
{
    if (m_disposed)
        return false;
    if (m_value.state == HeroPreviewState::cinematic) {
        m_userInteracted = true;
        publish(m_value.copyWith(HeroPreviewState::playing));
        notify();
        return true;
    }
    if (m_value.state == HeroPreviewState::playing) {
        m_userInteracted = true;
        m_cinematicTimer.reset();
    }
    return false;
}

void HomeHeroPreviewController::dispose()
{
    if (m_disposed)
        return;
    cancelTimers();
    releasePendingResolve();
    disposeSession(QStringLiteral("controller_disposed"));
    // Set last, after the timers, the pending resolve and the session are let go. From then on
    // notify emits nothing and the public calls return early, so calling dispose again, as the
    // destructor does, is harmless.
    m_disposed = true;
}

// Runs one preview from the end of the dwell time to playback. After each await it checks the
// guard before touching a member, then the generation, since the controller may have gone or the
// selection may have changed meanwhile.
QCoro::Task<> HomeHeroPreviewController::dwellExpired(qint64 generation, TrailerTarget target)
{
    const QPointer<HomeHeroPreviewController> self(this);
    // The awaits go through this local copy, because m_services ends with the controller.
    const HomeHeroPreviewServices services = m_services;
    m_dwellTimer.reset();
    log(QStringLiteral("Dwell expired for gen=") + QString::number(generation) + QStringLiteral(", activeGen=") +
        QString::number(m_generation) + QStringLiteral(", target=") + text(std::optional(target)));
    if (!isCurrent(generation))
        co_return;
    publish(m_value.copyWith(HeroPreviewState::loading));

    std::optional<QString> key;
    try {
        key = co_await services.keys->resolveKey(target);
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("keyResolver.resolveKey failed"), error);
        if (self && self->isCurrent(generation))
            self->publish(self->m_value.copyWith(HeroPreviewState::idle));
        co_return;
    }
    if (!self || !isCurrent(generation))
        co_return;
    // A key made only of spaces counts as no key.
    const QString trimmedKey = key.value_or(QString()).trimmed();
    if (trimmedKey.isEmpty()) {
        log(QStringLiteral("No trailer key found for target=") + text(std::optional(target)));
        publish(m_value.copyWith(HeroPreviewState::idle));
        co_return;
    }

    // Remembered so that a later playback failure can evict the stream resolved for it.
    m_lastTrailerKey = trimmedKey;
    releasePendingResolve();
    // The token tells this resolve from another one of the same key, so that each run gives up
    // only its own.
    const TrailerRequestToken token = TrailerRequestToken::fresh();
    m_pending = PendingResolution{trimmedKey, token};
    std::optional<TrailerStream> stream;
    try {
        stream = co_await services.streams->resolve(trimmedKey, token);
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("streamResolver.resolve failed for ") + trimmedKey, error);
        if (self) {
            // Passing the token leaves a newer run's pending resolve untouched, so this comes
            // before the generation check.
            self->releasePendingResolve(token);
            if (self->isCurrent(generation))
                self->stopToIdle();
        }
        co_return;
    }
    if (!self)
        co_return;
    // The resolution has ended: nothing is left to abandon.
    if (m_pending && m_pending->token == token)
        m_pending.reset();
    if (!isCurrent(generation))
        co_return;
    if (!stream) {
        log(QStringLiteral("No stream resolved for ") + trimmedKey);
        stopToIdle();
        co_return;
    }

    // Picture and sound come from the same variant: when the light video is used, a missing light
    // sound address is not replaced by the main one.
    const bool light = stream->lightVideoUrl && !stream->lightVideoUrl->isEmpty();
    TrailerMediaRequest request{light ? *stream->lightVideoUrl : stream->videoUrl,
                                light ? stream->lightAudioUrl : stream->audioUrl, kInitialVolume};
    log(QStringLiteral("Opening preview for ") + trimmedKey + QStringLiteral(" (externalPreviewAudio=") +
        text(request.audioUrl.has_value()) + u')');
    std::shared_ptr<TrailerMediaSession> session;
    try {
        session = co_await services.media->open(std::move(request));
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("mediaAdapter.open failed for ") + trimmedKey, error);
        if (self && self->isCurrent(generation))
            self->stopToIdle();
        co_return;
    }
    if (!self || !isCurrent(generation)) {
        if (self)
            log(QStringLiteral("Session opened for stale generation (") + QString::number(generation) +
                QStringLiteral(" vs ") + QString::number(self->m_generation) + QStringLiteral("), disposing"));
        // The session was not yet stored in m_session, so disposeSession would not find it and it
        // has to be released here.
        releaseDetached(session);
        co_return;
    }

    m_session = session;
    // Listeners hear of the session before playback begins, while the state is still loading.
    notify();
    // Subscribed before play(), so that events raised while playback starts are not missed.
    m_subscription = session->listen([self, generation](const TrailerPlaybackEvent &event) {
        if (self)
            self->handleEvent(event, generation);
    });
    log(QStringLiteral("Calling session.play() for ") + trimmedKey);
    try {
        // The local pointer keeps the session alive through this await even if a new selection
        // empties m_session.
        co_await session->play();
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("session.play failed for ") + trimmedKey, error);
        if (self && self->isCurrent(generation)) {
            // A stream that would not play is evicted, so that the next attempt on this key does
            // not get the same one from the cache.
            self->evictLastKey();
            self->stopToIdle();
            self->disposeSession(QStringLiteral("session_play_failed"));
            self->notify();
        }
    }
}

void HomeHeroPreviewController::handleEvent(const TrailerPlaybackEvent &event, qint64 generation)
{
    // A session being released can still send events; those of an older generation must not alter
    // the new selection's state.
    if (!isCurrent(generation))
        return;
    log(QStringLiteral("event: ") + text(event) + QStringLiteral(" (gen=") +
        QString::number(generation) + u')');
    if (std::holds_alternative<TrailerPlaybackPlaying>(event)) {
        publish(m_value.copyWith(HeroPreviewState::playing, std::nullopt, true));
        notify();
        // Each playing event starts the cinematic delay afresh, so playback that resumes after an
        // interruption waits the full delay again. After a user interaction no new timer is
        // started.
        m_cinematicTimer.reset();
        if (!m_userInteracted) {
            const QPointer<HomeHeroPreviewController> self(this);
            m_cinematicTimer = m_clock.startTimer(kCinematicDelay, [self, generation] {
                if (self)
                    self->enterCinematic(generation);
            });
        }
    } else if (std::holds_alternative<TrailerPlaybackCompleted>(event)) {
        m_cinematicTimer.reset();
        stopToIdle();
        disposeSession(QStringLiteral("playback_completed"));
        // stopToIdle has already announced the idle state, but at that point the session was still
        // set; this second signal tells listeners that it is gone.
        notify();
    } else if (const auto *failure = std::get_if<TrailerPlaybackError>(&event)) {
        diagnostics().warning(QStringLiteral("HERO_PREVIEW"), QStringLiteral("[HERO_PREVIEW] Playback ERROR event"),
                              failure->error);
        evictLastKey();
        stopToIdle();
        disposeSession(QStringLiteral("playback_error"));
        notify();
    }
}

void HomeHeroPreviewController::enterCinematic(qint64 generation)
{
    m_cinematicTimer.reset();
    // The timer may fire after things have moved on, so everything that allows the switch is
    // tested again; only a current, untouched preview in the playing state goes cinematic.
    if (m_disposed || m_generation != generation || m_userInteracted || m_value.state != HeroPreviewState::playing)
        return;
    log(QStringLiteral("Entering cinematic mode (gen=") + QString::number(generation) + u')');
    publish(m_value.copyWith(HeroPreviewState::cinematic));
}

void HomeHeroPreviewController::stopToIdle()
{
    publish(m_value.copyWith(HeroPreviewState::idle, m_generation, false));
}

void HomeHeroPreviewController::publish(const HomeHeroPreviewState &value)
{
    // Equal states are not announced, so callers may publish freely; a change in the session alone
    // needs its own notify.
    if (m_value == value)
        return;
    m_value = value;
    notify();
}

void HomeHeroPreviewController::notify()
{
    if (!m_disposed)
        emit changed();
}

void HomeHeroPreviewController::cancelTimers()
{
    m_dwellTimer.reset();
    m_cinematicTimer.reset();
}

// Without a token it abandons whatever is pending; with one, only a resolve that carries the same
// token.
void HomeHeroPreviewController::releasePendingResolve(const std::optional<TrailerRequestToken> &expectedToken)
{
    if (!m_pending || (expectedToken && !(*expectedToken == m_pending->token)))
        return;
    // The member is emptied before the call, so a resolve is abandoned once at most, even if the
    // call leads back here.
    const PendingResolution pending = *std::exchange(m_pending, std::nullopt);
    m_services.streams->abandon(pending.key, pending.token);
}

void HomeHeroPreviewController::disposeSession(const QString &reason)
{
    log(QStringLiteral("_disposeSession (") + reason + QStringLiteral("), hadSession=") + text(m_session != nullptr));
    // Both members are emptied before the release begins, so a second call finds no session and
    // only logs. The subscription ends when this function returns, without waiting for the
    // release.
    std::shared_ptr<TrailerMediaSession> session = std::exchange(m_session, nullptr);
    const std::unique_ptr<TrailerEventSubscription> subscription = std::exchange(m_subscription, nullptr);
    if (session)
        releaseDetached(std::move(session));
}

void HomeHeroPreviewController::evictLastKey()
{
    if (!m_lastTrailerKey)
        return;
    log(QStringLiteral("Evicting key from cache: ") + *m_lastTrailerKey);
    // The key stays remembered after the eviction, until the next resolve replaces it.
    m_services.streams->evict(*m_lastTrailerKey);
}
