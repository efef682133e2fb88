#pragma once

// The artwork the home learned about its cards while it was shown (what the spotlight found for a
// focused title), by local id, one pair of maps per profile. It wins over the base maps' entry of the
// same id; for a series the base entry's title logo stays, so a card's logo does not change under the
// user.
#include "features/home/domain/home_snapshot_cards.h"

struct HomeResolvedArtwork {
    HomeArtworkMap movies;
    HomeArtworkMap series;

    bool operator==(const HomeResolvedArtwork &) const = default;
};

// The context's artwork maps with the resolved entries laid over them.
HomeCardContext withResolvedArtwork(const HomeCardContext &context, const HomeResolvedArtwork &resolved);

// The entry to store after learning `learned` about a film: its fields over the stored entry's, the
// card's current logo kept. None when nothing is known.
std::optional<HomeCardArtwork> rememberedMovieArtwork(const HomeCardArtwork &learned, const std::optional<HomeCardArtwork> &stored,
                                                      const std::optional<HomeCardArtwork> &current);
// The same for a series: its row's fields first, then the stored entry's, then the card's.
std::optional<HomeCardArtwork> rememberedSeriesArtwork(const HomeCardArtwork &learned, const std::optional<HomeCardArtwork> &stored,
                                                       const std::optional<HomeCardArtwork> &current);
