/*
 * Reads a QML map into a typed target; a missing or unreadable id becomes 0 and is passed on, and
 * a series with a null or missing key carries none.
 */
#include "features/trailers/presentation/trailer_target_map.h"

std::optional<TrailerTarget> trailerTargetFromMap(const QVariantMap &map)
{
    const QString kind = map.value(QStringLiteral("kind")).toString();
    const qint64 id = map.value(QStringLiteral("id")).toLongLong();
    if (kind == QLatin1String("movie"))
        return MovieTrailerTarget{id};
    if (kind == QLatin1String("series")) {
        const QVariant key = map.value(QStringLiteral("trailerKey"));
        return SeriesTrailerTarget{id, key.isNull() ? std::nullopt : std::optional<QString>(key.toString())};
    }
    return std::nullopt;
}
