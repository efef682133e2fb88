#pragma once

// What the guide queries hand out besides `Program`: the light programme of the grid window and the
// programme now and next of a channel. Times carry the channel's time offset already.
#include "core/models/program.h"

#include <QDateTime>
#include <QString>

#include <optional>

struct EpgProgramSlice {
    qint64 id = 0;
    qint64 channelId = 0;
    QString title;
    QDateTime start;
    QDateTime end;

    bool isNowPlaying(const Clock &clock = Clock::system()) const;
    bool operator==(const EpgProgramSlice &) const = default;
};

struct NowNextPair {
    std::optional<Program> now;
    std::optional<Program> next;
};
