#pragma once

// The movie that every list of movies exchanges: a row of a playlist source, or an item of the server
// catalogue (then `stableItemId` and `catalogV2ProfileId` are set). It converts to and from the one
// playable record, `Channel`, with item type "MOVIE".
#include "core/models/channel.h"

#include <QDateTime>
#include <QString>

#include <optional>

struct MovieItem {
    qint64 id = 0;
    qint64 profileId = 0;
    qint64 playlistId = 0;
    QString name;
    QString streamUrl;
    QString group;
    std::optional<QString> logo;
    std::optional<QString> logoPath;
    std::optional<QString> sourceItemId;
    std::optional<QString> tmdbId;
    std::optional<QString> tmdbTitle;
    std::optional<double> rating;
    std::optional<QString> overview;
    std::optional<QString> posterPath;
    std::optional<QString> backdropPath;
    std::optional<QString> genres;
    std::optional<QString> director;
    std::optional<QString> cast;
    std::optional<qint64> runtime;
    std::optional<QString> productionCompanies;
    qint64 duration = 0;
    std::optional<QString> resolution;
    bool isFavorite = false;
    std::optional<QDateTime> addedAt;
    std::optional<QString> releaseDate;
    std::optional<QString> stableItemId;
    std::optional<QString> catalogV2ProfileId;
    std::optional<QString> catalogV2StreamId;
    std::optional<QString> catalogV2SourceId;

    static QString kMovieItemType() { return QStringLiteral("MOVIE"); }

    // The poster path when it holds more than white space, else such a logo, as stored.
    std::optional<QString> preferredPoster() const;
    bool isServerCatalogueItem() const { return stableItemId && catalogV2ProfileId; }
    // The key the watch history gives the film, when it names one film in every list: its TMDB id, else
    // its address ("tmdb:…", "url:…"); none without either.
    std::optional<QString> titleIdentity() const;

    Channel toLegacyChannel() const;
    static MovieItem fromLegacyChannel(const Channel &channel, qint64 profileId);

    // The fields `copyWith` can replace; an absent one keeps the item's value (it never clears).
    struct Changes {
        std::optional<qint64> id{};
        std::optional<qint64> profileId{};
        std::optional<qint64> playlistId{};
        std::optional<QString> streamUrl{};
        std::optional<QString> group{};
        std::optional<QString> catalogV2StreamId{};
        std::optional<QString> catalogV2SourceId{};
    };
    MovieItem copyWith(const Changes &changes) const;
};
