/*
 * Turns the portal's loosely typed JSON into capabilities, a time zone and programmes. Readers of
 * single fields answer none for what they cannot read, and the parsers above them then skip the
 * entry or fall back, so one bad entry does not spoil the rest. An announcements answer that is
 * not a list throws instead. Nothing is kept between calls.
 */
#include "features/player/data/catchup/xtream_replay_listing.h"

#include "core/errors/format_exception.h"
#include "core/utils/catchup_utils.h"
#include "features/playlist/data/xtream/xtream_epg_text.h"
#include "features/playlist/data/xtream/xtream_epg_time.h"

#include <QJsonObject>

#include <algorithm>

namespace {

std::optional<QString> textOf(const QJsonValue &value)
{
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// Spaces around the number are allowed, other characters are not: " 12 " reads as 12, while "12h",
// an empty text or a number too large for 64 bits reads as none.
std::optional<qint64> readDecimal(const QString &text)
{
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

} // namespace

std::optional<qint64> XtreamReplayListing::readInteger(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return std::nullopt;
    case QJsonValue::String:
        return readDecimal(value.toString());
    case QJsonValue::Double: {
        // Qt keeps a number written without a decimal point as an integer.
        const QVariant number = value.toVariant();
        if (number.typeId() == QMetaType::LongLong)
            return number.toLongLong();
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

XtreamStreamCapabilities XtreamReplayListing::parseCapabilities(const QJsonValue &answer)
{
    if (!answer.isArray())
        throw FormatException(QStringLiteral("Invalid archive announcements"));
    XtreamStreamCapabilities streams;
    for (const QJsonValue &element : answer.toArray()) {
        if (!element.isObject())
            continue;
        const QJsonObject entry = element.toObject();
        const std::optional<qint64> streamId = readInteger(entry.value(QStringLiteral("stream_id")));
        if (!streamId || *streamId < 1)
            continue;
        const std::optional<qint64> archive = readInteger(entry.value(QStringLiteral("tv_archive")));
        const std::optional<qint64> duration = readInteger(entry.value(QStringLiteral("tv_archive_duration")));
        XtreamStreamCapability capability;
        const QJsonValue source = entry.value(QStringLiteral("catchup_source"));
        if (source.isString() && !source.toString().trimmed().isEmpty())
            capability.catchupTemplate = source.toString();
        // The same bounds as the stream list: a figure beyond them is no depth at all.
        capability.days = CatchupUtils::archiveDays(duration);
        // The portal's flag outranks the duration: `tv_archive` 0 with a duration of 7 gives
        // false, and any flag other than 1 counts as false. A duration within bounds speaks for an
        // archive only when the flag is missing or unreadable; with neither, `advertised` stays
        // none.
        if (archive)
            capability.advertised = *archive == 1;
        else if (capability.days)
            capability.advertised = true;
        streams.insert(*streamId, capability);
    }
    return streams;
}

std::optional<QString> XtreamReplayListing::timeZoneOf(const QJsonValue &accountAnswer, bool trim)
{
    // toObject gives an empty object for any other JSON type, so an answer of the wrong shape ends
    // as none, not as a failure.
    const QJsonValue serverInfo = accountAnswer.toObject().value(QStringLiteral("server_info"));
    if (!serverInfo.isObject())
        return std::nullopt;
    const QJsonValue zone = serverInfo.toObject().value(QStringLiteral("timezone"));
    if (zone.isNull() || zone.isUndefined())
        return std::nullopt;
    const QString text = zone.isString() ? zone.toString() : zone.toVariant().toString();
    if (!trim)
        return text;
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

QList<Program> XtreamReplayListing::parsePrograms(const QJsonArray &entries, const Channel &channel, int offsetMinutes,
                                                  const std::optional<QString> &zone, const Clock &clock)
{
    // Entries that are not objects go first, because `times` is asked by position in `objects`;
    // dropping them later would shift the positions.
    QList<QJsonObject> objects;
    for (const QJsonValue &entry : entries)
        if (entry.isObject())
            objects.append(entry.toObject());
    QList<std::optional<QString>> texts;
    for (const QJsonObject &entry : objects) {
        texts.append(textOf(entry.value(QStringLiteral("title"))));
        texts.append(textOf(entry.value(QStringLiteral("description"))));
    }
    const XtreamEpgTextDecoder decoder = XtreamEpgTextDecoder::forListing(texts);
    XtreamEpgTimes times = XtreamEpgTimes::forListing(objects, zone);
    const QDateTime now = clock.now();

    QList<Program> programmes;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        const QJsonObject &entry = objects.at(i);
        const std::optional<QDateTime> start = times.start(i);
        const std::optional<QDateTime> end = times.end(i);
        if (!start || !end || !(*end > *start))
            continue;
        const std::optional<QString> title = decoder.decode(textOf(entry.value(QStringLiteral("title"))));
        if (!title || title->isEmpty())
            continue;
        Program programme;
        // Without a readable id the programme gets its start in Unix seconds, taken before the
        // guide offset is added, so changing the offset leaves the id alone.
        programme.id = readInteger(entry.value(QStringLiteral("id"))).value_or(start->toSecsSinceEpoch());
        programme.channelId = channel.id;
        programme.title = *title;
        programme.description = decoder.decode(textOf(entry.value(QStringLiteral("description")))).value_or(QString());
        // An offset of 90 minutes adds 5400 seconds, so 20:00 becomes 21:30; the widening to 64
        // bits keeps the product from overflowing int.
        programme.start = start->addSecs(qint64(offsetMinutes) * 60).toLocalTime();
        programme.end = end->addSecs(qint64(offsetMinutes) * 60).toLocalTime();
        programme.createdAt = now;
        if (const std::optional<qint64> archive = readInteger(entry.value(QStringLiteral("has_archive"))))
            programme.hasArchive = *archive == 1;
        programme.providerTimeZone = zone.value_or(QString());
        // Tested last, since the test gets the programme with its moved times, archive flag and
        // zone already filled in.
        if (CatchupUtils::isProgramCatchupAvailable(channel, programme, clock))
            programmes.append(programme);
    }
    // Stable, so programmes with the same start keep the portal's order.
    std::stable_sort(programmes.begin(), programmes.end(),
                     [](const Program &a, const Program &b) { return a.start > b.start; });
    return programmes;
}
