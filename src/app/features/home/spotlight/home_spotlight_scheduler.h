#pragma once

// Turns the stream of focus events along the rails into at most one preparation per settled focus: a
// 275 ms debounce, and tokens (generation values) by which late results of superseded requests are
// dropped. Also measures the time from a focus to its commit.
#include "core/utils/clock.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class HomeSpotlightScheduler {
public:
    static constexpr std::chrono::milliseconds kDebounce{275};
    using Token = qint64;

    explicit HomeSpotlightScheduler(Clock &clock = Clock::system());

    // Starts the debounce for `key`; `onFire` gets the token when it fires and the token is still
    // current. A request for the key whose timer is pending changes nothing and gives false.
    bool request(const QString &key, std::function<void(Token)> onFire);
    // A request that starts at once, without debounce.
    Token beginImmediate(const QString &key);
    void cancel();

    // Time since the intent of `token`, none once the token is stale.
    std::optional<std::chrono::milliseconds> sinceIntent(Token token) const;
    // How much longer than its expected debounce the token waited before its preparation.
    std::optional<std::chrono::milliseconds> debounceOvershoot(Token token) const;

    bool isCurrent(Token token) const { return token == m_generation; }
    bool isImmediate(Token token) const { return m_immediateToken == token; }
    bool hasPendingTimer() const { return m_timer != nullptr; }
    const std::optional<QString> &pendingKey() const { return m_pendingKey; }

private:
    void restartIntent();

    Clock &m_clock;
    Token m_generation = 0;
    std::optional<QString> m_pendingKey;
    std::unique_ptr<ClockTimer> m_timer;
    std::optional<Token> m_immediateToken;
    // The intent stopwatch: its start, and its reading once stopped.
    qint64 m_intentStartMs = 0;
    std::optional<qint64> m_intentStoppedAtMs;
};
