#pragma once

// Where the spotlight learns more about a card's title than the card carries: the catalogue's row and
// TMDB's details.
#include "features/home/spotlight/home_spotlight_card.h"

#include <QCoro/QCoroTask>

#include <optional>

class HomeSpotlightEnricher {
public:
    virtual ~HomeSpotlightEnricher() = default;
    // None when nothing more is known; may throw.
    virtual QCoro::Task<std::optional<HomeSpotlightDetails>> details(HomeSpotlightCard card) = 0;
};
