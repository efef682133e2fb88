/*
 * Runs one short-lived engine player per probe and turns its duration signal and a timer into a
 * single awaited answer. Blank addresses are turned away first; then the player is built, the
 * listeners are attached, the address is opened and the coroutine waits for whichever settles the
 * shared result first. Failures to start or open are logged and become an empty result, and a
 * player that was built is disposed before the answer goes back.
 */
#include "features/player/data/mpv_duration_probe_service.h"

#include "core/services/diagnostics_service.h"
#include "features/player/engine/engine_player.h"
#include "features/player/engine/media_engine.h"

#include <QPromise>
#include <QTimer>

#include <QCoro/QCoroFuture>

#include <memory>

namespace {

using Duration = std::optional<std::chrono::milliseconds>;

const QString kCategory = QStringLiteral("PLAYER");

QString describe(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// The first of the time-out and the first positive duration settles it; later ones are ignored.
class OneShotDuration {
public:
    OneShotDuration() { m_promise.start(); }
    void settle(Duration value)
    {
        if (m_settled)
            return;
        m_settled = true;
        m_promise.addResult(value);
        m_promise.finish();
    }
    QFuture<Duration> future() { return m_promise.future(); }

private:
    QPromise<Duration> m_promise;
    bool m_settled = false;
};

QCoro::Task<Duration> probe(QString url, std::chrono::milliseconds timeout)
{
    std::unique_ptr<EnginePlayer> player;
    try {
        MediaEngine::ensureInitialized();
        EnginePlayer::Options options;
        options.output = EnginePlayer::Options::Output::none;
        options.volume = 0;
        player = std::make_unique<EnginePlayer>(options);
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[DurationProbeService] Probe failed: ") +
                                             describe(std::current_exception()));
        co_return std::nullopt;
    }

    auto result = std::make_shared<OneShotDuration>();
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [result] { result->settle(std::nullopt); });
    // The clock starts before the open, so opening counts against the time-out: with 5 s allowed,
    // an open that takes 2 s leaves 3 s for a duration to arrive.
    deadline.start(timeout);
    // Connected before the open so that a duration reported while opening is not missed. A
    // reported 0 is passed over and the wait goes on until, say, 90000 ms arrives.
    const QMetaObject::Connection durations =
        QObject::connect(player.get(), &EnginePlayer::durationChanged, [result](std::chrono::milliseconds duration) {
            if (duration.count() > 0)
                result->settle(duration);
        });

    // The failure is kept for later because C++ forbids co_await inside a handler, and the player
    // has to be disposed on this path too.
    std::exception_ptr openFailure;
    try {
        co_await player->open(url, {}, false);
    } catch (...) {
        openFailure = std::current_exception();
    }
    Duration duration;
    if (!openFailure)
        duration = co_await result->future();

    deadline.stop();
    QObject::disconnect(durations);
    try {
        co_await player->dispose();
    } catch (...) {
    }
    if (openFailure) {
        diagnostics().warning(kCategory,
                              QStringLiteral("[DurationProbeService] Probe failed: ") + describe(openFailure));
        co_return std::nullopt;
    }
    co_return duration;
}

} // namespace

QCoro::Task<Duration> MpvDurationProbeService::probeDuration(QString url)
{
    const QString address = url.trimmed();
    if (address.isEmpty())
        co_return std::nullopt;
    co_return co_await probe(address, m_timeout);
}
