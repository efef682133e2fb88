#pragma once

// Probes the length of a media address with a libmpv instance that has no video or audio output and
// never starts playback. The instance runs on a worker and is released after each probe.
#include "core/cache/duration_probe_service.h"

class MpvDurationProbeService final : public DurationProbeService {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout = std::chrono::seconds(5);

    explicit MpvDurationProbeService(std::chrono::milliseconds timeout = kDefaultTimeout)
        : m_timeout(timeout)
    {
    }

    QCoro::Task<std::optional<std::chrono::milliseconds>> probeDuration(QString url) override;

private:
    std::chrono::milliseconds m_timeout;
};
