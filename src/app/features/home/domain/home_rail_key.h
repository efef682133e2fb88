#pragma once

// The home's seven rails, where a stored rail's items came from, and the two kinds of card; each member
// is stored in the home snapshot under its own name.
#include <QString>

#include <array>
#include <optional>

enum class HomeRailKey { newReleases, continueWatching, myList, popularMovies, popularSeries, recentlyAddedMovies, recentlyAddedSeries };
enum class HomeRailOrigin { loaded, carriedOver, skipped };
enum class HomeItemKind { channel, series };

// In member order: the order of the rails in every captured snapshot.
inline constexpr std::array<HomeRailKey, 7> kHomeRailKeys{
    HomeRailKey::newReleases,   HomeRailKey::continueWatching,    HomeRailKey::myList,
    HomeRailKey::popularMovies, HomeRailKey::popularSeries,       HomeRailKey::recentlyAddedMovies,
    HomeRailKey::recentlyAddedSeries};

QString wireName(HomeRailKey key);
QString wireName(HomeRailOrigin origin);
QString wireName(HomeItemKind kind);

// Exact, case-sensitive matches; none (for the origin: skipped) when nothing matches.
std::optional<HomeRailKey> homeRailKeyFromWireName(const std::optional<QString> &name);
HomeRailOrigin homeRailOriginFromWireName(const std::optional<QString> &name);
std::optional<HomeItemKind> homeItemKindFromWireName(const std::optional<QString> &name);
