/*
 * Carries the limit that ran out, both as a readable text and as an exact duration.
 */
#pragma once

// A request to a user's IPTV provider got no answer within its time limit.
#include <QString>

#include <chrono>
#include <stdexcept>

class PlaylistProviderTimeoutException : public std::runtime_error {
public:
    // The cast to seconds drops the fraction, so a limit of 1500 ms reads "after 1s" in the text,
    // while timeLimit() still returns 1500 ms.
    explicit PlaylistProviderTimeoutException(std::chrono::milliseconds timeLimit)
        : std::runtime_error(QStringLiteral("Playlist provider request timeout after %1s")
                                 .arg(std::chrono::duration_cast<std::chrono::seconds>(timeLimit).count())
                                 .toStdString())
        , m_timeLimit(timeLimit)
    {
    }

    std::chrono::milliseconds timeLimit() const { return m_timeLimit; }
    QString toString() const { return QString::fromStdString(what()); }

private:
    std::chrono::milliseconds m_timeLimit;
};
