#pragma once

// Asks libmpv for the length of a media address: a throw-away engine player, muted and without video
// output, opens the address paused, and the first positive duration it reports is the answer. The
// player is disposed after each probe, whatever happened.
#include "core/cache/duration_probe_service.h"

class MpvDurationProbeService final : public DurationProbeService {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout = std::chrono::seconds(5);

    explicit MpvDurationProbeService(std::chrono::milliseconds timeout = kDefaultTimeout)
        : m_timeout(timeout)
    {
    }

    // Never fails: no answer within the time-out, an address that does not open or an engine that
    // cannot start all give none.
    QCoro::Task<std::optional<std::chrono::milliseconds>> probeDuration(QString url) override;

private:
    std::chrono::milliseconds m_timeout;
};
