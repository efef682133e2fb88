#pragma once

// Which events of a day are worth searching channels for at a given time: the ones of today and of
// tomorrow morning, and the ones still in play from an earlier day.
#include "features/sports/domain/sports_schedule.h"

#include <QDateTime>

enum class SportsChannelWindow { searched, past, later };

SportsChannelWindow sportsChannelWindowOf(const SportsEvent &event, const QDateTime &now);
// The next local midnight: the clock alone changes no window before it.
QDateTime sportsChannelWindowNextChange(const QDateTime &now);
