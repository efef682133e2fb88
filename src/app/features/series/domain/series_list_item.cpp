#include "features/series/domain/series_list_item.h"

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

std::optional<QString> SeriesListItem::localWatchedKey() const
{
    if (const SeriesData *series = row())
        return QString::number(series->id);
    return std::nullopt;
}
