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
    return CatalogV2SeriesView{row.id,
                               profileId,
                               itemId,
                               row.name,
                               row.groupTitle,
                               row.catalogV2StreamId.value_or(QString()),
                               row.catalogV2SourceId.value_or(QString()),
                               poster.isEmpty() ? trimmed(row.logo) : poster};
}
