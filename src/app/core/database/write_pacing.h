#pragma once

// How long writes share the event loop and survive a busy database: loops over many items give the
// loop a turn every few hundred items, and a write refused because the database is locked is tried again
// after short pauses.
#include "core/utils/clock.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>

namespace WritePacing {

inline constexpr int kPacingStep = 300;

// Lets the event loop run whatever is pending, then resumes.
QCoro::Task<> yieldToEventLoop();

// Yields before item 300, 600, ... (0-based); completes at once for every other index.
QCoro::Task<> yieldCooperatively(qsizetype index, qsizetype step = kPacingStep);

// True when the error's text says that the database was locked or busy.
bool isDatabaseLockError(const std::exception_ptr &error);

// Runs `action`; when it fails on a locked database, runs it again after 150, 350 and 750 ms (on `clock`),
// so at most four times. Any other error, or the fourth lock error, reaches the caller.
QCoro::Task<> runWithDatabaseLockRetry(std::function<QCoro::Task<>()> action, QString label, qint64 playlistId,
                                       Clock &clock);

} // namespace WritePacing
