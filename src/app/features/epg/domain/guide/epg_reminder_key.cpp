#include "features/epg/domain/guide/epg_reminder_key.h"

namespace {
constexpr qint64 kMsPerMinute = 60000;
}

QString epgReminderProgramKey(qint64 channelId, const QDateTime &programStart)
{
    const qint64 ms = programStart.toMSecsSinceEpoch();
    const qint64 minute = ms >= 0 ? ms / kMsPerMinute : -((-ms + kMsPerMinute - 1) / kMsPerMinute);
    return QString::number(channelId) + QLatin1Char('|') + QString::number(minute);
}

QSet<QString> scheduledReminderKeys(const std::vector<EpgReminder> &reminders)
{
    QSet<QString> keys;
    for (const EpgReminder &reminder : reminders)
        if (reminder.status == u"scheduled")
            keys.insert(epgReminderProgramKey(reminder.channelId, reminder.programStart));
    return keys;
}
