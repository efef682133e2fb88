/*
 * Lays the artwork learned while the home was shown over the card context's maps, and works out
 * which entry to remember for a film or a series. The order of arguments in each merge call
 * decides which source wins.
 */
#include "features/home/domain/home_resolved_artwork.h"

namespace {

std::optional<HomeCardArtwork> entryOf(const HomeArtworkMap &map, qint64 id)
{
    const auto found = map.constFind(id);
    return found == map.cend() ? std::nullopt : std::optional(*found);
}

// Goes through the resolved entries only, so other ids in base keep their artwork. A merge that
// gives none leaves the base entry as it was.
template <typename Merge> void layer(HomeArtworkMap &base, const HomeArtworkMap &resolved, Merge merge)
{
    for (auto entry = resolved.cbegin(); entry != resolved.cend(); ++entry) {
        if (const std::optional<HomeCardArtwork> merged = merge(*entry, entryOf(base, entry.key())))
            base.insert(entry.key(), *merged);
    }
}

std::optional<HomeCardArtwork> unlessEmpty(const HomeCardArtwork &artwork)
{
    return artwork.hasAny() ? std::optional(artwork) : std::nullopt;
}

} // namespace

HomeCardContext withResolvedArtwork(const HomeCardContext &context, const HomeResolvedArtwork &resolved)
{
    // Works on a copy, so the caller's context stays unchanged.
    HomeCardContext layered = context;
    layer(layered.movieArtwork, resolved.movies, mergeHomeCardArtwork);
    layer(layered.seriesArtwork, resolved.series, mergeHomeStableLogoArtwork);
    return layered;
}

// The learned fields are first completed from the stored entry, and only that result is merged
// with the card's current artwork.
std::optional<HomeCardArtwork> rememberedMovieArtwork(const HomeCardArtwork &learned, const std::optional<HomeCardArtwork> &stored,
                                                      const std::optional<HomeCardArtwork> &current)
{
    return mergeHomeStableLogoArtwork(learned.mergeFallback(stored), current);
}

// The first source that has a field wins. An entry without any artwork becomes none, so that no
// empty entry is stored.
std::optional<HomeCardArtwork> rememberedSeriesArtwork(const HomeCardArtwork &learned, const std::optional<HomeCardArtwork> &stored,
                                                       const std::optional<HomeCardArtwork> &current)
{
    return unlessEmpty(learned.mergeFallback(stored).mergeFallback(current));
}
