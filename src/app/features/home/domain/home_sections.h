#pragma once

// The items of the home's sections at one moment: what the cards' maps cover and what the artwork
// warm-up chooses from.
#include "core/database/tables/series_table.h"
#include "core/models/channel.h"
#include "features/home/domain/continue_watching/history_item.h"

#include <initializer_list>
#include <optional>

struct HomeSections {
    std::optional<Channel> featured;
    QList<HistoryItem> continueWatching;
    QList<Channel> favorites;
    QList<Channel> popularMovies;
    QList<Channel> recentlyAddedMovies;
    QList<SeriesData> popularSeries;
    QList<SeriesData> recentlyAddedSeries;
    QList<SeriesData> newReleases;
};

enum class HomeSection : unsigned {
    featured,
    continueWatching,
    favorites,
    popularMovies,
    recentlyAddedMovies,
    popularSeries,
    recentlyAddedSeries,
    newReleases,
};

// A set of sections, as the ones that changed since the maps were last read.
class HomeSectionSet {
public:
    constexpr HomeSectionSet() = default;
    constexpr HomeSectionSet(std::initializer_list<HomeSection> sections)
    {
        for (const HomeSection section : sections)
            m_bits |= bit(section);
    }
    static constexpr HomeSectionSet all() { return HomeSectionSet(~0u); }

    constexpr void add(HomeSectionSet other) { m_bits |= other.m_bits; }
    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr bool intersects(HomeSectionSet other) const { return (m_bits & other.m_bits) != 0; }

private:
    constexpr explicit HomeSectionSet(unsigned bits) : m_bits(bits) {}
    static constexpr unsigned bit(HomeSection section) { return 1u << static_cast<unsigned>(section); }

    unsigned m_bits = 0;
};
