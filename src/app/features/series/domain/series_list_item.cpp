/*
 * Answers the questions a card asks by looking at whichever alternative the variant holds: row()
 * is tried first, and when it is null the value comes from view().
 */
#include "features/series/domain/series_list_item.h"

#include "core/utils/history_stable_id.h"
#include "domain/catalog/catalog_keys.h"

namespace {

std::optional<int> yearOf(const std::optional<QDateTime> &date)
{
    if (!date || !date->isValid())
        return std::nullopt;
    return date->date().year();
}

} // namespace

std::optional<int> SeriesListItem::year() const
{
    if (const SeriesData *series = row())
        return yearOf(series->releaseDate);
    return yearOf(view()->releaseDate);
}

QString SeriesListItem::groupTitle() const
{
    if (const SeriesData *series = row())
        return series->groupTitle;
    return view() ? view()->groupTitle : QString();
}

std::optional<QString> SeriesListItem::titleIdentity() const
{
    const std::optional<QString> &tmdb = row() ? row()->tmdbId : view()->tmdbId;
    // The library name and the other id are left empty on purpose of the lookup: the key can then
    // come from the TMDB id alone, and an empty result means there is no usable one.
    const QString id =
        HistoryStableId::ofSeries({.tmdbId = CatalogKeys::normalizeTmdbId(tmdb.value_or(QString())), .xtreamId = {}, .name = {}});
    return id.isEmpty() ? std::nullopt : std::optional<QString>(id);
}

std::optional<QString> SeriesListItem::localWatchedKey() const
{
    if (const SeriesData *series = row())
        return QString::number(series->id);
    return std::nullopt;
}
