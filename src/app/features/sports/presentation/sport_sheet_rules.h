#pragma once

// Rules that every sports sheet shares: where its panel stands, when a game counts as started and the
// surname under which a player or driver is listed.
#include "features/sports/domain/sports_schedule.h"

#include <QString>

enum class SportsInsightsPlacement { below, beside };

// Not before kick-off: a delayed game only once its home side has a score.
bool sportsGameHasStarted(const SportsEvent &event);
// The last word of the trimmed name.
QString sportsSurname(const QString &name);
// Whole values without decimals ("25"), others as they are ("12.5").
QString sportsPointsText(double points);
