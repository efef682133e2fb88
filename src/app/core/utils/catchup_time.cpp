// The provider's wall-clock time: the start format of Xtream timeshift addresses and the times of the
// Xtream guide.
#include "core/utils/catchup_utils.h"

#include "core/utils/ecma_regex.h"
#include "core/utils/text_spaces.h"

#include <set>

namespace {

constexpr int kFirstAcceptedYear = 1970;
// Days probed on each side of a wall-clock time, so that the offsets before and after a nearby
// clock change are both found.
constexpr int kOffsetProbeDays = 2;

// Pads each number with zeros and drops the seconds: 7:05:40 ends in "07-05".
QString wallClockText(const QDate &date, const QTime &time)
{
    return QStringLiteral("%1-%2-%3:%4-%5")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

} // namespace

std::optional<QTimeZone> CatchupUtils::providerLocation(const QString &zoneName)
{
    if (zoneName.isEmpty())
        return std::nullopt;
    QTimeZone zone(zoneName.toUtf8());
    if (!zone.isValid())
        return std::nullopt;
    return zone;
}

std::optional<QString> CatchupUtils::providerStart(const QDateTime &instant, const QString &zoneName)
{
    if (!instant.isValid())
        return std::nullopt;
    // A null zone name means the instant's own clock is used as it stands; an empty or unknown
    // name gives no result.
    if (zoneName.isNull())
        return wallClockText(instant.date(), instant.time());
    const std::optional<QTimeZone> zone = providerLocation(zoneName);
    if (!zone)
        return std::nullopt;
    const QDateTime local = instant.toTimeZone(*zone);
    return wallClockText(local.date(), local.time());
}

// Finds the UTC instant by trial: each offset the zone uses around that day gives a candidate,
// which counts only if the zone shows it as the same wall-clock time.
std::optional<QDateTime> CatchupUtils::providerInstant(const QString &wallClock, const QString &zoneName)
{
    static const QRegularExpression format =
        EcmaRegex::compile(u"^(\\d{4})-(\\d{2})-(\\d{2})[ T](\\d{2}):(\\d{2}):(\\d{2})$");
    if (wallClock.isNull())
        return std::nullopt;
    const QRegularExpressionMatch match = format.match(TextSpaces::trimmed(wallClock));
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<QTimeZone> zone = providerLocation(zoneName);
    if (!zone)
        return std::nullopt;

    // An impossible date or time (February 30, 24:00) is invalid here rather than rolled over.
    const QDate date(match.capturedView(1).toInt(), match.capturedView(2).toInt(), match.capturedView(3).toInt());
    const QTime time(match.capturedView(4).toInt(), match.capturedView(5).toInt(), match.capturedView(6).toInt());
    const QDateTime naive(date, time, Qt::UTC);
    if (!naive.isValid() || date.year() < kFirstAcceptedYear)
        return std::nullopt;

    // A set, because the same offset found on several days would otherwise yield the same
    // candidate twice and look ambiguous.
    std::set<int> offsets;
    for (int days = -kOffsetProbeDays; days <= kOffsetProbeDays; ++days)
        offsets.insert(zone->offsetFromUtc(naive.addDays(days)));
    std::optional<QDateTime> found;
    for (const int offset : offsets) {
        const QDateTime candidate = naive.addSecs(-offset);
        const QDateTime shown = candidate.toTimeZone(*zone);
        // A time skipped when the clocks go forward fails here for each offset, so nothing is
        // found.
        if (shown.date() != date || shown.time() != time)
            continue;
        // Two instants show the same time when the clocks go back. With offsets of +2 and +1
        // hours, 02:30 is both 00:30 and 01:30 UTC, and neither is preferred.
        if (found)
            return std::nullopt;
        found = candidate;
    }
    return found;
}
