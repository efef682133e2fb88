/*
 * Builds the player's time texts from numbers padded with zeros and from local clock times.
 */
#include "features/player/domain/controls/player_time_format.h"

namespace {

QString twoDigits(qint64 value)
{
    // Two is the least width, not a limit: 5 gives "05" and 125 stays "125".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString PlayerTimeFormat::formatDuration(std::chrono::milliseconds duration)
{
    const qint64 total = std::chrono::duration_cast<std::chrono::seconds>(duration).count();
    const qint64 hours = total / 3600;
    const qint64 minutes = (total / 60) % 60;
    const qint64 seconds = total % 60;
    // 3,723,900 ms splits into 1, 2 and 3 and gives "01:02:03"; below one hour the hours are left
    // out, so 75 s gives "01:15".
    if (hours == 0)
        return twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
    return twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
}

QString PlayerTimeFormat::formatClockTime(const QDateTime &time)
{
    return time.toLocalTime().toString(QStringLiteral("HH:mm"));
}

QString PlayerTimeFormat::resumePromptTime(qint64 seconds)
{
    return twoDigits(seconds / 60) + QLatin1Char(':') + twoDigits(seconds % 60);
}
