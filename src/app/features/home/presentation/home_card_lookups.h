#pragma once

// The server catalogue's artwork of single home cards while the home is shown: the My list titles that
// have a TMDB id, and the continue-watching card that has the focus. The cards take it only where the
// maps' artwork has a gap; a look-up that is pending or failed leaves the card as the maps draw it.
#include "core/providers/provider_watch.h"
#include "features/home/domain/home_snapshot_cards.h"
#include "features/home/providers/home_card_artwork_providers.h"

#include <map>

class HomeCardLookups {
public:
    // `onChanged` runs when an answer arrives or changes.
    HomeCardLookups(ProviderContainer &container, std::function<void()> onChanged);

    // Asks for each favourite's artwork; a favourite no longer listed is no longer asked for.
    void followFavorites(const QList<Channel> &favorites);
    // Asks for the artwork of the focused continue-watching entry; none stops asking.
    void followContinueWatching(const std::optional<Channel> &channel);

    // The maps with the answers for the favourites filling their entries' gaps (a series' in the series map).
    HomeCardContext withFavoriteArtwork(const HomeCardContext &context) const;
    // The maps with the answer for the focused entry filling the gaps of its film's, or its series', entry.
    HomeCardContext withContinueWatchingArtwork(const HomeCardContext &context) const;

private:
    using Watch = ProviderWatch<HomeCardArtworkValue>;
    struct Followed {
        Channel channel;
        std::unique_ptr<Watch> watch;
    };

    std::unique_ptr<Watch> favoriteWatch(const Channel &favorite);
    std::unique_ptr<Watch> continueWatchingWatch(const Channel &channel);

    ProviderContainer &m_container;
    std::function<void()> m_onChanged;
    // A series and a film may share a row id.
    using FavoriteKey = std::pair<bool, qint64>;
    std::map<FavoriteKey, Followed> m_favorites;
    std::optional<Followed> m_continueWatching;
};
