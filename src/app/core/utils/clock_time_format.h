#pragma once

// The 24-hour or 12-hour display of the navigation clock; the stored value is a profile-scoped setting.
#include <QDateTime>
#include <QString>

enum class ClockTimeFormat { twentyFourHours, twelveHours };

// "24h" or "12h".
QString clockTimeFormatValue(ClockTimeFormat format);
// The member whose stored value is exactly `stored`; anything else gives the 24-hour clock.
ClockTimeFormat parseClockTimeFormat(const QString &stored);
// Hours and minutes in local time, in the default locale.
QString formatClockTime(const QDateTime &time, ClockTimeFormat format);
