#pragma once

// The per-profile maps of the artwork the home learned while it was shown: the spotlight writes them,
// the home's cards read them over the base maps. Nothing keeps them once the home stops watching, so
// they start empty at each visit, and a profile without an id of 1 or more has none.
#include "core/providers/provider.h"
#include "core/providers/provider_watch.h"
#include "features/home/domain/home_resolved_artwork.h"

#include <QObject>

class HomeResolvedArtworkMap : public QObject {
    Q_OBJECT

public:
    const HomeArtworkMap &map() const { return m_map; }
    // Stores `artwork` under `id` unless it is none or what is stored already; true when the map changed.
    bool put(qint64 id, const std::optional<HomeCardArtwork> &artwork);

signals:
    void changed();

private:
    HomeArtworkMap m_map;
};

// Keyed by the local profile id.
extern const ProviderFamily<HomeResolvedArtworkMap, qint64> homeResolvedMovieArtworkMapProvider;
extern const ProviderFamily<HomeResolvedArtworkMap, qint64> homeResolvedSeriesArtworkMapProvider;

// What was learned about a film or a series of `profileId`, kept only while that profile's home shows
// its maps; true when the map changed. `current` is the card's artwork as it was drawn.
bool rememberResolvedMovieArtwork(ProviderContainer &container, qint64 profileId, qint64 movieId, const HomeCardArtwork &learned,
                                  const std::optional<HomeCardArtwork> &current);
bool rememberResolvedSeriesArtwork(ProviderContainer &container, qint64 profileId, qint64 seriesId, const HomeCardArtwork &learned,
                                   const std::optional<HomeCardArtwork> &current);

// Both maps of one profile while the watch lives; `onChanged` runs when either changes.
class HomeResolvedArtworkWatch {
public:
    HomeResolvedArtworkWatch(ProviderContainer &container, qint64 profileId, std::function<void()> onChanged);

    qint64 profileId() const { return m_profileId; }
    HomeResolvedArtwork current() const;

private:
    qint64 m_profileId;
    std::optional<ProviderWatch<HomeResolvedArtworkMap>> m_movies;
    std::optional<ProviderWatch<HomeResolvedArtworkMap>> m_series;
};
