#include "app/main_layout/top_navigation_items.h"

#include "core/navigation/navigation_index.h"
#include "shared/theme/app_icons.h"

QVariantMap TopNavigationItem::toVariant() const
{
    return {{QStringLiteral("labelKey"), labelKey},   {QStringLiteral("destination"), destination},
            {QStringLiteral("codePoint"), codePoint}, {QStringLiteral("iconOnly"), iconOnly},
            {QStringLiteral("focusName"), focusName}, {QStringLiteral("selectedIsBold"), selectedIsBold}};
}

QList<TopNavigationItem> TopNavigationItems::items(bool sportEnabled)
{
    QList<TopNavigationItem> items{
        {QStringLiteral("navHomeLabel"), NavigationIndex::home, AppIcons::kHouse, false, QStringLiteral("homeTab")},
        {QStringLiteral("navLiveTvLabel"), NavigationIndex::liveTv, AppIcons::kTelevision, false,
         QStringLiteral("LiveNavNode")},
    };
    if (sportEnabled)
        items.append({QStringLiteral("navSportLabel"), NavigationIndex::sportHub, AppIcons::kSoccerBall, false,
                      QStringLiteral("SportsNavNode")});
    items.append({QStringLiteral("navMoviesLabel"), NavigationIndex::movies, AppIcons::kFilmStrip, false,
                  QStringLiteral("MoviesNavNode")});
    items.append({QStringLiteral("navSeriesLabel"), NavigationIndex::series, AppIcons::kMonitorPlay, false,
                  QStringLiteral("SeriesNavNode")});
    items.append({QStringLiteral("navSearchLabel"), NavigationIndex::search, AppIcons::kMagnifyingGlass, true,
                  QStringLiteral("SearchNavNode"), true});
    items.append({QStringLiteral("navSettingsLabel"), NavigationIndex::settings, AppIcons::kGearSix, true,
                  QStringLiteral("Settings navigation")});
    return items;
}

QVariantList TopNavigationItems::asVariants(bool sportEnabled)
{
    QVariantList list;
    for (const TopNavigationItem &item : items(sportEnabled))
        list.append(item.toVariant());
    return list;
}

QString TopNavigationItems::focusNameOf(int destination)
{
    for (const TopNavigationItem &item : items(true))
        if (item.destination == destination)
            return item.focusName;
    return {};
}
