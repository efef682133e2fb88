#pragma once

// Follows one committed backdrop to the screen in sampled runs: from the commit to the moment the view
// has the image, and from there to the first frame shown with it, then traces the journey once. A newer
// commit or a cancel ends a journey that has not reported; outside sampled runs it does nothing.
#include "core/services/perf_trace.h"
#include "core/utils/clock.h"

#include <optional>

class HomeSpotlightPaintProbe {
public:
    explicit HomeSpotlightPaintProbe(Clock &clock);

    void begin(const QString &backdropUrl, qint64 focusToCommitMs, const QString &key, const PerfMeta &timelineMeta,
               bool hot, std::optional<bool> resident);
    void cancel() { m_journey.reset(); }
    // The backdrop view has the image of `url`.
    void imageReady(const QString &url);
    // A frame was shown; the first after the image ends the journey.
    void framePainted();
    // True between the image and its first frame: only then are frames worth reporting.
    bool waitsForFrame() const { return m_journey && m_journey->imageReadyAtMs; }

private:
    struct Journey {
        QString url;
        QString key;
        qint64 focusToCommitMs = 0;
        PerfMeta timelineMeta;
        bool hot = false;
        std::optional<bool> resident;
        qint64 committedAtMs = 0;
        std::optional<qint64> imageReadyAtMs;
    };

    Clock &m_clock;
    std::optional<Journey> m_journey;
};
