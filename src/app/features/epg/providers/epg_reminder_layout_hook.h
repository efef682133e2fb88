#pragma once

// The guide reminders as the main layout receives them: the scheduler's triggered reminders, its
// refresh, the dismissal of an answered reminder, the channel to open for one and its locks. A reminder
// that fires before the layout listens (at start-up) is kept and handed over once it does.
#include "core/navigation/main_layout_hooks.h"

#include <functional>

class EpgReminderSchedulerService;
class EpgRemindersRepository;

class EpgReminderLayoutHook final : public ReminderHook {
    Q_OBJECT

public:
    using ChannelLookup = std::function<QCoro::Task<std::optional<PlayableChannelRef>>(qint64 channelId)>;
    // Whether the channel may play now, its locks asked.
    using ChannelGate = std::function<QCoro::Task<bool>(qint64 channelId)>;

    EpgReminderLayoutHook(EpgReminderSchedulerService &scheduler, EpgRemindersRepository &reminders, ChannelLookup channelLookup,
                          ChannelGate channelGate);

    void refreshForProfile(int profileId) override;
    QCoro::Task<> dismissReminder(qint64 reminderId) override;
    QCoro::Task<std::optional<PlayableChannelRef>> channelById(qint64 channelId) override;
    QCoro::Task<bool> mayWatch(PlayableChannelRef channel) override;

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    void deliver(const EpgReminder &reminder);
    void deliverHeld();

    EpgReminderSchedulerService &m_scheduler;
    EpgRemindersRepository &m_reminders;
    ChannelLookup m_channelLookup;
    ChannelGate m_channelGate;
    QList<EpgReminder> m_held;
};
