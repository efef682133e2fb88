#pragma once

// Makes the guide reminders of the active profile fire while the application runs: one timer, set to
// the profile's next scheduled reminder; when it fires, every due reminder is marked triggered and
// published, then the timer is set again. Nothing is scheduled with the system: reminders that came due
// while the application was closed fire at the next start, each once. A refresh that arrives while a
// pass runs is not lost: the pass runs once more when it ends.
#include "core/concurrency/background_task.h"
#include "features/epg/data/reminders/epg_reminders_repository.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class ClockTimer;

class EpgReminderSchedulerService : public QObject {
    Q_OBJECT

public:
    using ActiveProfileId = std::function<std::optional<qint64>()>;

    EpgReminderSchedulerService(EpgRemindersRepository &reminders, ActiveProfileId activeProfileId, Clock &clock = Clock::system(),
                                QObject *parent = nullptr);
    ~EpgReminderSchedulerService() override;

    QCoro::Task<> start();
    // Does nothing for an id of 0 or less; otherwise schedules that profile's reminders.
    QCoro::Task<> refreshForProfile(qint64 profileId);
    QCoro::Task<> refreshForActiveProfile();
    // The same refresh for callers that do not wait for it.
    void startRefreshForProfile(qint64 profileId);
    // No timer and no reminder is published from here on.
    void dispose();
    // Completes once the pass started by the timer has ended.
    QCoro::Task<> drainBackgroundWork() { return m_background.drain(); }

    bool isArmed() const { return m_timer != nullptr; }
    std::optional<qint64> scheduledProfileId() const { return m_profileId; }

signals:
    // A reminder as it is after being marked triggered.
    void reminderTriggered(const EpgReminder &reminder);

private:
    QCoro::Task<> schedulingPass();
    QCoro::Task<> fireDueReminders(qint64 profileId);
    QCoro::Task<> armNextReminder();
    QCoro::Task<> onTimer();

    EpgRemindersRepository &m_reminders;
    ActiveProfileId m_activeProfileId;
    Clock &m_clock;
    std::unique_ptr<ClockTimer> m_timer;
    std::optional<qint64> m_profileId;
    bool m_scheduling = false;
    bool m_passRequested = false;
    bool m_disposed = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    BackgroundWork m_background;
};
