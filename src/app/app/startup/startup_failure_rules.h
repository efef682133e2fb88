#pragma once

// How the start-up bootstrap sorts a failure of its run: a transient network failure is retried (after
// 2 s, then 5 s) or falls back to a non-blocking start; anything else stops in the error state.
#include "core/sync/sync_state.h"

#include <QDateTime>

#include <chrono>
#include <exception>

// Time-outs, connection errors, server errors, and errors whose text names a network failure.
bool isTransientStartupFailure(const std::exception_ptr &error);
// Time-outs go to the non-blocking fallback at once instead of being retried.
bool isStartupTimeoutFailure(const std::exception_ptr &error);
// Attempt 1 waits 2 s, every later attempt 5 s.
std::chrono::milliseconds startupRetryDelayForAttempt(int attempt);
// A successful sync less than 120 s ago already did what the background refresh would do.
bool startupBackgroundRefreshCoveredByRecentSync(const QDateTime &now, const SyncState &state);
