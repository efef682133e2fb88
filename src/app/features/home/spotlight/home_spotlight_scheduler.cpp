/*
 * Numbers the focus requests with a rising generation, so that only the newest token is current. A
 * debounced and an immediate request both raise it, drop the pending timer and restart the intent
 * stopwatch; cancel raises it as well but stops the stopwatch. The two time queries depend on the
 * token still being current.
 */
#include "features/home/spotlight/home_spotlight_scheduler.h"

#include "core/services/perf_trace.h"

HomeSpotlightScheduler::HomeSpotlightScheduler(Clock &clock)
    : m_clock(clock)
    , m_intentStartMs(clock.nowMs())
{
}

bool HomeSpotlightScheduler::request(const QString &key, std::function<void(Token)> onFire)
{
    // Repeated focus on a waiting key does not extend its debounce. Once the timer has fired, the
    // same key starts a new request.
    if (m_timer && m_pendingKey == key)
        return false;
    const Token token = ++m_generation;
    m_timer.reset();
    m_pendingKey = key;
    restartIntent();
    PerfTrace::event(QStringLiteral("HOME_SPOTLIGHT"), QStringLiteral("intent"), QStringLiteral("FOCUS"),
                     {{QStringLiteral("key"), key}, {QStringLiteral("token"), token}});
    m_timer = m_clock.startTimer(kDebounce, [this, token, onFire = std::move(onFire)] {
        // Clearing the timer ends this callback's own storage, so what it needs is copied first.
        const auto fire = onFire;
        const Token fired = token;
        // Cleared before firing, so the callback can request again, even for the same key, without
        // its new timer being dropped here.
        m_timer.reset();
        if (m_generation == fired)
            fire(fired);
    });
    return true;
}

HomeSpotlightScheduler::Token HomeSpotlightScheduler::beginImmediate(const QString &key)
{
    const Token token = ++m_generation;
    m_immediateToken = token;
    m_timer.reset();
    m_pendingKey = key;
    restartIntent();
    return token;
}

void HomeSpotlightScheduler::cancel()
{
    // Makes every token handed out so far stale, including one whose preparation is already
    // running.
    ++m_generation;
    m_timer.reset();
    m_pendingKey.reset();
    m_immediateToken.reset();
    // A second cancel keeps the first stop time.
    if (!m_intentStoppedAtMs)
        m_intentStoppedAtMs = m_clock.nowMs();
}

std::optional<std::chrono::milliseconds> HomeSpotlightScheduler::sinceIntent(Token token) const
{
    if (token != m_generation)
        return std::nullopt;
    return std::chrono::milliseconds(m_intentStoppedAtMs.value_or(m_clock.nowMs()) - m_intentStartMs);
}

std::optional<std::chrono::milliseconds> HomeSpotlightScheduler::debounceOvershoot(Token token) const
{
    const auto elapsed = sinceIntent(token);
    if (!elapsed)
        return std::nullopt;
    // A debounced token asked at 290 ms gives 15, an immediate one at 4 ms gives 4; an early
    // reading is held at 0.
    const auto expected = isImmediate(token) ? std::chrono::milliseconds(0) : kDebounce;
    return std::max(*elapsed - expected, std::chrono::milliseconds(0));
}

void HomeSpotlightScheduler::restartIntent()
{
    m_intentStartMs = m_clock.nowMs();
    m_intentStoppedAtMs.reset();
}
