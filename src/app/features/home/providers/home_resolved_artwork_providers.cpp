/*
 * Keeps the artwork learned for films and series in one map per profile and kind. The two remember
 * functions share one path, which checks the ids, looks up what is stored, lets a movie or series
 * rule choose the artwork to keep and puts it in the map. A put that alters the map emits changed,
 * which runs the callback of a watch on that profile, and the watch's owner can then take a fresh
 * pair of maps.
 */
#include "features/home/providers/home_resolved_artwork_providers.h"

#include "core/providers/provider_container.h"

namespace {

std::unique_ptr<HomeResolvedArtworkMap> emptyMap(ProviderRef &, const qint64 &)
{
    return std::make_unique<HomeResolvedArtworkMap>();
}

using Remembered = std::optional<HomeCardArtwork> (*)(const HomeCardArtwork &, const std::optional<HomeCardArtwork> &,
                                                      const std::optional<HomeCardArtwork> &);

// The rule gets the learned, the stored and the drawn artwork and may answer with none, in which
// case put leaves the map alone. False therefore covers bad ids, a map that does not exist and a
// result that changes nothing.
bool remember(ProviderContainer &container, const ProviderFamily<HomeResolvedArtworkMap, qint64> &family, qint64 profileId, qint64 id,
              const HomeCardArtwork &learned, const std::optional<HomeCardArtwork> &current, Remembered rule)
{
    // Reading a map nobody watches would build one that is dropped at once.
    if (profileId < 1 || id < 1 || !container.exists(family, profileId))
        return false;
    HomeResolvedArtworkMap *map = container.read(family, profileId);
    const auto stored = map->map().constFind(id);
    // The stored artwork is copied out before put, since an insert could invalidate the iterator.
    const std::optional<HomeCardArtwork> storedArtwork = stored == map->map().cend() ? std::nullopt : std::optional(*stored);
    return map->put(id, rule(learned, storedArtwork, current));
}

} // namespace

bool HomeResolvedArtworkMap::put(qint64 id, const std::optional<HomeCardArtwork> &artwork)
{
    if (!artwork)
        return false;
    const auto stored = m_map.constFind(id);
    // Learning the same artwork again must not emit changed, or every repeat would wake the
    // watchers for nothing.
    if (stored != m_map.cend() && *stored == *artwork)
        return false;
    m_map.insert(id, *artwork);
    emit changed();
    return true;
}

const ProviderFamily<HomeResolvedArtworkMap, qint64> homeResolvedMovieArtworkMapProvider(emptyMap);
const ProviderFamily<HomeResolvedArtworkMap, qint64> homeResolvedSeriesArtworkMapProvider(emptyMap);

bool rememberResolvedMovieArtwork(ProviderContainer &container, qint64 profileId, qint64 movieId, const HomeCardArtwork &learned,
                                  const std::optional<HomeCardArtwork> &current)
{
    return remember(container, homeResolvedMovieArtworkMapProvider, profileId, movieId, learned, current, rememberedMovieArtwork);
}

bool rememberResolvedSeriesArtwork(ProviderContainer &container, qint64 profileId, qint64 seriesId, const HomeCardArtwork &learned,
                                   const std::optional<HomeCardArtwork> &current)
{
    return remember(container, homeResolvedSeriesArtworkMapProvider, profileId, seriesId, learned, current, rememberedSeriesArtwork);
}

// For a profile id below 1 neither watch is made, so onChanged never runs and current() gives two
// empty maps.
HomeResolvedArtworkWatch::HomeResolvedArtworkWatch(ProviderContainer &container, qint64 profileId, std::function<void()> onChanged)
    : m_profileId(profileId)
{
    if (profileId < 1)
        return;
    m_movies.emplace(container, homeResolvedMovieArtworkMapProvider, profileId, &HomeResolvedArtworkMap::changed, onChanged);
    m_series.emplace(container, homeResolvedSeriesArtworkMapProvider, profileId, &HomeResolvedArtworkMap::changed, onChanged);
}

HomeResolvedArtwork HomeResolvedArtworkWatch::current() const
{
    HomeResolvedArtwork resolved;
    if (m_movies && m_movies->holder())
        resolved.movies = m_movies->holder()->map();
    if (m_series && m_series->holder())
        resolved.series = m_series->holder()->map();
    return resolved;
}
