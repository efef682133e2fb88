/*
 * Keeps a timer armed for the next reminder of one profile and emits reminderTriggered for those
 * that are due. A pass fires the due reminders, looks up the next one and starts the timer, whose
 * expiry begins another pass. Passes do not overlap: a request during one sets m_passRequested,
 * and the running loop goes round again. A pass may resume after the object is gone, so it holds a
 * copy of the shared m_alive flag and checks it after awaiting, before it touches members.
 */
#include "features/epg/services/epg_reminder_scheduler_service.h"

#include "core/services/diagnostics_service.h"

#include <algorithm>

namespace {
const QString kCategory = QStringLiteral("EPG");
} // namespace

EpgReminderSchedulerService::EpgReminderSchedulerService(EpgRemindersRepository &reminders, ActiveProfileId activeProfileId, Clock &clock,
                                                         QObject *parent)
    : QObject(parent)
    , m_reminders(reminders)
    , m_activeProfileId(std::move(activeProfileId))
    , m_clock(clock)
{
}

EpgReminderSchedulerService::~EpgReminderSchedulerService()
{
    *m_alive = false;
}

// m_disposed stays true, so later refreshes return early and a pass still waiting stops before it
// arms a timer.
void EpgReminderSchedulerService::dispose()
{
    m_disposed = true;
    m_timer.reset();
}

QCoro::Task<> EpgReminderSchedulerService::start()
{
    const std::optional<qint64> profileId = m_activeProfileId ? m_activeProfileId() : std::nullopt;
    if (!profileId || *profileId <= 0) {
        diagnostics().info(kCategory, QStringLiteral("Reminder scheduler skipped: no active profile."));
        co_return;
    }
    co_await refreshForProfile(*profileId);
}

QCoro::Task<> EpgReminderSchedulerService::refreshForActiveProfile()
{
    const std::optional<qint64> profileId = m_activeProfileId ? m_activeProfileId() : std::nullopt;
    if (profileId && *profileId > 0) {
        co_await refreshForProfile(*profileId);
        co_return;
    }
    // The profile is forgotten along with the timer, so a later pass finds none in
    // armNextReminder() and arms nothing.
    m_timer.reset();
    m_profileId.reset();
}

QCoro::Task<> EpgReminderSchedulerService::refreshForProfile(qint64 profileId)
{
    if (profileId <= 0 || m_disposed)
        co_return;
    // Set before the pass is asked for, so one already running picks up the new profile on its
    // next round.
    m_profileId = profileId;
    co_await schedulingPass();
}

void EpgReminderSchedulerService::startRefreshForProfile(qint64 profileId)
{
    m_background.run(refreshForProfile(profileId), kCategory,
                     [](const QString &error) { return QStringLiteral("Failed to schedule next EPG reminder: ") + error; });
}

QCoro::Task<> EpgReminderSchedulerService::schedulingPass()
{
    if (m_disposed)
        co_return;
    // The caller returns here at once; its request is served later by the loop that is already
    // running.
    if (m_scheduling) {
        m_passRequested = true;
        co_return;
    }
    m_scheduling = true;
    const std::shared_ptr<bool> alive = m_alive;
    do {
        // Cleared before the work, so a request that arrives during the awaits below is kept for
        // another round.
        m_passRequested = false;
        try {
            co_await armNextReminder();
        } catch (const std::exception &error) {
            // A failed round is logged and does not leave the loop, so m_scheduling is still reset
            // below; left set, it would turn away later passes.
            if (*alive)
                diagnostics().error(kCategory, QStringLiteral("Failed to schedule next EPG reminder"), std::nullopt, error);
        }
        if (!*alive)
            co_return;
    } while (m_passRequested && !m_disposed);
    m_scheduling = false;
}

QCoro::Task<> EpgReminderSchedulerService::armNextReminder()
{
    // The old timer goes first, so it cannot fire while the next reminder is being looked up.
    m_timer.reset();
    if (!m_profileId)
        co_return;
    const std::shared_ptr<bool> alive = m_alive;
    const qint64 profileId = *m_profileId;
    co_await fireDueReminders(profileId);
    if (!*alive)
        co_return;
    const std::optional<EpgReminder> next = co_await m_reminders.getNextScheduledReminder(m_clock.now(), profileId);
    if (!*alive || m_disposed)
        co_return;
    if (!next) {
        diagnostics().debug(kCategory, QStringLiteral("Reminder scheduler idle: no scheduled reminders."));
        co_return;
    }
    // A reminder whose time passed during the lookup gives 0 instead of a negative delay: 3
    // seconds late becomes 0 ms.
    const qint64 delayMs = std::max<qint64>(0, m_clock.now().msecsTo(next->remindAt));
    diagnostics().info(kCategory, QStringLiteral("Reminder scheduled: \"%1\" at %2").arg(next->title, next->remindAt.toString(Qt::ISODate)));
    m_timer = m_clock.startTimer(std::chrono::milliseconds(delayMs), [this] {
        m_background.run(onTimer(), kCategory,
                         [](const QString &error) { return QStringLiteral("Failed to fire EPG reminders: ") + error; });
    });
}

QCoro::Task<> EpgReminderSchedulerService::fireDueReminders(qint64 profileId)
{
    const std::shared_ptr<bool> alive = m_alive;
    // One instant serves both the query and the status written for the whole batch.
    const QDateTime now = m_clock.now();
    for (const EpgReminder &due : co_await m_reminders.getDueScheduledReminders(now, profileId)) {
        if (!*alive || m_disposed)
            co_return;
        // The status is written before the signal goes out; if the write throws, this reminder is
        // not announced and the batch ends.
        co_await m_reminders.updateReminderStatus(due.id, EpgRemindersRepository::kTriggered, now);
        const std::optional<EpgReminder> stored = co_await m_reminders.getReminderById(due.id);
        if (!*alive || m_disposed)
            co_return;
        // If the row was deleted in the meantime, the copy from the query is announced instead.
        const EpgReminder triggered = stored.value_or(due);
        emit reminderTriggered(triggered);
        diagnostics().info(kCategory, QStringLiteral("Reminder triggered: \"%1\" (%2)").arg(triggered.title).arg(triggered.channelId));
    }
}

QCoro::Task<> EpgReminderSchedulerService::onTimer()
{
    m_timer.reset();
    if (!m_profileId || m_disposed)
        co_return;
    // A pass in progress fires what is due and arms the timer again.
    if (m_scheduling) {
        m_passRequested = true;
        co_return;
    }
    co_await schedulingPass();
}
