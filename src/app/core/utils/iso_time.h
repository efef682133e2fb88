#pragma once

// The ISO-8601 forms in which backend bodies carry date-times.
#include <QDateTime>
#include <QString>

#include <optional>

namespace IsoTime {

// UTC with milliseconds and "Z": 2026-03-01T19:15:00.000Z.
QString utcMillis(const QDateTime &time);
// Any ISO-8601 date-time text (with or without milliseconds and zone), as local time; none when the
// text is blank or unreadable.
std::optional<QDateTime> parseToLocal(const QString &text);

} // namespace IsoTime
