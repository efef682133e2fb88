#pragma once

// The records into which the catalogue's answers are read. Every reader takes defaults for missing or
// mistyped keys, so a malformed answer gives a record rather than a failure.
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

struct CatalogV2Capabilities {
    qint64 catalogApiVersion = 0;
    bool serverCatalogEnabled = false;
    QMap<QString, bool> features;

    static CatalogV2Capabilities fromJson(const QJsonObject &json);
    bool isCatalogAvailable() const;
    bool isSearchRelevanceEnabled() const;
};

struct CatalogV2Page {
    bool hasMore = false;
    std::optional<QString> nextCursor;
    std::optional<qint64> totalCount;

    static CatalogV2Page fromJson(const QJsonObject &json);
};

struct CatalogV2StreamSummary {
    QString streamId;
    QString sourceId;
    QString sourceName;
    QString rawName;
    std::optional<QString> quality;
    std::optional<QString> containerExt;
    std::optional<QString> categoryId;
    std::optional<QString> categoryName;
    bool isPlayable = false;

    static CatalogV2StreamSummary fromJson(const QJsonObject &json);
    bool operator==(const CatalogV2StreamSummary &) const = default;
};

struct CatalogV2SourceRef {
    QString id;
    QString name;

    static CatalogV2SourceRef fromJson(const QJsonObject &json);
    bool operator==(const CatalogV2SourceRef &) const = default;
};

struct CatalogV2NetworkRef {
    qint64 id = 0;
    QString name;
    std::optional<QString> logoPath;

    static CatalogV2NetworkRef fromJson(const QJsonObject &json);
    bool operator==(const CatalogV2NetworkRef &) const = default;
};

struct CatalogV2PersonRef {
    qint64 id = 0;
    QString name;

    static CatalogV2PersonRef fromJson(const QJsonObject &json);
};

struct CatalogV2CastMember {
    qint64 id = 0;
    QString name;
    std::optional<QString> character;
    std::optional<QString> profilePath;
    std::optional<qint64> order;

    static CatalogV2CastMember fromJson(const QJsonObject &json);
    bool operator==(const CatalogV2CastMember &) const = default;
};

struct CatalogV2ItemMetadata {
    QString matchStatus;
    std::optional<qint64> tmdbId;
    std::optional<QString> title;
    std::optional<QString> overview;
    std::optional<QString> posterUrl;
    std::optional<QString> backdropUrl;
    std::optional<QString> logoUrl;
    std::optional<QString> releaseDate;
    std::optional<double> rating;
    std::optional<qint64> runtimeSeconds;
    QStringList genres;

    static CatalogV2ItemMetadata fromJson(const QJsonObject &json);
    // None for an absent value or an empty object, so that the item's own keys apply.
    static std::optional<CatalogV2ItemMetadata> fromJsonOrNull(const QJsonValue &value);
    static CatalogV2ItemMetadata fromFlattenedJson(const QJsonObject &item, const QStringList &genres, bool matched);
};

struct CatalogV2Item {
    QString id;
    QString title;
    bool matched = false;
    std::optional<qint64> tmdbId;
    std::optional<QString> titleEn;
    std::optional<QString> originalTitle;
    std::optional<QString> overview;
    std::optional<QString> overviewEn;
    std::optional<QString> posterUrl;
    std::optional<QString> backdropUrl;
    std::optional<QString> releaseDate;
    std::optional<QString> lastAirDate;
    std::optional<double> rating;
    std::optional<double> popularity;
    std::optional<qint64> runtimeSeconds;
    std::optional<QString> status;
    std::optional<qint64> numberOfSeasons;
    QStringList genres;
    QList<CatalogV2CastMember> cast;
    QList<CatalogV2PersonRef> creators;
    QList<CatalogV2NetworkRef> networks;
    std::optional<QString> trailerKey;
    QList<qint64> similarTmdbIds;
    QStringList secondarySources;
    QList<CatalogV2StreamSummary> streams;
    std::optional<QString> logoUrl;
    std::optional<QString> categoryId;
    std::optional<QString> categoryName;
    CatalogV2SourceRef source;
    QDateTime updatedAt;
    CatalogV2ItemMetadata metadata;

    static CatalogV2Item fromJson(const QJsonObject &json);
    // The first playable stream, else the first stream.
    std::optional<CatalogV2StreamSummary> primaryStream() const;
    std::optional<QString> primaryStreamId() const;
    qint64 stableNumericId() const;
};

struct CatalogV2ItemsPage {
    QList<CatalogV2Item> items;
    CatalogV2Page page;

    static CatalogV2ItemsPage fromJson(const QJsonObject &json);
};

struct CatalogV2Category {
    QString id;
    QString name;

    static CatalogV2Category fromJson(const QJsonObject &json);
};

struct CatalogV2EpisodeStreamSummary {
    QString providerEpisodeId;
    // The series stream the episode belongs to.
    QString parentStreamId;
    QString sourceId;
    QString sourceName;
    QString rawTitle;
    std::optional<QString> quality;
    std::optional<QString> language;
    std::optional<QString> containerExt;
    std::optional<QString> parentName;
    std::optional<QString> categoryId;
    std::optional<QString> categoryName;
    bool isPlayable = false;

    static CatalogV2EpisodeStreamSummary fromJson(const QJsonObject &json);
    bool operator==(const CatalogV2EpisodeStreamSummary &) const = default;
};

struct CatalogV2Episode {
    QString episodeId;
    qint64 seasonNumber = 0;
    qint64 episodeNumber = 0;
    std::optional<QString> title;
    std::optional<QString> titleEn;
    std::optional<QString> overview;
    std::optional<QString> overviewEn;
    std::optional<QString> stillUrl;
    std::optional<QString> airDate;
    std::optional<qint64> runtimeSeconds;
    QList<CatalogV2EpisodeStreamSummary> streams;

    static CatalogV2Episode fromJson(const QJsonObject &json);
};

struct CatalogV2SeasonEpisodes {
    qint64 seasonNumber = 0;
    QList<CatalogV2Episode> episodes;

    static CatalogV2SeasonEpisodes fromJson(const QJsonObject &json);
};

struct CatalogV2SeriesEpisodesPage {
    QList<CatalogV2SeasonEpisodes> seasons;

    static CatalogV2SeriesEpisodesPage fromJson(const QJsonObject &json);
    // Among the episodes of seasons above 0: the highest season, then the highest episode; the first
    // one found on a tie.
    std::optional<CatalogV2Episode> lastEpisode() const;
};

struct CatalogV2PlayUrl {
    QString playUrl;
    QMap<QString, QString> headers;
    // When the address stops working; none when the backend gives no end.
    std::optional<QDateTime> expiresAt;

    static CatalogV2PlayUrl fromJson(const QJsonObject &json);
    bool isExpiredAt(const QDateTime &now) const;
};
