#pragma once

// What a tap on a card of the home's new-releases rail does before the series page opens: it reads the
// season that brought the news, marks the news seen, hands the focus on from the card that is about to
// leave the rail and reloads the new-episode lists. A failure is logged and the page opens all the same,
// at the season read before it, if any.
#include "features/home/new_seasons/new_seasons_actions.h"

#include <functional>
#include <memory>

// Answers the season to open the page at, or -1 for the page's own choice.
QCoro::Task<int> markNewReleaseSeen(std::shared_ptr<NewSeasonsActions> actions, qint64 profileId, qint64 seriesId,
                                    std::function<void()> handOffFocus, std::function<void()> raiseRefreshTrigger);
