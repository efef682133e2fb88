#pragma once

// The poster card of a continue-watching entry: its cleaned title, with the TMDB title of the home's
// title maps (an episode's by its series, anything else by its own row), and its category under it.
#include "features/home/domain/continue_watching/history_item.h"
#include "features/home/domain/home_card_presentation_rules.h"
#include "shared/widgets/cards/media_card_list_model.h"

QString continueWatchingTitle(const HistoryItem &entry, const HomeTitleMap &movieTitles, const HomeTitleMap &seriesTitles);
MediaCardListModel::Card continueWatchingCard(const HistoryItem &entry, const HomeTitleMap &movieTitles, const HomeTitleMap &seriesTitles);
