#pragma once

// The server catalogue's series, season and episode views as playback reads them, and the failure that
// says an episode (or its series) is not offered.
#include "core/database/tables/series_table.h"
#include "core/errors/app_exception.h"
#include "features/catalog_v2/domain/catalog_v2_models.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

struct CatalogV2SeriesView {
    // The local `series` row.
    qint64 id = 0;
    QString catalogProfileId;
    QString catalogItemId;
    QString title;
    QString groupTitle;
    QString catalogStreamId;
    QString catalogSourceId;
    QString poster;
    std::optional<QString> tmdbId;
    std::optional<QString> titleEn;
    std::optional<QString> overview;
    std::optional<QString> backdropUrl;
    std::optional<QString> logoUrl;
    std::optional<double> rating;
    std::optional<QString> trailerKey;
    std::optional<QDateTime> releaseDate;
    // As the catalogue words it.
    std::optional<QString> status;
    std::optional<qint64> numberOfSeasons;
    QStringList genres;
    QList<CatalogV2CastMember> cast;
    QList<CatalogV2NetworkRef> networks;
    // Names of the further sources that offer the series.
    QStringList secondarySources;
    // The series' provider streams, the parents of its episodes' versions.
    QList<CatalogV2StreamSummary> streams;

    bool operator==(const CatalogV2SeriesView &) const = default;
};

struct CatalogV2EpisodeView {
    // Stable and positive, made from the item id and the episode id.
    qint64 id = 0;
    int seasonNumber = 0;
    int episodeNumber = 0;
    QString title;
    std::optional<QString> catalogEpisodeId;
    QString stillImageUrl;
    std::optional<qint64> runningTimeSeconds;
    QString catalogProfileId;
    QString seriesItemId;
    // Of the chosen version.
    std::optional<QString> providerEpisodeId;
    std::optional<QString> sourceId;
    std::optional<QString> overview;
    // The versions listed for the profile.
    QList<CatalogV2EpisodeStreamSummary> streams;
};

struct CatalogV2SeasonView {
    int seasonNumber = 0;
    QList<CatalogV2EpisodeView> episodes;
};

class CatalogEpisodeNotListedException : public AppException {
public:
    using AppException::AppException;
};

// The catalogue view of a mirrored series row; none unless the row carries a catalogue item and
// profile and, when it says, the content type "series".
std::optional<CatalogV2SeriesView> catalogV2SeriesViewFromMirror(const SeriesData &row);
