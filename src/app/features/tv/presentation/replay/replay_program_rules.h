#pragma once

// How the replay list of a catch-up channel is read and shown: how far back it looks, which guide
// programmes it keeps, the days it groups them by (newest first, the two newest open), the day labels,
// and the texts of its rows.
#include "core/models/channel.h"
#include "core/models/program.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QSet>

class Clock;

namespace replay_program_rules {

// The channel's catch-up days when above 0, else 7.
int lookbackDays(const Channel &channel);
// The guide programmes that can be replayed now: started by now, still in the archive, with a replay
// address; newest first.
QList<Program> replayable(const Channel &channel, const QList<Program> &programmes, const Clock &clock);

struct Day {
    QDate date;
    QList<Program> programmes;
};
// By the local date of each start, newest day first, programmes in the order given.
QList<Day> groupByDay(const QList<Program> &programmes);
// The days that start folded: all but the two newest.
QSet<QDate> initiallyCollapsed(const QList<Day> &days);
// `today`, `yesterday`, else the abbreviated weekday, month and day in the locale.
QString dayLabel(const QDate &date, const QDate &today, const QLocale &locale, const QString &todayText,
                 const QString &yesterdayText);

QString dayHeaderText(const QString &label, int count);
// "HH:mm - HH:mm" of the times as the programme holds them.
QString timesText(const Program &programme);
// When neither the programme nor the channel says whether the archive holds it.
bool availabilityUnconfirmed(const Channel &channel, const Program &programme);

} // namespace replay_program_rules
