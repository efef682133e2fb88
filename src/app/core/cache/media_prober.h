#pragma once

// The media prober of the detail pages: the length of a media address, from the duration probe.
#include "core/cache/duration_probe_service.h"

class MediaProber {
public:
    explicit MediaProber(DurationProbeService &probe)
        : m_probe(probe)
    {
    }

    QCoro::Task<std::optional<std::chrono::milliseconds>> probeDuration(QString url)
    {
        return m_probe.probeDuration(std::move(url));
    }

private:
    DurationProbeService &m_probe;
};
