/*
 * Checks the retry rules through plain calls: whether a failed request may be sent again, how long
 * to wait first, and how a Retry-After value is read. No clock or network takes part, because the
 * elapsed time, the server's wait and the random fraction are passed in as arguments. An empty
 * delay means no further attempt.
 */
#include "core/network/network_retry_policy.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace NetworkRetryPolicy;

TEST(NetworkRetryPolicy, OnlyTransientFailuresOfSafeRequestsAreReplayable)
{
    struct Case {
        const char *method;
        std::optional<int> status;
        HttpClientErrorType kind;
        bool replayable;
    };
    // A POST may go again after a connection timeout but not after a receive timeout, when the
    // server may already have acted on it. The padded lower-case method must match as GET.
    const std::vector<Case> cases{
        {"GET", 503, HttpClientErrorType::badResponse, true},
        {" get ", 429, HttpClientErrorType::badResponse, true},
        {"HEAD", std::nullopt, HttpClientErrorType::receiveTimeout, true},
        {"GET", 404, HttpClientErrorType::badResponse, false},
        {"GET", std::nullopt, HttpClientErrorType::cancel, false},
        {"POST", std::nullopt, HttpClientErrorType::connectionTimeout, true},
        {"POST", 500, HttpClientErrorType::badResponse, false},
        {"POST", std::nullopt, HttpClientErrorType::receiveTimeout, false},
        {"DELETE", std::nullopt, HttpClientErrorType::connectionError, false},
        {"PUT", 503, HttpClientErrorType::badResponse, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + std::to_string(c.status.value_or(0)));
        EXPECT_EQ(isReplayable(QString::fromLatin1(c.method), c.status, c.kind), c.replayable);
    }
}

TEST(NetworkRetryPolicy, DelayStaysWithinTheTotalWait)
{
    // Attempts 1 to 3 start from 1, 3 and 5 s, and the random fraction lengthens them: 3000 ms at
    // 0.5 gives 3300. Elapsed time plus delay may reach 20 s but not pass it, so 19 + 1 is allowed
    // and 19.5 + 1 is not.
    EXPECT_EQ(delayFor(1, 19'500ms, std::nullopt, 0.0), std::nullopt);
    EXPECT_EQ(delayFor(1, 19'000ms, std::nullopt, 0.0), 1'000ms);
    EXPECT_EQ(delayFor(4, 0ms, std::nullopt, 0.0), std::nullopt);
    EXPECT_EQ(delayFor(0, 0ms, std::nullopt, 0.0), std::nullopt);
    EXPECT_EQ(delayFor(1, 20'000ms, 2'000ms, 0.0), std::nullopt);
    EXPECT_EQ(delayFor(1, 0ms, std::nullopt, 0.999), 1'200ms);
    EXPECT_EQ(delayFor(2, 0ms, std::nullopt, 0.5), 3'300ms);
    EXPECT_EQ(delayFor(3, 0ms, std::nullopt, 0.0), 5'000ms);
    // A server wait replaces the computed delay, is capped at 10 s and gets no random share.
    EXPECT_EQ(delayFor(1, 0ms, 30'000ms, 0.9), 10'000ms);
    EXPECT_EQ(delayFor(1, 15'000ms, 7'000ms, 0.0), std::nullopt);
}

TEST(NetworkRetryPolicy, RetryAfterIsWholeSeconds)
{
    EXPECT_EQ(parseRetryAfter(QStringLiteral("  7 ")), 7'000ms);
    // Zero is a real answer, distinct from the empty result for unreadable text.
    EXPECT_EQ(parseRetryAfter(QStringLiteral("0")), 0ms);
    EXPECT_EQ(parseRetryAfter(QStringLiteral("Wed, 21 Oct 2026 07:28:00 GMT")), std::nullopt);
    EXPECT_EQ(parseRetryAfter(QStringLiteral("-1")), std::nullopt);
    EXPECT_EQ(parseRetryAfter(QStringLiteral("1.5")), std::nullopt);
    EXPECT_EQ(parseRetryAfter(QString()), std::nullopt);
    EXPECT_EQ(parseRetryAfter(std::nullopt), std::nullopt);
}
