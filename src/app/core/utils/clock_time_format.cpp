#include "core/utils/clock_time_format.h"

#include <QLocale>

QString clockTimeFormatValue(ClockTimeFormat format)
{
    return format == ClockTimeFormat::twelveHours ? QStringLiteral("12h") : QStringLiteral("24h");
}

ClockTimeFormat parseClockTimeFormat(const QString &stored)
{
    return stored == QLatin1String("12h") ? ClockTimeFormat::twelveHours : ClockTimeFormat::twentyFourHours;
}

QString formatClockTime(const QDateTime &time, ClockTimeFormat format)
{
    const QString pattern =
        format == ClockTimeFormat::twelveHours ? QStringLiteral("h:mm AP") : QStringLiteral("HH:mm");
    return QLocale().toString(time.toLocalTime().time(), pattern);
}
