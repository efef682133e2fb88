#pragma once

// The draft of a card: at once from the card alone, and again, richer, once enrichment found details.
// What enrichment knows comes before what the card carries, except the title logo the card shows.
#include "features/home/spotlight/home_spotlight_card.h"
#include "features/home/spotlight/home_spotlight_presentation.h"

#include "l10n/app_localizations.h"

#include <QLocale>

HomeSpotlightDraft buildHomeSpotlightDraft(const HomeSpotlightCard &card,
                                           const std::optional<HomeSpotlightDetails> &details,
                                           const AppLocalizations &texts, const QLocale &locale);
