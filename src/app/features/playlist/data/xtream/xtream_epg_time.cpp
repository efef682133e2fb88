/*
 * Works out the UTC start and end of guide entries from an epoch, a wall-clock text or both.
 * forListing() stores the entries and, given a usable zone, looks for entries whose epoch and wall
 * time agree in that zone. start() and end() then pair the two forms for one entry and leave the
 * choice to read(), which corrects an epoch only on the evidence found before. Corrections are
 * counted per read, so reading an entry twice counts twice.
 */
#include "features/playlist/data/xtream/xtream_epg_time.h"

#include "core/utils/catchup_utils.h"

#include <QTimeZone>

#include <cmath>

namespace {

constexpr qint64 kLastEpochSecond = 253402300799;
// Two are enough because read() asks for a confirming entry other than the one being read: of two
// different indexes, at least one always differs.
constexpr int kConfirmingEntries = 2;
// 2^63: doubles below it in magnitude convert to a 64-bit integer.
constexpr double kIntegerRange = 9223372036854775808.0;

// Values that are neither text nor number, such as null or objects, give an empty text, which the
// callers treat as missing.
QString textOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Whole numbers within the integer range print without a fraction; the rest as real numbers.
        const bool whole = std::abs(number) < kIntegerRange && number == std::trunc(number);
        return whole ? QString::number(qint64(number)) : QString::number(number);
    }
    return QString();
}

// Accepts a number, decimal text or hexadecimal text: "0x10" is read as 16. Zero and negative
// values count as missing, so a "0" timestamp lets the wall time decide.
std::optional<QDateTime> epochOf(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined() || value.isBool())
        return std::nullopt;
    std::optional<qint64> seconds;
    // A number with a fraction fails this comparison and goes on as text. 1.5 becomes "1.5", which
    // is no integer, and ends as none.
    if (value.isDouble() && value.toDouble() == double(value.toInteger())) {
        seconds = value.toInteger();
    } else {
        const QString text = textOf(value).trimmed();
        bool ok = false;
        const qint64 number = text.startsWith(QLatin1String("0x")) ? text.mid(2).toLongLong(&ok, 16) : text.toLongLong(&ok, 10);
        if (ok)
            seconds = number;
    }
    if (!seconds || *seconds < 1 || *seconds > kLastEpochSecond)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(*seconds, Qt::UTC);
}

// The fallback key is used only when the first is missing or null. An empty text or a 0 under the
// first key is still taken.
QJsonValue firstGiven(const QJsonObject &entry, const char *key, const char *fallback)
{
    const QJsonValue value = entry.value(QLatin1String(key));
    return value.isNull() || value.isUndefined() ? entry.value(QLatin1String(fallback)) : value;
}

