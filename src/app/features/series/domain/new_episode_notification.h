#pragma once

// One new-episode notification as the backend sends it, read leniently: counts and seasons may come as
// integers, reals or numeric text, the new-season flag as a boolean, a number or "1"/"true"/"yes".
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

struct NewEpisodeNotification {
    QString seriesKey;
    QString seriesTmdbId;
    QString seriesName;
    std::optional<QDateTime> detectedAt;
    std::optional<QDateTime> seenAt;
    qint64 oldEpisodeCount = 0;
    qint64 newEpisodeCount = 0;
    bool hasNewSeason = false;
    std::optional<qint64> targetSeason;

    static NewEpisodeNotification fromJson(const QJsonObject &json);
};

// How a series is named to the backend: "tmdb:<id>" when it has a TMDB id, else "name:<name>".
QString newEpisodesSeriesKey(const std::optional<QString> &tmdbId, const QString &name);

// An ISO-8601 date-time; none for a blank or unreadable text.
std::optional<QDateTime> parseNotificationDate(const QJsonValue &value);
