/*
 * Carries one trailer at a time from target to picture: restart() raises m_generation, drops the
 * running session and launches the start() coroutine, which finds the key, resolves the stream,
 * opens the session and plays it. Raising the number is what cancels an older start, since start()
 * compares it again after its waits. An adopted session leaves through disposeSession(), which
 * appends to m_disposeChain, while opens still in progress are listed in m_sessionHandoffs; stop()
 * waits for both. Route and application changes only decide when restart() or stop() runs.
 */
#include "features/trailers/presentation/trailer_preview_player.h"

#include "core/utils/clock.h"
#include "features/trailers/presentation/trailer_preview_controller.h"
#include "features/trailers/presentation/trailer_target_map.h"

#include <QGuiApplication>

#include <algorithm>

namespace {

QCoro::Task<> nothing()
{
    co_return;
}

// Owns the session and its subscription, so a release can finish after the view is destroyed. The
// subscription goes last; events that arrive during dispose() are dropped by handleEvent, because
// the callers of disposeSession raise the generation first.
QCoro::Task<> disposeAfter(SharedTask<> previous, std::shared_ptr<TrailerMediaSession> session,
                           std::unique_ptr<TrailerEventSubscription> subscription)
{
    try {
        co_await previous;
    } catch (...) {
    }
    if (session) {
        try {
            co_await session->dispose();
        } catch (...) {
            // A session that fails to release is gone all the same.
        }
    }
    subscription.reset();
}

QCoro::Task<> drain(SharedTask<> disposed, std::shared_ptr<std::vector<SharedOutcome<bool>>> handoffs)
{
    try {
        co_await disposed;
    } catch (...) {
    }
    while (!handoffs->empty()) {
        // Waits on a copy, because a finishing open erases its entry from the shared list and a
        // new one may be added meanwhile. The outer loop looks again until the list is empty.
        const std::vector<SharedOutcome<bool>> snapshot = *handoffs;
        for (const SharedOutcome<bool> &handoff : snapshot)
            co_await handoff;
    }
}

} // namespace

TrailerPreviewPlayer::TrailerPreviewPlayer(QQuickItem *parent)
    : QQuickItem(parent)
    , m_disposeChain(SharedTask<>::start(nothing()))
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &TrailerPreviewPlayer::applicationStateChanged);
}

TrailerPreviewPlayer::~TrailerPreviewPlayer()
{
    releasePendingResolve();
    // QPointers to this view are still set while the destructor runs, so clearing the flags is
    // what keeps a coroutine resumed during the stop from adopting a session.
    m_active = false;
    m_routeVisible = false;
    AppRouteObserver::instance().unsubscribe(this);
    const SharedTask<> stopped = stop(false);
    if (m_controller)
        m_controller->detach(this, stopped);
}

const TrailerServices &TrailerPreviewPlayer::services()
{
    if (!m_services.isComplete())
        m_services = TrailerServices::fromLocator();
    return m_services;
}

void TrailerPreviewPlayer::componentComplete()
{
    QQuickItem::componentComplete();
    // Setters that ran before this point stored their values without starting anything, so the
    // restart below works with the full set.
    m_complete = true;
    if (m_controller)
        m_controller->attach(this);
    syncRouteSubscription();
    restart();
}

void TrailerPreviewPlayer::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // The page is found by walking up the parents, so a new parent or scene can change which route
    // this view belongs to.
    if (m_complete && (change == ItemSceneChange || change == ItemParentHasChanged))
        syncRouteSubscription();
}

void TrailerPreviewPlayer::setTarget(const QVariantMap &target)
{
    m_targetMap = target;
    emit targetChanged();
    const std::optional<TrailerTarget> parsed = trailerTargetFromMap(target);
    if (parsed)
        setTrailerTarget(*parsed);
}

void TrailerPreviewPlayer::setTrailerTarget(const TrailerTarget &target)
{
    if (m_target == target)
        return;
    m_target = target;
    if (m_complete)
        restart();
}

void TrailerPreviewPlayer::setVolume(double volume)
{
    if (qFuzzyCompare(m_volume, volume))
        return;
    m_volume = volume;
    emit volumeChanged();
    // While a session is still opening there is none to tell; start() compares the volume again
    // before it adopts the session.
    if (m_session) {
        m_session->setVolume(volume);
        m_appliedVolume = volume;
    }
}

