/*
 * Reduces a programme start to its UTC minute and builds the reminder key from it, so that the
 * text key and the minute's start time always come from the same rounding.
 */
#include "features/epg/domain/guide/epg_reminder_key.h"

namespace {
constexpr qint64 kMsPerMinute = 60000;
}

namespace {

qint64 minuteOf(const QDateTime &programStart)
{
    const qint64 ms = programStart.toMSecsSinceEpoch();
    // Rounds down before 1970 too: -1 ms gives minute -1, where plain division would give 0 and
    // merge it with the minute after.
    return ms >= 0 ? ms / kMsPerMinute : -((-ms + kMsPerMinute - 1) / kMsPerMinute);
}

} // namespace

QString epgReminderProgramKey(qint64 channelId, const QDateTime &programStart)
{
    return QString::number(channelId) + QLatin1Char('|') + QString::number(minuteOf(programStart));
}

QDateTime epgReminderKeyMinute(const QDateTime &programStart)
{
    return QDateTime::fromMSecsSinceEpoch(minuteOf(programStart) * kMsPerMinute, Qt::UTC);
}

QSet<QString> scheduledReminderKeys(const std::vector<EpgReminder> &reminders)
{
    QSet<QString> keys;
    // Reminders in any other status add no key, and several for one programme minute collapse into
    // one.
    for (const EpgReminder &reminder : reminders)
        if (reminder.status == u"scheduled")
            keys.insert(epgReminderProgramKey(reminder.channelId, reminder.programStart));
    return keys;
}
