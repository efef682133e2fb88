#pragma once

// The realtime pushes of a per-profile set (hidden categories, category orders, source orders): a new
// push of a profile runs after the previous one of that profile has ended, whatever its outcome, so
// pushes of one profile never overlap and run in the order they were queued. Each push reads the whole
// set when it runs, so the last one carries the last state. Pushes of different profiles run side by side.
#include "core/concurrency/shared_task.h"

#include <QHash>

#include <functional>

class ProfilePushQueue {
public:
    using Push = std::function<QCoro::Task<>()>;

    // The returned task completes after `push` has run; a failure of `push` reaches only that task.
    SharedTask<> enqueue(qint64 profileId, Push push);
    // A push that was not queued (signed out, nothing to send), already complete.
    static SharedTask<> completed();
    bool isQueued(qint64 profileId) const { return m_last.contains(profileId); }
    // Completes once every queued push has run.
    QCoro::Task<> drain();

private:
    QHash<qint64, SharedTask<>> m_last;
};