// Counts from the next start on: a delay already being waited out keeps its old length.
void TrailerPreviewPlayer::setStartDelay(int milliseconds)
{
    if (m_startDelayMs == milliseconds)
        return;
    m_startDelayMs = milliseconds;
    emit startDelayChanged();
}

void TrailerPreviewPlayer::setAllowVideoOnly(bool allow)
{
    if (m_allowVideoOnly == allow)
        return;
    m_allowVideoOnly = allow;
    emit streamChoiceChanged();
    if (m_complete)
        restart();
}

void TrailerPreviewPlayer::setPreferLightStream(bool prefer)
{
    if (m_preferLightStream == prefer)
        return;
    m_preferLightStream = prefer;
    emit streamChoiceChanged();
    if (m_complete)
        restart();
}

void TrailerPreviewPlayer::setController(TrailerPreviewController *controller)
{
    if (m_controller == controller)
        return;
    if (m_controller)
        m_controller->detach(this, m_disposeChain);
    m_controller = controller;
    if (m_controller && m_active && m_complete)
        m_controller->attach(this);
    emit controllerChanged();
}

EngineVideoOutput *TrailerPreviewPlayer::videoOutput() const
{
    return m_session ? m_session->videoOutput() : nullptr;
}

// The test for whether a start may go on. If start(4) is waiting when a new target raises the
// count to 5, its next check compares 5 with 4 and it returns.
bool TrailerPreviewPlayer::isActive(quint64 generation) const
{
    return m_complete && m_active && m_routeVisible && m_generation == generation && m_target.has_value();
}

void TrailerPreviewPlayer::restart()
{
    const quint64 generation = ++m_generation;
    releasePendingResolve();
    disposeSession();
    // The signals sent by disposeSession may lead a handler to restart again; the check then fails
    // here and only the newer start runs.
    if (isActive(generation))
        start(generation);
}

SharedTask<> TrailerPreviewPlayer::stop(bool updateUi)
{
    ++m_generation;
    releasePendingResolve();
    const SharedTask<> disposed = disposeSession(updateUi);
    // The dispose chain covers the session already adopted. An open still in progress has no place
    // in that chain yet, so its handoff is waited for as well.
    return SharedTask<>::start(drain(disposed, m_sessionHandoffs));
}

// Without `expected` it abandons whatever request is pending; with it, only that one, so an old
// start that wakes late cannot abandon the request of a newer start. The member is emptied before
// abandon() is called, so a nested call finds nothing left to release.
void TrailerPreviewPlayer::releasePendingResolve(std::optional<TrailerRequestToken> expected)
{
    if (!m_pendingResolve || (expected && !(m_pendingResolve->token == *expected)))
        return;
    const PendingResolve pending = *std::exchange(m_pendingResolve, std::nullopt);
    if (TrailerStreamResolver *streams = services().streams)
        streams->abandon(pending.key, pending.token);
}

SharedTask<> TrailerPreviewPlayer::disposeSession(bool updateUi)
{
    // The members are emptied before any signal goes out, so handlers that read videoOutput or
    // hasVideo already see the ended state. With `updateUi` false they change just the same, but
    // silently.
    std::shared_ptr<TrailerMediaSession> session = std::exchange(m_session, nullptr);
    std::unique_ptr<TrailerEventSubscription> subscription = std::move(m_subscription);
    const bool hadVideo = std::exchange(m_hasVideo, false);
    if (updateUi && m_active) {
        if (session)
            emit sessionChanged();
        if (hadVideo)
            emit hasVideoChanged();
    }
    m_disposeChain = SharedTask<>::start(disposeAfter(m_disposeChain, std::move(session), std::move(subscription)));
    return m_disposeChain;
}

