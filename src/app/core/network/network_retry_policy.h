#pragma once

// Which failed backend requests may be replayed, and after how long.
#include "core/network/http_error.h"

#include <QString>

#include <array>
#include <chrono>
#include <optional>

namespace NetworkRetryPolicy {

using std::chrono::milliseconds;

inline constexpr int maxRetries = 3;
inline constexpr milliseconds maxRetryAfter{10'000};
inline constexpr milliseconds maxTotalWait{20'000};
inline constexpr std::array<milliseconds, 3> retryDelays{milliseconds(1'000), milliseconds(3'000), milliseconds(5'000)};
inline constexpr double jitterRatio = 0.2;

bool isIdempotentMethod(const QString &method);
// `status` is none when no answer arrived; `kind` is the failure of the transfer.
bool isReplayable(const QString &method, std::optional<int> status, HttpClientErrorType kind);
// Whole seconds of 0 or more; dates, negative and fractional values give none.
std::optional<milliseconds> parseRetryAfter(const std::optional<QString> &value);
// `random` lies in [0, 1). None when the attempt or the total wait is out of bounds.
std::optional<milliseconds> delayFor(int attempt, milliseconds elapsed, std::optional<milliseconds> retryAfter,
                                     double random);

} // namespace NetworkRetryPolicy
