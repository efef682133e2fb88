/*
 * Passes the scheduler's reminders on to whoever is connected to the hook's own signal, and holds
 * them in a list while nobody is. A new connection queues a flush of that list, which puts each
 * held reminder through the same delivery check again. The other methods forward to the scheduler,
 * the repository or the two callbacks given at construction.
 */
#include "features/epg/providers/epg_reminder_layout_hook.h"

#include "features/epg/services/epg_reminder_scheduler_service.h"

#include <QMetaMethod>

#include <utility>

EpgReminderLayoutHook::EpgReminderLayoutHook(EpgReminderSchedulerService &scheduler, EpgRemindersRepository &reminders,
                                             ChannelLookup channelLookup, ChannelGate channelGate)
    : m_scheduler(scheduler)
    , m_reminders(reminders)
    , m_channelLookup(std::move(channelLookup))
    , m_channelGate(std::move(channelGate))
{
    connect(&scheduler, &EpgReminderSchedulerService::reminderTriggered, this, &EpgReminderLayoutHook::deliver);
}

void EpgReminderLayoutHook::deliver(const EpgReminder &reminder)
{
    // An emit without a receiver would be lost, so the reminder waits in order of arrival.
    if (isSignalConnected(QMetaMethod::fromSignal(&ReminderHook::reminderTriggered)))
        emit reminderTriggered(reminder);
    else
        m_held.append(reminder);
}

void EpgReminderLayoutHook::connectNotify(const QMetaMethod &signal)
{
    // Qt calls this from within connect(); the queued call lets the connecting code finish before
    // a held reminder reaches it.
    if (signal == QMetaMethod::fromSignal(&ReminderHook::reminderTriggered) && !m_held.isEmpty())
        QMetaObject::invokeMethod(this, &EpgReminderLayoutHook::deliverHeld, Qt::QueuedConnection);
}

void EpgReminderLayoutHook::deliverHeld()
{
    // The list is emptied before the loop because deliver() may append to it again if the listener
    // has gone by then.
    const QList<EpgReminder> held = std::exchange(m_held, {});
    for (const EpgReminder &reminder : held)
        deliver(reminder);
}

void EpgReminderLayoutHook::refreshForProfile(int profileId)
{
    m_scheduler.startRefreshForProfile(profileId);
}

QCoro::Task<> EpgReminderLayoutHook::dismissReminder(qint64 reminderId)
{
    co_await m_reminders.dismissReminder(reminderId);
}

QCoro::Task<std::optional<PlayableChannelRef>> EpgReminderLayoutHook::channelById(qint64 channelId)
{
    // Calling an empty std::function would throw; without a lookup no channel is found, while a
    // missing gate in mayWatch() lets the channel play.
    if (!m_channelLookup)
        co_return std::nullopt;
    QCoro::Task<std::optional<PlayableChannelRef>> lookup = m_channelLookup(channelId);
    co_return co_await std::move(lookup);
}

QCoro::Task<bool> EpgReminderLayoutHook::mayWatch(PlayableChannelRef channel)
{
    if (!m_channelGate)
        co_return true;
    QCoro::Task<bool> gate = m_channelGate(channel.id);
    co_return co_await std::move(gate);
}