QCoro::Task<> TrailerPreviewPlayer::start(quint64 generation)
{
    // The view may be destroyed during any wait, so `self` has to be checked before a member is
    // touched again.
    const QPointer<TrailerPreviewPlayer> self(this);
    AppRouteObserver &observer = AppRouteObserver::instance();
    if (observer.hasPendingRouteTeardown()) {
        co_await observer.pendingRouteTeardown();
        if (!self)
            co_return;
    }
    if (!isActive(generation))
        co_return;
    const TrailerServices trailers = services();
    if (!trailers.isComplete())
        co_return;
    if (m_startDelayMs > 0) {
        co_await trailers.clock->sleep(std::chrono::milliseconds(m_startDelayMs));
        if (!self || !isActive(generation))
            co_return;
    }

    std::optional<QString> key;
    bool lookupFailed = false;
    try {
        // A copy, because a setter may replace m_target while the lookup waits.
        const TrailerTarget target = *m_target;
        key = co_await trailers.keys->resolveKey(target);
    } catch (...) {
        lookupFailed = true;
    }
    if (!self)
        co_return;
    if (lookupFailed || !isActive(generation) || !key || key->trimmed().isEmpty()) {
        // A failed lookup and a missing or blank key are reported alike, without a key, and there
        // is nothing to evict. An outdated start stays silent.
        if (isActive(generation))
            co_await markUnavailable(generation, std::nullopt, false);
        co_return;
    }
    const QString trimmed = key->trimmed();
    emit trailerKeyResolved(trimmed);
    // A handler of the signal may have changed the target or deleted the view.
    if (!self || !isActive(generation))
        co_return;

    releasePendingResolve();
    const TrailerRequestToken token = TrailerRequestToken::fresh();
    // Noted before the wait, so that restart() or stop() can abandon this request while it runs.
    m_pendingResolve = PendingResolve{trimmed, token};
    std::optional<TrailerStream> stream;
    bool resolveFailed = false;
    try {
        stream = co_await trailers.streams->resolve(trimmed, token);
    } catch (...) {
        resolveFailed = true;
    }
    if (!self)
        co_return;
    releasePendingResolve(token);
    if (resolveFailed) {
        if (isActive(generation))
            co_await markUnavailable(generation, trimmed, true);
        co_return;
    }
    if (!isActive(generation))
        co_return;
    // A stream without sound counts as unavailable unless the host allows it, but the resolver is
    // not asked to evict it, since resolving did not fail.
    if (!stream || (!stream->hasAudio && !m_allowVideoOnly)) {
        co_await markUnavailable(generation, trimmed, false);
        co_return;
    }

    const std::shared_ptr<Handoffs> handoffs = m_sessionHandoffs;
    SharedOutcome<bool> handoff;
    // From here the open counts as in progress. The exits below have to call finishHandoff, or a
    // stop draining the list would wait for good.
    handoffs->push_back(handoff);
    // Holds the list itself rather than the view, which may be gone by then. The entry is erased
    // before it is set, so a stop woken by it no longer finds it in the list.
    auto finishHandoff = [handoffs, handoff]() mutable {
        handoffs->erase(std::remove_if(handoffs->begin(), handoffs->end(), [&](const SharedOutcome<bool> &entry) { return entry.sameAs(handoff); }),
                        handoffs->end());
        handoff.set(true);
    };
    // Video and audio come from the same variant: a light video without light audio is not paired
    // with the full stream's audio.
    const bool light = m_preferLightStream && stream->lightVideoUrl;
    TrailerMediaRequest request{light ? *stream->lightVideoUrl : stream->videoUrl,
                                light ? stream->lightAudioUrl : stream->audioUrl, m_volume};
    double applied = m_volume;
    std::shared_ptr<TrailerMediaSession> session;
    try {
        session = co_await trailers.media->open(std::move(request));
    } catch (...) {
    }
    if (!session) {
        // markUnavailable waits for the dispose chain and not for the handoffs, so it can be
        // awaited before this one is finished.
        if (self && isActive(generation))
            co_await markUnavailable(generation, trimmed, true);
        finishHandoff();
        co_return;
    }
    bool volumeFailed = false;
    try {
        // The volume may have changed during the open. Opened at 1.0 and since set to 0.4, it
        // compares 1.4 with 2.0, sends 0.4 and finds both equal on the next round. The added 1.0
        // is needed because qFuzzyCompare is relative and does not work against zero.
        while (self && isActive(generation) && !qFuzzyCompare(m_volume + 1.0, applied + 1.0)) {
            applied = m_volume;
            session->setVolume(applied);
        }
    } catch (...) {
        volumeFailed = true;
    }
    if (volumeFailed) {
        try {
            co_await session->dispose();
        } catch (...) {
        }
        if (self && isActive(generation))
            co_await markUnavailable(generation, trimmed, true);
        finishHandoff();
        co_return;
    }
    // A session that arrives after its start was cancelled never reaches m_session. It is disposed
    // before the handoff ends, so a waiting stop() does not complete while its player still
    // exists.
    if (!self || !isActive(generation)) {
        try {
            co_await session->dispose();
        } catch (...) {
        }
        finishHandoff();
        co_return;
    }

    m_session = session;
    m_appliedVolume = applied;
    m_subscription = session->listen([self, generation, trimmed](const TrailerPlaybackEvent &event) {
        if (self)
            self->handleEvent(generation, trimmed, event);
    });
    emit sessionChanged();
    // Finished before play(), because disposeSession() can now reach the session and a stop need
    // not wait for playback to begin.
    finishHandoff();

    bool playFailed = false;
    try {
        co_await session->play();
    } catch (...) {
        playFailed = true;
    }
    if (playFailed && self && isActive(generation))
        co_await markUnavailable(generation, trimmed, true);
}

