#pragma once

// The open catch-up window of a live channel: the live address to return to, the window in UTC and
// the provider's time zone used to build its addresses. Replaced as a whole whenever the window changes.
#include <QDateTime>
#include <QString>

#include <chrono>

struct LiveCatchupSession {
    qint64 channelId = 0;
    QString liveStreamUrl;
    QDateTime windowStart;
    QDateTime windowEnd;
    // Null when the provider gave none.
    QString timeZone;

    // The window start plus a played duration (a negative one counts as zero).
    QDateTime instantAt(std::chrono::milliseconds played) const
    {
        return windowStart.addMSecs(std::max<qint64>(0, played.count()));
    }
    bool operator==(const LiveCatchupSession &) const = default;
};
