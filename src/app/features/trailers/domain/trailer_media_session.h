#pragma once

// One trailer playing on an engine player of its own: opened paused, started once with a time limit,
// reporting a few playback events, released once. All calls come from the UI loop.
#include "features/trailers/domain/trailer_event_broadcast.h"

#include <QCoro/QCoroTask>

#include <memory>

class EngineVideoOutput;

class TrailerMediaSession {
public:
    virtual ~TrailerMediaSession() = default;

    virtual std::unique_ptr<TrailerEventSubscription> listen(TrailerEventListener listener) = 0;
    // Every call shares the one start; it fails when the first frame does not come in time.
    virtual QCoro::Task<> play() = 0;
    // 0..1; ignored after dispose.
    virtual void setVolume(double volume) = 0;
    // What a video view shows; none after dispose (and in sessions without a picture).
    virtual EngineVideoOutput *videoOutput() const = 0;
    // Every call shares the one release; it runs every step and then reports the first failure.
    virtual QCoro::Task<> dispose() = 0;
};
