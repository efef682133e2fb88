/*
 * Turns a favourite's stored row into what a card shows: its kind in upper case, and the text for
 * its group, where the marker groups become localized words.
 */
#include "features/favorites/presentation/favorite_labels.h"

#include "core/l10n/app_texts.h"
#include "core/utils/string_cleaner.h"
#include "features/favorites/data/favorites_repository.h"
#include "features/favorites/providers/favorite_item_conversions.h"

namespace FavoriteLabels {

QString itemKindOf(const Channel &row)
{
    const QString type = row.itemType.toUpper();
    if (type == u"MOVIE" || type == u"SERIES" || type == u"CHANNEL")
        return type;
    // An empty or unrecognised type falls through to the duration, so a row of type "vod" with
    // duration -2 still counts as a series.
    if (row.duration == FavoriteItemConversions::kSeriesRowDuration)
        return QStringLiteral("SERIES");
    if (row.duration == Channel::kLiveDuration)
        return QStringLiteral("CHANNEL");
    return QStringLiteral("MOVIE");
}

QString favoriteGroupLabel(const QString &group)
{
    if (group == QLatin1String(FavoritesRepository::kVirtualListGroup))
        return AppTexts::instance().table().myList();
    if (group == QLatin1String(FavoriteItemConversions::kVirtualSeriesGroup))
        return AppTexts::instance().table().navSeriesLabel();
    return group;
}

QString liveChannelGroupLabel(const QString &group)
{
    if (group == QLatin1String(FavoritesRepository::kVirtualListGroup))
        return AppTexts::instance().table().favoriteChannelNotInSources();
    // Cleaning comes after the marker test, so the marker is compared in its stored form.
    const QString cleaned = StringCleaner::cleanCategoryName(group);
    return cleaned.isEmpty() ? group : cleaned;
}

} // namespace FavoriteLabels