void TrailerPreviewPlayer::handleEvent(quint64 generation, const QString &key, const TrailerPlaybackEvent &event)
{
    if (!isActive(generation))
        return;
    if (std::holds_alternative<TrailerPlaybackError>(event)) {
        markUnavailable(generation, key, true);
    } else if (std::holds_alternative<TrailerPlaybackCompleted>(event)) {
        // Raising the count retires this start without reporting it as unavailable; nothing plays
        // again until something calls restart().
        ++m_generation;
        disposeSession();
    } else if (std::holds_alternative<TrailerPlaybackPlaying>(event) && !m_hasVideo) {
        m_hasVideo = true;
        emit hasVideoChanged();
    }
}

QCoro::Task<> TrailerPreviewPlayer::markUnavailable(quint64 generation, std::optional<QString> key, bool evict)
{
    if (!isActive(generation))
        co_return;
    const QPointer<TrailerPreviewPlayer> self(this);
    if (key && evict)
        services().streams->evict(*key);
    // The failure is reported only if nothing else happened during the disposal. If start 7 fails,
    // the count becomes 8; a restart during the wait makes it 9, and the old failure stays silent.
    const quint64 current = ++m_generation;
    const SharedTask<> disposed = disposeSession();
    co_await disposed;
    if (self && m_active && m_generation == current)
        emit unavailable(key.value_or(QString()));
}

// Hands the stop to the route observer, where start() looks for pending teardowns before it
// begins.
void TrailerPreviewPlayer::registerRouteTeardown()
{
    const SharedTask<> stopped = stop(false);
    AppRouteObserver::instance().registerRouteTeardown(stopped.task());
}

void TrailerPreviewPlayer::syncRouteSubscription()
{
    AppRouteObserver &observer = AppRouteObserver::instance();
    const void *page = nullptr;
    for (QQuickItem *item = parentItem(); item; item = item->parentItem()) {
        if (observer.isPage(item)) {
            page = item;
            break;
        }
    }
    if (page == m_routePage)
        return;
    const bool wasBound = m_routePage != nullptr;
    observer.unsubscribe(this);
    m_routePage = page;
    if (page)
        observer.subscribe(this, Route{page, true});
    // A view outside any page counts as visible.
    const bool visible = !page || observer.isTopPageRoute(Route{page, true});
    if (visible != m_routeVisible) {
        m_routeVisible = visible;
        if (visible && m_active)
            restart();
        else
            registerRouteTeardown();
    } else if (visible && m_active && wasBound) {
        // Moving from one page to another starts the trailer again; moving from no page onto a
        // visible one leaves it running.
        restart();
    }
}

void TrailerPreviewPlayer::didPop()
{
    if (!m_routeVisible)
        return;
    m_routeVisible = false;
    registerRouteTeardown();
}

void TrailerPreviewPlayer::didPopNext()
{
    // A trailer that was not hidden keeps playing instead of starting over.
    if (m_routeVisible || !m_active)
        return;
    m_routeVisible = true;
    restart();
}

void TrailerPreviewPlayer::applicationStateChanged(Qt::ApplicationState state)
{
    // A desktop window that only lost the focus still shows its trailer.
    if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden) {
        stop(true);
        return;
    }
    // A running session is left alone; a start that has not adopted its session yet begins anew.
    if (m_routeVisible && !m_session && m_complete)
        restart();
}
