/*
 * Plain value structs that carry what was read from the portal's answers. They hold no logic, so
 * the rules for missing data lie in their types: an absent text or number is an empty optional and
 * an absent date an invalid QDateTime. Where a plain number is used instead, as in
 * durationSeconds, it starts at 0.
 */
#pragma once

// The records of the Xtream portal client.
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

struct XtreamCategory {
    qint64 categoryId = 0;
    // Never empty: trimmed and repaired.
    QString categoryName;

    // Compares the id and the name, so a renamed category counts as a different one.
    bool operator==(const XtreamCategory &other) const = default;
};

// The portal's "user_info" object.
struct XtreamAccountInfo {
    std::optional<bool> auth;
    std::optional<QString> status;
    QDateTime expiresAt;
    std::optional<qint64> maxConnections;
    std::optional<qint64> activeConnections;
};

// Why a stream list is downloaded; shown in log lines and read by the start-up guard.
enum class XtreamFetchReason { openCategory, searchWarmup, startupLiteSeed, manualFullImport };

QString xtreamFetchReasonLabel(XtreamFetchReason reason);

struct XtreamSeriesItem {
    // Taken from "series_id" or "id" and kept as text; the list parser drops an entry that has
    // neither.
    QString seriesId;
    QString name;
    std::optional<QString> cover;
    std::optional<QString> plot;
    // As the portal gives it, not scaled.
    std::optional<double> rating;
    // Invalid when absent. In a list item a bare year such as 2019 becomes local midnight on 1
    // January 2019, while addedAt is in UTC.
    QDateTime releaseDate;
    QDateTime addedAt;
    std::optional<QString> tmdbId;
    // The category the list was requested for, if there was one, else the entry's own.
    std::optional<qint64> categoryId;
};

struct XtreamSeasonInfo {
    qint64 seasonNumber = 0;
    QString name;
    QDateTime airDate;
    std::optional<qint64> episodeCount;
    std::optional<QString> cover;
    std::optional<QString> plot;
    std::optional<QString> tmdbId;
};

struct XtreamEpisodeInfo {
    qint64 seasonNumber = 0;
    qint64 episodeNumber = 0;
    QString title;
    QString streamId;
    QString streamUrl;
    QString containerExtension;
    qint64 durationSeconds = 0;
    std::optional<double> rating;
    std::optional<QString> tmdbId;
    std::optional<QString> cover;
    std::optional<QString> plot;
    std::optional<QString> resolution;
};

struct XtreamSeriesInfo {
    std::optional<QString> name;
    std::optional<QString> cover;
    std::optional<QString> plot;
    std::optional<double> rating;
    QDateTime releaseDate;
    std::optional<QString> tmdbId;
    QList<XtreamSeasonInfo> seasons;
    QList<XtreamEpisodeInfo> episodes;
    // The first episode's.
    std::optional<QString> resolution;
};

struct XtreamVodInfo {
    std::optional<QString> plot;
    std::optional<QString> cover;
    std::optional<QString> backdropPath;
    QDateTime releaseDate;
    // On the 0–10 scale.
    std::optional<double> rating;
    std::optional<QString> tmdbId;
    std::optional<qint64> runtimeMinutes;
    qint64 durationSeconds = 0;
    std::optional<QString> director;
    std::optional<QString> genresJson;
    std::optional<QString> castJson;
    std::optional<QString> resolution;
};
