#pragma once

// A source's download (a playlist, a portal's list) must keep a pace: past a grace period its average
// rate stays above a floor, and the whole body arrives before a deadline. A server that trickles bytes
// is cut off instead of keeping an add or a refresh "Downloading" for ever.
#include "core/errors/app_exception.h"
#include "core/network/cancel_token.h"

#include <QElapsedTimer>
#include <QTimer>

#include <chrono>

struct DownloadPaceLimits {
    std::chrono::milliseconds grace{30'000};
    qint64 minBytesPerSecond = 4 * 1024;
    std::chrono::milliseconds deadline{30 * 60'000};
    std::chrono::milliseconds checkEvery{1'000};
};

class SourceTooSlowException : public AppException {
public:
    static constexpr const char *kCode = "SOURCE_TOO_SLOW";

    SourceTooSlowException();

    [[noreturn]] void raise() const override { throw *this; }
};

class DownloadPace {
public:
    // Cancels `token` once the limits are broken.
    DownloadPace(DownloadPaceLimits limits, CancelToken token);

    void received(qint64 bytes) { m_bytes += bytes; }
    // The transfer is over: what follows (the parse) is not held to the pace.
    void stop() { m_timer.stop(); }
    bool broken() const { return m_broken; }

private:
    void check();

    DownloadPaceLimits m_limits;
    CancelToken m_token;
    QElapsedTimer m_elapsed;
    QTimer m_timer;
    qint64 m_bytes = 0;
    bool m_broken = false;
};