// "yyyy-MM-dd HH:mm:ss" (or with a "T"), naming a date-time that exists, read as UTC.
std::optional<QDateTime> wallAsUtc(const QString &wall)
{
    // The length is tested first, which makes the fixed positions below valid to index.
    if (wall.size() != 19 || wall[4] != u'-' || wall[7] != u'-' || (wall[10] != u' ' && wall[10] != u'T')
        || wall[13] != u':' || wall[16] != u':')
        return std::nullopt;
    // isDigit() also accepts digits of other scripts; the upper limit leaves only 0 to 9.
    for (const int i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
        if (!wall[i].isDigit() || wall[i].unicode() > u'9')
            return std::nullopt;
    const QDate date(wall.mid(0, 4).toInt(), wall.mid(5, 2).toInt(), wall.mid(8, 2).toInt());
    const QTime time(wall.mid(11, 2).toInt(), wall.mid(14, 2).toInt(), wall.mid(17, 2).toInt());
    // Rejects well-formed text that names no real moment, such as 30 February or hour 24.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

XtreamEpgTimes XtreamEpgTimes::forListing(QList<QJsonObject> entries, const std::optional<QString> &zoneName,
                                          bool wallInDeviceTimeWithoutZone)
{
    XtreamEpgTimes times;
    times.m_entries = std::move(entries);
    times.m_wallInDeviceTime = wallInDeviceTimeWithoutZone;
    const QString zone = zoneName.value_or(QString()).trimmed();
    // A zone name that cannot be resolved is treated like no zone at all: `m_zone` stays empty and
    // no epoch is corrected.
    if (zone.isEmpty() || !CatchupUtils::providerLocation(zone))
        return times;
    times.m_zone = zone;
    // An entry is added once even if both its start and its end confirm the zone, so the stored
    // indexes are distinct.
    for (qsizetype i = 0; i < times.m_entries.size() && times.m_confirming.size() < kConfirmingEntries; ++i)
        if (times.confirmsZone(startPair(times.m_entries[i])) || times.confirmsZone(endPair(times.m_entries[i])))
            times.m_confirming.append(i);
    return times;
}

XtreamEpgTimes::TimePair XtreamEpgTimes::startPair(const QJsonObject &entry)
{
    return {epochOf(entry.value(QStringLiteral("start_timestamp"))), textOf(entry.value(QStringLiteral("start"))).trimmed()};
}

// The preferred spelling differs between the two forms: "stop_timestamp" comes before
// "end_timestamp", but "end" before "stop".
XtreamEpgTimes::TimePair XtreamEpgTimes::endPair(const QJsonObject &entry)
{
    return {epochOf(firstGiven(entry, "stop_timestamp", "end_timestamp")),
            textOf(firstGiven(entry, "end", "stop")).trimmed()};
}

// The epoch, shown in the zone, must read exactly as the wall time. At an offset of +2 hours,
// 12:00 UTC with the wall time 14:00 confirms the zone. At offset 0 both readings coincide and
// prove nothing, so such pairs do not count.
bool XtreamEpgTimes::confirmsZone(const TimePair &pair) const
{
    if (!pair.epoch || pair.wall.isEmpty())
        return false;
    const std::optional<QDateTime> wall = wallAsUtc(pair.wall);
    const std::optional<QTimeZone> zone = CatchupUtils::providerLocation(m_zone);
    if (!wall || !zone || zone->offsetFromUtc(*pair.epoch) == 0)
        return false;
    const QDateTime inZone = pair.epoch->toTimeZone(*zone);
    return inZone.date() == wall->date() && inZone.time() == wall->time();
}

// The index must lie within the listing given to forListing(); it is not checked here.
std::optional<QDateTime> XtreamEpgTimes::start(qsizetype index)
{
    return read(index, startPair(m_entries[index]));
}

std::optional<QDateTime> XtreamEpgTimes::end(qsizetype index)
{
    return read(index, endPair(m_entries[index]));
}

// Without an epoch, the wall time is read in the portal's zone, or as device time if there is no
// zone and the caller allowed it. With an epoch, the epoch stands unless the zone evidence speaks
// against it.
std::optional<QDateTime> XtreamEpgTimes::read(qsizetype index, const TimePair &pair)
{
    if (!pair.epoch) {
        if (!m_zone.isEmpty())
            return pair.wall.isEmpty() ? std::nullopt : CatchupUtils::providerInstant(pair.wall, m_zone);
        if (!m_wallInDeviceTime || pair.wall.isEmpty())
            return std::nullopt;
        QString iso = pair.wall;
        // Puts the ISO separator "T" in place of the first blank. A text without an offset is then
        // parsed as local time and converted to UTC below.
        if (const qsizetype blank = iso.indexOf(u' '); blank >= 0)
            iso[blank] = u'T';
        const QDateTime parsed = QDateTime::fromString(iso, Qt::ISODateWithMs);
        return parsed.isValid() ? std::optional<QDateTime>(parsed.toUTC()) : std::nullopt;
    }
    if (m_zone.isEmpty() || pair.wall.isEmpty())
        return pair.epoch;
    // An entry cannot vouch for itself: if it is the only confirming one, its own epochs stay
    // untouched while those of other entries may be corrected.
    const bool confirmedByAnother = std::any_of(m_confirming.cbegin(), m_confirming.cend(),
                                                [index](qsizetype confirming) { return confirming != index; });
    // The epoch is suspect when it equals the wall time read as UTC. With the wall time 20:00, an
    // epoch of 20:00 UTC and a zone at +2 hours, the result is 18:00 UTC. If the zone gives the
    // same instant, nothing is counted.
    if (wallAsUtc(pair.wall) == pair.epoch && confirmedByAnother) {
        const std::optional<QDateTime> corrected = CatchupUtils::providerInstant(pair.wall, m_zone);
        if (corrected && *corrected != *pair.epoch) {
            ++m_corrections;
            return corrected->toUTC();
        }
    }
    return pair.epoch;
}
