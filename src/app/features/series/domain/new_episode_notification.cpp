/*
 * Reads a notification object field by field through small converters that never fail as a whole:
 * a value of the wrong JSON type becomes an empty text, a zero, a false or none, depending on the
 * field. The date parser is shared with callers outside, and newEpisodesSeriesKey builds the key
 * for a series independently of the parsing.
 */
#include "features/series/domain/new_episode_notification.h"

#include "core/utils/text_spaces.h"

#include <cmath>

namespace {

QString textOf(const QJsonValue &value)
{
    if (value.isString())
        return TextSpaces::trimmed(value.toString());
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Whole numbers print without exponent or decimals, so an id sent as the number 1399
        // equals one sent as "1399". The 1e15 bound keeps the cast to qint64 exact; larger or
        // fractional values use QString's default double format.
        return number == std::trunc(number) && std::abs(number) < 1e15 ? QString::number(qint64(number)) : QString::number(number);
    }
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Null, a missing key, an array and an object all end here as an empty text.
    return {};
}

// Halves round away from zero.
std::optional<qint64> integerOf(const QJsonValue &value)
{
    double number = 0;
    if (value.isDouble()) {
        number = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        number = TextSpaces::trimmed(value.toString()).toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(number))
        return std::nullopt;
    // 2.5 becomes 3 and -2.5 becomes -3.
    return qint64(std::round(number));
}

bool flagOf(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0;
    if (value.isString()) {
        const QString text = TextSpaces::trimmed(value.toString()).toLower();
        return text == QLatin1String("1") || text == QLatin1String("true") || text == QLatin1String("yes");
    }
    return false;
}

} // namespace

std::optional<QDateTime> parseNotificationDate(const QJsonValue &value)
{
    const QString text = value.isString() ? TextSpaces::trimmed(value.toString()) : QString();
    if (text.isEmpty())
        return std::nullopt;
    // A text without a zone or offset is taken as local time; one ending in "Z" is UTC.
    const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    return time.isValid() ? std::optional<QDateTime>(time) : std::nullopt;
}

NewEpisodeNotification NewEpisodeNotification::fromJson(const QJsonObject &json)
{
    NewEpisodeNotification notification;
    notification.seriesKey = textOf(json.value(QStringLiteral("seriesKey")));
    notification.seriesTmdbId = textOf(json.value(QStringLiteral("seriesTmdbId")));
    notification.seriesName = json.value(QStringLiteral("seriesName")).toString();
    notification.detectedAt = parseNotificationDate(json.value(QStringLiteral("detectedAt")));
    notification.seenAt = parseNotificationDate(json.value(QStringLiteral("seenAt")));
    notification.oldEpisodeCount = integerOf(json.value(QStringLiteral("oldEpisodeCount"))).value_or(0);
    notification.newEpisodeCount = integerOf(json.value(QStringLiteral("newEpisodeCount"))).value_or(0);
    notification.hasNewSeason = flagOf(json.value(QStringLiteral("hasNewSeason")));
    // Stays optional, unlike the two counts, so that an absent target is distinct from season 0.
    notification.targetSeason = integerOf(json.value(QStringLiteral("targetSeason")));
    return notification;
}

QString newEpisodesSeriesKey(const std::optional<QString> &tmdbId, const QString &name)
{
    // A blank id counts as no id and falls through to the name, which is trimmed but keeps its
    // case.
    const QString id = TextSpaces::trimmed(tmdbId.value_or(QString()));
    if (!id.isEmpty())
        return QStringLiteral("tmdb:") + id;
    return QStringLiteral("name:") + TextSpaces::trimmed(name);
}
