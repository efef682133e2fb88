#pragma once

// What an unclaimed Back does in the main layout: a step back to Home when there is one to take, else
// the press-again-to-exit count on the injected clock.
#include <QDateTime>

#include <chrono>
#include <functional>
#include <optional>

class Clock;

class DoubleBackExit {
public:
    static constexpr std::chrono::milliseconds kDefaultExitWindow{2000};

    enum class Outcome { wentHome, showedMessage, exit };

    explicit DoubleBackExit(Clock &clock, std::chrono::milliseconds exitWindow = kDefaultExitWindow);

    void setExitWindow(std::chrono::milliseconds window) { m_exitWindow = window; }
    // `backToHome` answers whether it did something; an empty function means there is no such step.
    Outcome unclaimedBack(const std::function<bool()> &backToHome);

private:
    Clock &m_clock;
    std::chrono::milliseconds m_exitWindow;
    std::optional<QDateTime> m_lastPress;
};
