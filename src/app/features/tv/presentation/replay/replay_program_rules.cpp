/*
 * Filters a guide listing down to what can be replayed now, splits it into local days and words
 * the rows. The functions keep no state and build on each other's order: the newest-first sort in
 * replayable survives inside each day of groupByDay, and initiallyCollapsed relies on days being
 * newest first because it picks them by index.
 */
#include "features/tv/presentation/replay/replay_program_rules.h"

#include "core/utils/catchup_utils.h"
#include "core/utils/clock.h"

#include <algorithm>

namespace replay_program_rules {

int lookbackDays(const Channel &channel)
{
    return channel.catchupDays && *channel.catchupDays > 0 ? static_cast<int>(*channel.catchupDays) : 7;
}

QList<Program> replayable(const Channel &channel, const QList<Program> &programmes, const Clock &clock)
{
    const QDateTime now = clock.now();
    QList<Program> kept;
    for (const Program &programme : programmes) {
        // Only the start is compared with now, so a programme still running is left to the archive
        // check.
        if (programme.start > now || !CatchupUtils::isProgramCatchupAvailable(channel, programme, clock) ||
            !CatchupUtils::generateReplayUrl(channel, programme, clock))
            continue;
        kept.append(programme);
    }
    // The stable sort keeps programmes with equal starts in guide order.
    std::stable_sort(kept.begin(), kept.end(), [](const Program &a, const Program &b) { return a.start > b.start; });
    return kept;
}

QList<Day> groupByDay(const QList<Program> &programmes)
{
    QList<Day> days;
    for (const Program &programme : programmes) {
        // A start at 23:30 UTC belongs to the next day for a viewer at UTC+2.
        const QDate date = programme.start.toLocalTime().date();
        // Searching all days, not just the last one, lets the input come in any order without a
        // date appearing twice.
        auto day = std::find_if(days.begin(), days.end(), [&date](const Day &d) { return d.date == date; });
        if (day == days.end())
            days.append({date, {programme}});
        else
            day->programmes.append(programme);
    }
    std::stable_sort(days.begin(), days.end(), [](const Day &a, const Day &b) { return a.date > b.date; });
    return days;
}

QSet<QDate> initiallyCollapsed(const QList<Day> &days)
{
    QSet<QDate> collapsed;
    // Five days fold indexes 2 to 4; two days or fewer fold nothing.
    for (qsizetype i = 2; i < days.size(); ++i)
        collapsed.insert(days.at(i).date);
    return collapsed;
}

QString dayLabel(const QDate &date, const QDate &today, const QLocale &locale, const QString &todayText,
                 const QString &yesterdayText)
{
    if (date == today)
        return todayText;
    if (date == today.addDays(-1))
        return yesterdayText;
    // The abbreviated weekday, month and day, in the order of the language.
    const bool dayFirst = locale.language() != QLocale::English;
    // Tuesday 5 March gives "Tue, Mar 5" in English; other languages put the day number before the
    // month.
    return locale.toString(date, dayFirst ? QStringLiteral("ddd d MMM") : QStringLiteral("ddd, MMM d"));
}

QString dayHeaderText(const QString &label, int count)
{
    return label + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
}

QString timesText(const Program &programme)
{
    return programme.start.toString(QStringLiteral("HH:mm")) + QStringLiteral(" - ") +
           programme.end.toString(QStringLiteral("HH:mm"));
}

bool availabilityUnconfirmed(const Channel &channel, const Program &programme)
{
    // A declared count of 0 or less is treated like a missing one, as in lookbackDays.
    return !programme.hasArchive && (!channel.catchupDays || *channel.catchupDays < 1);
}

} // namespace replay_program_rules
