#pragma once

// Keeps the 64 newest slow frames (build or raster of 16 ms or more) while the home spotlight is shown,
// in sampled runs only, so that an event-loop stall can name the frames it overlapped.
#include "core/services/frame_timings.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

struct FrameRecord {
    // When the frame's timings were reported.
    QDateTime time;
    qint64 buildMs = 0;
    qint64 rasterMs = 0;
    qint64 totalMs = 0;

    // "build=<ms>ms raster=<ms>ms".
    QString toString() const;
};

class FrameWatch {
public:
    static constexpr qint64 kSlowPhaseMs = 16;
    static constexpr std::size_t kMaxRecorded = 64;

    static void start();
    static void stop();
    // The frames that overlap [from, to], the slowest build first.
    static std::vector<FrameRecord> overlapping(const QDateTime &from, const QDateTime &to);

private:
    static void onFrame(const FrameTiming &timing);
};
