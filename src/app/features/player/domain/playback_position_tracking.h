#pragma once

// Two trackers of the stream that plays now: whether it has really advanced (a stream that never
// played must not overwrite a saved position), and where to resume it after a retry.
#include <QString>

#include <chrono>
#include <optional>

class PlaybackProgressEvidence {
public:
    // A step forward of more than 0 and at most this much, while playing, counts as playback.
    static constexpr std::chrono::seconds kMaxPlayedStep{3};

    void begin(const QString &streamUrl, std::chrono::milliseconds position);
    void record(const QString &streamUrl, std::chrono::milliseconds position, bool playing);
    bool hasPlayed(const QString &streamUrl) const { return m_played && streamUrl == m_streamUrl; }

private:
    QString m_streamUrl;
    std::optional<std::chrono::milliseconds> m_lastPosition;
    bool m_played = false;
};

class PlaybackRetryPosition {
public:
    void begin(const QString &streamUrl, std::optional<qint64> startPositionSeconds, bool isLive);
    // A position of zero is kept only after an explicit seek there; negative positions are ignored.
    void record(const QString &streamUrl, std::chrono::milliseconds position, bool explicitSeek = false);
    // Whole seconds to restart this stream at; none for another stream or a live one.
    std::optional<qint64> secondsFor(const QString &streamUrl) const;

private:
    QString m_streamUrl;
    bool m_isLive = false;
    std::optional<qint64> m_startPositionSeconds;
};
