/*
 * Turns the home's enum members into the names a snapshot stores, and back again. The wireName
 * overloads are the one table of names: reading goes through fromWireName, which compares the text
 * with wireName of each listed member. Changing a string therefore changes writing and reading
 * together, and a snapshot already stored under the old string no longer matches.
 */
#include "features/home/domain/home_rail_key.h"

namespace {

// A linear search through the members given. A member left out of the array can still be written
// but is not found again on reading, so the arrays must grow with the enums.
template <typename Enum, std::size_t N>
std::optional<Enum> fromWireName(const std::array<Enum, N> &members, const std::optional<QString> &name)
{
    if (!name)
        return std::nullopt;
    for (const Enum member : members)
        if (wireName(member) == *name)
            return member;
    return std::nullopt;
}

} // namespace

QString wireName(HomeRailKey key)
{
    switch (key) {
    case HomeRailKey::newReleases:
        return QStringLiteral("newReleases");
    case HomeRailKey::continueWatching:
        return QStringLiteral("continueWatching");
    case HomeRailKey::myList:
        return QStringLiteral("myList");
    case HomeRailKey::popularMovies:
        return QStringLiteral("popularMovies");
    case HomeRailKey::popularSeries:
        return QStringLiteral("popularSeries");
    case HomeRailKey::recentlyAddedMovies:
        return QStringLiteral("recentlyAddedMovies");
    case HomeRailKey::recentlyAddedSeries:
        return QStringLiteral("recentlyAddedSeries");
    }
    // Reached only by a value outside the enum; the result is then a null string.
    return {};
}

QString wireName(HomeRailOrigin origin)
{
    switch (origin) {
    case HomeRailOrigin::loaded:
        return QStringLiteral("loaded");
    case HomeRailOrigin::carriedOver:
        return QStringLiteral("carriedOver");
    case HomeRailOrigin::skipped:
        return QStringLiteral("skipped");
    }
    return {};
}

QString wireName(HomeItemKind kind)
{
    return kind == HomeItemKind::channel ? QStringLiteral("channel") : QStringLiteral("series");
}

std::optional<HomeRailKey> homeRailKeyFromWireName(const std::optional<QString> &name)
{
    return fromWireName(kHomeRailKeys, name);
}

HomeRailOrigin homeRailOriginFromWireName(const std::optional<QString> &name)
{
    static constexpr std::array origins{HomeRailOrigin::loaded, HomeRailOrigin::carriedOver, HomeRailOrigin::skipped};
    // An unknown origin does not reject a rail: "Loaded", with its capital, gives skipped, while
    // an unknown key or kind gives none and leaves the decision to the caller.
    return fromWireName(origins, name).value_or(HomeRailOrigin::skipped);
}

std::optional<HomeItemKind> homeItemKindFromWireName(const std::optional<QString> &name)
{
    static constexpr std::array kinds{HomeItemKind::channel, HomeItemKind::series};
    return fromWireName(kinds, name);
}
