/*
 * Runs the main layout's background work through a set of hooks, each of which may be null and is
 * tested before use. `start` connects the signals once; `firstFrame` and later profile changes try
 * to reopen the last channel until one attempt is spent. Reminders wait in a queue with a single
 * display slot, which `drainReminders` takes and `reminderDialogClosed` frees. Changes in new
 * episodes raise a process-wide counter after a short delay, while a timer and `resumed` ask the
 * server for fresh data.
 */
#include "core/navigation/main_layout_tasks.h"

#include "core/navigation/navigation_index.h"
#include "core/services/diagnostics_service.h"
#include "core/utils/clock.h"

namespace {

// Belongs to the process, not to one layout: a second layout goes on from the last value instead
// of starting again at 0.
int &refreshTriggerValue()
{
    static int value = 0;
    return value;
}

} // namespace

MainLayoutTasks::MainLayoutTasks(Clock &clock, MainLayoutHooks hooks, std::shared_ptr<FavoritesRefreshSource> favorites,
                                 QObject *parent)
    : QObject(parent), m_clock(clock), m_hooks(hooks), m_favorites(clock, std::move(favorites))
{
    m_newEpisodesTimer.setInterval(std::chrono::milliseconds(kNewEpisodesRefreshPeriod));
    connect(&m_newEpisodesTimer, &QTimer::timeout, this, &MainLayoutTasks::refreshNewEpisodesFromServer);
}

MainLayoutTasks::~MainLayoutTasks() = default;

int MainLayoutTasks::newContentRefreshTrigger()
{
    return refreshTriggerValue();
}

void MainLayoutTasks::start()
{
    // A second call would connect everything twice, and each reminder would then be queued twice.
    if (m_started)
        return;
    m_started = true;
    if (m_hooks.activeProfile) {
        connect(m_hooks.activeProfile, &ActiveProfileHook::activeProfileChanged, this, [this] {
            const auto profileId = m_hooks.activeProfile->activeProfileId();
            if (!profileId)
                return;
            if (m_hooks.reminders)
                m_hooks.reminders->refreshForProfile(*profileId);
            // At the first frame there may be no profile yet; that try leaves the attempt unspent,
            // so it is repeated here.
            maybeAutoOpenLastChannel();
        });
    }
    if (m_hooks.reminders) {
        connect(m_hooks.reminders, &ReminderHook::reminderTriggered, this, &MainLayoutTasks::enqueueReminder);
        // The layout can open with a profile already chosen: its reminders are scheduled at once.
        if (const auto profileId = m_hooks.activeProfile ? m_hooks.activeProfile->activeProfileId() : std::nullopt)
            m_hooks.reminders->refreshForProfile(*profileId);
    }
    if (m_hooks.newEpisodes) {
        connect(m_hooks.newEpisodes, &NewEpisodesHook::changed, this, &MainLayoutTasks::onNewEpisodesChanged);
        // The first tick comes a full period (1800 s) later; starting does not itself ask the
        // server.
        m_newEpisodesTimer.start();
    }
}

void MainLayoutTasks::firstFrame()
{
    emit screenViewed(NavigationIndex::instance().currentIndex());
    maybeAutoOpenLastChannel();
}

void MainLayoutTasks::resumed()
{
    if (m_hooks.newEpisodes)
        refreshNewEpisodesFromServer();
}

void MainLayoutTasks::selectDestination(int target)
{
    NavigationIndex &navigation = NavigationIndex::instance();
    const int current = navigation.currentIndex();
    // Choosing Home again leaves the index unchanged, so no index signal follows and the
    // favourites refresh has to be scheduled here. Other destinations ignore a second choice.
    if (target == current && target == NavigationIndex::home)
        m_favorites.schedule(FavoritesRefresh::kReselectDelay);
    else if (target != current)
        navigation.setCurrentIndex(target);
}

bool MainLayoutTasks::backToHome()
{
    // False tells the caller that Home was already current and nothing was done.
    if (NavigationIndex::instance().currentIndex() == NavigationIndex::home)
        return false;
    selectDestination(NavigationIndex::home);
    return true;
}

void MainLayoutTasks::destinationChanged(int previous, int next)
{
    PerfTrace::event(QStringLiteral("NAV"), QStringLiteral("tabChange"), QStringLiteral("CHANGED"),
                     {{QStringLiteral("from"), previous}, {QStringLiteral("to"), next}});
    if (next == NavigationIndex::home)
        m_favorites.schedule();
    emit screenViewed(next);
}

void MainLayoutTasks::enqueueReminder(const EpgReminder &reminder)
{
    m_pendingReminders.append(reminder);
    emit remindersChanged();
    drainReminders();
}

