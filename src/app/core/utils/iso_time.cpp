/*
 * Writes date-times in UTC and reads them back as local time.
 */
#include "core/utils/iso_time.h"

namespace {
const QString kMillisPattern = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");
} // namespace

QString IsoTime::utcMillis(const QDateTime &time)
{
    // The conversion must come first: the "Z" is appended as plain text, whatever zone `time` had.
    return time.toUTC().toString(kMillisPattern) + QLatin1Char('Z');
}

std::optional<QDateTime> IsoTime::parseToLocal(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QDateTime parsed = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(trimmed, Qt::ISODate);
    if (!parsed.isValid())
        return std::nullopt;
    // Qt takes text without a zone as local time already, so only text with a zone is shifted
    // here.
    return parsed.toLocalTime();
}
