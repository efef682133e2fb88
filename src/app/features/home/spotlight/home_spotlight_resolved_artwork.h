#pragma once

// What the spotlight's enrichment learned about a card, remembered in the home's resolved artwork of
// the profile whose home showed the card, so that every card of that title draws it too.
#include "features/home/spotlight/home_spotlight_card.h"

#include <functional>

class ProviderContainer;

using HomeSpotlightArtworkMemory = std::function<void(const HomeSpotlightCard &, const HomeSpotlightDetails &)>;

// A film by its row id, a series (or an episode's series) by the series id; other cards are not kept.
void rememberSpotlightArtwork(ProviderContainer &container, qint64 profileId, const HomeSpotlightCard &card,
                              const HomeSpotlightDetails &details);
// The memory of the profile active now in the process's container.
HomeSpotlightArtworkMemory activeProfileSpotlightArtworkMemory();
