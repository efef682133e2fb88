/*
 * Runs the favourites refresh, at once or after a delay, behind two gates: one already running,
 * and the cooldown since the last one finished. Both gates read a static state, so they hold
 * across all instances. After each wait the coroutine checks that its object still exists before
 * going on.
 */
#include "core/navigation/favorites_refresh.h"

#include "core/services/diagnostics_service.h"

#include <QPointer>

namespace {

struct ProcessState {
    bool running = false;
    std::optional<QDateTime> lastFinished;
};

ProcessState &processState()
{
    static ProcessState state;
    return state;
}

} // namespace

FavoritesRefresh::FavoritesRefresh(Clock &clock, std::shared_ptr<FavoritesRefreshSource> source, QObject *parent)
    : QObject(parent), m_clock(clock), m_source(std::move(source))
{
}

FavoritesRefresh::~FavoritesRefresh() = default;

bool FavoritesRefresh::isRunning()
{
    return processState().running;
}

void FavoritesRefresh::resetProcessState()
{
    processState() = {};
}

void FavoritesRefresh::schedule(std::chrono::milliseconds delay)
{
    // Replacing the timer drops the earlier one, so repeated calls leave one pending refresh.
    m_pending = m_clock.startTimer(delay, [this] { refresh(); });
}

QCoro::Task<QString> FavoritesRefresh::refresh()
{
    PerfSpan span = PerfTrace::start(QStringLiteral("NAV"), QStringLiteral("refreshFavoritesOnTab"));
    ProcessState &state = processState();
    if (state.running) {
        span.end({{QStringLiteral("reason"), QStringLiteral("already_running")}});
        co_return QStringLiteral("already_running");
    }
    const QDateTime now = m_clock.now();
    // With a finish at 12:00:00, a call at 12:00:15 is 15000 ms on and is turned away; at 12:00:20
    // it is no longer below 20000 and runs.
    if (state.lastFinished && state.lastFinished->msecsTo(now) < std::chrono::milliseconds(kCooldown).count()) {
        span.end({{QStringLiteral("reason"), QStringLiteral("cooldown")}});
        co_return QStringLiteral("cooldown");
    }
    // There is no co_await between the test above and this line, so no other call on the same
    // thread can slip in between.
    state.running = true;
    // The clock reference and the source are copied into the coroutine, because members cannot be
    // reached once the object is gone.
    Clock &clock = m_clock;
    const std::shared_ptr<FavoritesRefreshSource> source = m_source;
    PerfMeta meta;
    QString outcome;
    // A refresh that outlives its layout (the app closing mid-request) stops without a word: what it
    // would report to is going too. The next layout may still refresh.
    const QPointer<FavoritesRefresh> self(this);
    // Frees the running flag but leaves lastFinished alone, so an abandoned run starts no
    // cooldown.
    const auto closed = [&state] {
        state.running = false;
        return QStringLiteral("closed");
    };
    try {
        // Caught below like a failed request, so it ends as "error".
        if (!source)
            throw std::runtime_error("no active profile");
        const auto [profileId, backendId] = co_await source->activeProfileBackendId();
        if (!self)
            co_return closed();
        if (backendId.isEmpty()) {
            meta = {{QStringLiteral("reason"), QStringLiteral("missing_backend_id")}};
            outcome = QStringLiteral("missing_backend_id");
        } else {
            co_await source->syncFavorites(backendId);
            if (!self)
                co_return closed();
            meta = {{QStringLiteral("profileId"), profileId}, {QStringLiteral("synced"), true}};
            outcome = QStringLiteral("synced");
        }
    } catch (const std::exception &error) {
        if (!self)
            co_return closed();
        const QString text = QString::fromUtf8(error.what());
        span.fail(text);
        diagnostics().warning(QStringLiteral("MainLayout"), QStringLiteral("[MainLayout] refreshFavoritesOnTab failed: ") + text);
        meta = {{QStringLiteral("reason"), QStringLiteral("error")}, {QStringLiteral("error"), text}};
        outcome = QStringLiteral("error");
    }
    // Reached after success, error and a missing backend id alike, so each of them starts the
    // cooldown.
    state.lastFinished = clock.now();
    state.running = false;
    span.end(meta);
    co_return outcome;
}