void MainLayoutTasks::drainReminders()
{
    if (m_showingReminder || m_pendingReminders.isEmpty())
        return;
    // The slot is taken before any signal goes out, so a handler that enqueues another reminder
    // only lengthens the queue and cannot open a second dialog.
    m_showingReminder = true;
    const EpgReminder next = m_pendingReminders.takeFirst();
    emit remindersChanged();
    emit showReminder(next);
}

void MainLayoutTasks::reminderDialogClosed()
{
    m_showingReminder = false;
    emit remindersChanged();
    drainReminders();
}

QCoro::Task<> MainLayoutTasks::markDismissed(EpgReminder reminder)
{
    // Everything needed after the wait is copied to locals first, so the rest of the coroutine
    // does not touch this object. The profile refreshed is the one active when the dismissal
    // began.
    ReminderHook *reminders = m_hooks.reminders;
    const auto profileId = m_hooks.activeProfile ? m_hooks.activeProfile->activeProfileId() : std::nullopt;
    if (!reminders)
        co_return;
    co_await reminders->dismissReminder(reminder.id);
    if (profileId)
        reminders->refreshForProfile(*profileId);
}

// A reminder is answered only once its channel plays: one that stays behind a lock comes back.
QCoro::Task<> MainLayoutTasks::watchReminder(EpgReminder reminder)
{
    // Becomes null if this object is destroyed during a wait; the signals below are emitted only
    // while it is set.
    QPointer<MainLayoutTasks> self(this);
    ReminderHook *reminders = m_hooks.reminders;
    std::optional<PlayableChannelRef> channel;
    if (reminders)
        channel = co_await reminders->channelById(reminder.channelId);
    if (channel && !co_await reminders->mayWatch(*channel)) {
        if (self) {
            // Goes back to the front, ahead of later arrivals and without being dismissed. If its
            // dialog still holds the slot, it is shown again only after `reminderDialogClosed`.
            m_pendingReminders.prepend(reminder);
            emit remindersChanged();
            drainReminders();
        }
        co_return;
    }
    // Reached also when the channel no longer exists: that reminder is dismissed too, then
    // reported as not found.
    co_await markDismissed(reminder);
    if (!self)
        co_return;
    if (channel)
        emit openPlayer(*channel);
    else
        emit reminderChannelNotFound();
}

QCoro::Task<> MainLayoutTasks::maybeAutoOpenLastChannel()
{
    if (m_autoOpenAttempted || !m_hooks.lastChannel)
        co_return;
    if (!m_hooks.lastChannel->openLastChannelOnLaunch()) {
        // A disabled preference spends the attempt, so enabling it later does not open a channel
        // in this layout.
        m_autoOpenAttempted = true;
        co_return;
    }
    const auto profileId = m_hooks.activeProfile ? m_hooks.activeProfile->activeProfileId() : std::nullopt;
    // Returns without spending the attempt: the next profile change tries again.
    if (!profileId || *profileId <= 0)
        co_return;
    // Set before the wait; otherwise a profile change during the query could open the player a
    // second time.
    m_autoOpenAttempted = true;
    QPointer<MainLayoutTasks> self(this);
    LastChannelHook *lastChannel = m_hooks.lastChannel;
    try {
        const QList<PlayableChannelRef> recent = co_await lastChannel->recentlyViewedChannels();
        if (!self || recent.isEmpty())
            co_return;
        NavigationIndex::instance().setCurrentIndex(NavigationIndex::liveTv);
        emit openPlayer(recent.first());
    } catch (const std::exception &error) {
        // The failure is only logged, and the attempt stays spent.
        diagnostics().warning(QStringLiteral("MainLayout"),
                              QStringLiteral("[MainLayout] Auto-open last channel skipped: ") +
                                  QString::fromUtf8(error.what()));
    }
}

void MainLayoutTasks::refreshNewEpisodesFromServer()
{
    if (!m_hooks.newEpisodes || !m_hooks.activeProfile)
        return;
    const auto profileId = m_hooks.activeProfile->activeProfileId();
    // Nothing is queued while offline or without a profile; the next tick or return to the
    // foreground asks again.
    if (!profileId || (m_hooks.offline && m_hooks.offline->isOffline()))
        return;
    m_hooks.newEpisodes->syncRemoteUnseenBestEffort(*profileId);
}

void MainLayoutTasks::onNewEpisodesChanged()
{
    // Each change replaces the held timer with a new one of 400 ms. The counter is raised before
    // it is sent, so the first value views receive is 1.
    m_newEpisodesDebounce = m_clock.startTimer(kNewEpisodesDebounce, [this] {
        emit newContentRefreshTriggered(++refreshTriggerValue());
    });
}

