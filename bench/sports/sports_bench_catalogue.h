#pragma once

// A generated catalogue for the sports benchmark: many live channels of which a few thousand look like
// sports channels, a guide for the day on a thousand of them, and a day of events whose games some
// programmes and event channels name.
#include "features/sports/domain/sports_schedule.h"

#include <QDate>

class AppDatabase;

struct SportsBenchSize {
    int channels = 100000;
    int events = 300;
    int guideChannels = 1200;
};

// Writes the channels and programmes of the profile; gives the number of programmes written.
qint64 writeSportsBenchCatalogue(AppDatabase &db, qint64 profileId, const SportsBenchSize &size, const QDate &day);
SportsDay sportsBenchDay(const SportsBenchSize &size, const QDate &day);
