#pragma once

// The player's time texts: durations ("01:15", "01:02:03"), clock times ("19:15") and the saved
// position offered by the resume prompt ("62:05": minutes are not reduced to hours).
#include <QDateTime>
#include <QString>

#include <chrono>

class PlayerTimeFormat {
public:
    PlayerTimeFormat() = delete;

    static QString formatDuration(std::chrono::milliseconds duration);
    static QString formatClockTime(const QDateTime &time);
    static QString resumePromptTime(qint64 seconds);
};
