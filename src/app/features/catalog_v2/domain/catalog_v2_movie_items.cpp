#include "features/catalog_v2/domain/catalog_v2_movie_items.h"

#include "core/utils/text_spaces.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"
#include "features/catalog_v2/domain/catalog_v2_item_values.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace {

template <typename T> std::optional<T> metadataElseItem(const std::optional<T> &metadata, const std::optional<T> &item)
{
    return metadata ? metadata : item;
}

} // namespace

std::optional<QString> catalogV2ReleaseDay(const std::optional<QString> &releaseDate)
{
    const QString text = releaseDate ? TextSpaces::trimmed(*releaseDate) : QString();
    if (text.isEmpty())
        return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODate);
    if (!parsed.isValid())
        return text;
    // A time without zone is taken as written, never as local time.
    const QDateTime day = parsed.timeSpec() == Qt::LocalTime ? parsed : parsed.toUTC();
    return day.date().toString(Qt::ISODate);
}

MovieItem catalogV2MovieItemFromItem(const CatalogV2Item &item, const QString &backendProfileId)
{
    const CatalogV2ItemMetadata &metadata = item.metadata;
    const std::optional<QString> streamId = CatalogV2ItemValues::primaryStreamId(item);
    const std::optional<qint64> runtime = metadataElseItem(metadata.runtimeSeconds, item.runtimeSeconds);
    MovieItem movie;
    movie.id = item.stableNumericId();
    movie.name = item.title;
    movie.streamUrl = streamId ? CatalogV2Ids::catalogV2StreamUrl(*streamId) : QStringLiteral("catalog-v2://") + item.id;
    movie.group = CatalogV2ItemValues::group(item);
    movie.logoPath = metadataElseItem(metadata.logoUrl, item.logoUrl);
    movie.sourceItemId = item.id;
    movie.tmdbId = CatalogV2ItemValues::tmdbId(item);
    movie.tmdbTitle = metadata.title ? metadata.title : item.titleEn;
    movie.rating = metadataElseItem(metadata.rating, item.rating);
    movie.overview = metadataElseItem(metadata.overview, item.overview);
    movie.posterPath = metadataElseItem(metadata.posterUrl, item.posterUrl);
    movie.backdropPath = metadataElseItem(metadata.backdropUrl, item.backdropUrl);
    if (!metadata.genres.isEmpty())
        movie.genres = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(metadata.genres)).toJson(QJsonDocument::Compact));
    if (runtime) {
        movie.runtime = std::lround(double(*runtime) / 60.0);
        movie.duration = *runtime;
    }
    if (item.updatedAt.isValid())
        movie.addedAt = item.updatedAt;
    movie.releaseDate = catalogV2ReleaseDay(metadataElseItem(metadata.releaseDate, item.releaseDate));
    movie.stableItemId = item.id;
    movie.catalogV2ProfileId = backendProfileId;
    movie.catalogV2StreamId = streamId;
    movie.catalogV2SourceId = CatalogV2ItemValues::sourceId(item);
    return movie;
}
