/*
 * Learns a media length by letting a paused mpv instance without outputs load the address and
 * waiting for its duration property. The coroutine hands the trimmed address to a worker, which
 * sets up the instance, starts the load and reads events until one settles the result. The
 * deadline is taken before the instance is created, so set-up time counts against it too.
 */
#include "core/cache/mpv_duration_probe_service.h"

#include "core/services/diagnostics_service.h"

#include <QScopeGuard>
#include <QtConcurrent>

#include <QCoro/QCoroFuture>

#include <mpv/client.h>

namespace {

using Duration = std::optional<std::chrono::milliseconds>;

const QString kCategory = QStringLiteral("PLAYER");

Duration firstPositiveDuration(mpv_handle *mpv, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        // Worked out anew for each event, so a stream of unrelated events cannot stretch the wait.
        const auto remaining = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now());
        if (remaining.count() <= 0)
            return std::nullopt;
        const mpv_event *event = mpv_wait_event(mpv, remaining.count());
        switch (event->event_id) {
        case MPV_EVENT_PROPERTY_CHANGE: {
            const auto *property = static_cast<const mpv_event_property *>(event->data);
            // While the length is unknown, mpv reports the property without a value, so the format
            // is checked before the data is read.
            if (property->format == MPV_FORMAT_DOUBLE) {
                const double seconds = *static_cast<const double *>(property->data);
                // A length of 0 is no answer yet and the loop waits on; 12.5 seconds gives 12500
                // ms.
                if (seconds > 0)
                    return std::chrono::milliseconds(qint64(seconds * 1000));
            }
            break;
        }
        // An address that fails to open ends here, without waiting for the deadline.
        case MPV_EVENT_END_FILE:
        case MPV_EVENT_SHUTDOWN:
            return std::nullopt;
        default:
            break;
        }
    }
}

// Runs on a worker: it blocks on the engine's events until a length, a failure or the deadline.
Duration probeWithMpv(const QByteArray &url, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    mpv_handle *mpv = mpv_create();
    if (!mpv) {
        diagnostics().warning(kCategory, QStringLiteral("[DurationProbe] the media engine could not be created"));
        return std::nullopt;
    }
    const auto release = qScopeGuard([mpv] { mpv_terminate_destroy(mpv); });
    // No user configuration, scripts or outside downloaders take part in a probe.
    for (const auto &[name, value] :
         {std::pair{"vo", "null"}, std::pair{"ao", "null"}, std::pair{"pause", "yes"}, std::pair{"config", "no"},
          std::pair{"load-scripts", "no"}, std::pair{"ytdl", "no"}, std::pair{"terminal", "no"}})
        mpv_set_option_string(mpv, name, value);
    // The options come before initialisation because config and load-scripts take effect during
    // it; the property is observed before the load so that its first change is seen.
    if (mpv_initialize(mpv) < 0 || mpv_observe_property(mpv, 0, "duration", MPV_FORMAT_DOUBLE) < 0)
        return std::nullopt;
    const char *command[] = {"loadfile", url.constData(), nullptr};
    if (mpv_command(mpv, command) < 0)
        return std::nullopt;
    return firstPositiveDuration(mpv, deadline);
}

} // namespace

QCoro::Task<Duration> MpvDurationProbeService::probeDuration(QString url)
{
    const QString address = url.trimmed();
    if (address.isEmpty())
        co_return std::nullopt;
    co_return co_await QtConcurrent::run(probeWithMpv, address.toUtf8(), m_timeout);
}
