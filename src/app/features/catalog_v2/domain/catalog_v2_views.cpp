#include "features/catalog_v2/domain/catalog_v2_views.h"

namespace {

QString trimmed(const std::optional<QString> &text)
{
    return text ? text->trimmed() : QString();
}

} // namespace

std::optional<CatalogV2SeriesView> catalogV2SeriesViewFromMirror(const SeriesData &row)
{
    const QString itemId = trimmed(row.catalogV2ItemId);
    const QString profileId = trimmed(row.catalogV2ProfileId);
    if (itemId.isEmpty() || profileId.isEmpty())
        return std::nullopt;
    if (row.catalogV2ContentType && *row.catalogV2ContentType != QLatin1String("series"))
        return std::nullopt;
    const QString poster = trimmed(row.posterPath);
    CatalogV2SeriesView view;
    view.id = row.id;
    view.catalogProfileId = profileId;
    view.catalogItemId = itemId;
    view.title = row.name;
    view.groupTitle = row.groupTitle;
    view.catalogStreamId = row.catalogV2StreamId.value_or(QString());
    view.catalogSourceId = row.catalogV2SourceId.value_or(QString());
    view.poster = poster.isEmpty() ? trimmed(row.logo) : poster;
    // What the row holds, so that mirroring the view again keeps it.
    view.tmdbId = row.tmdbId;
    view.overview = row.plot;
    view.backdropUrl = row.backdropPath;
    view.logoUrl = row.logoPath;
    view.rating = row.rating;
    view.trailerKey = row.trailerKey;
    view.releaseDate = row.releaseDate;
    if (const QString status = trimmed(row.status); !status.isEmpty())
        view.status = status;
    view.numberOfSeasons = row.numberOfSeasons;
    return view;
}
