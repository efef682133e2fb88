#pragma once

// What an unclaimed Back does in the main layout: a step back towards Home when there is one to take,
// else, where Back may quit, the press-again-to-exit count on the injected clock.
#include <QDateTime>

#include <chrono>
#include <functional>
#include <optional>

class Clock;

class DoubleBackExit {
public:
    static constexpr std::chrono::milliseconds kDefaultExitWindow{2000};

    enum class Outcome { wentHome, showedMessage, exit, nothing };

    explicit DoubleBackExit(Clock &clock, std::chrono::milliseconds exitWindow = kDefaultExitWindow);

    void setExitWindow(std::chrono::milliseconds window) { m_exitWindow = window; }
    bool exitEnabled() const { return m_exitEnabled; }
    // Without the exit, a Back that takes no step does nothing and counts for nothing.
    void setExitEnabled(bool enabled) { m_exitEnabled = enabled; }
    // `backToHome` answers whether it did something; an empty function means there is no such step.
    Outcome unclaimedBack(const std::function<bool()> &backToHome);

private:
    Clock &m_clock;
    std::chrono::milliseconds m_exitWindow;
    bool m_exitEnabled = true;
    std::optional<QDateTime> m_lastPress;
};
