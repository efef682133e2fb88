#pragma once

// The main layout's own life: the background tasks it starts (active-profile listener, reminder queue,
// one-time reopening of the last live channel, new-episode refreshes) and the destination rules of its
// navigation (selecting, back to Home, the favourites refresh on coming back to Home).
#include "core/navigation/favorites_refresh.h"
#include "core/navigation/main_layout_hooks.h"
#include "core/utils/clock.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>


class MainLayoutTasks : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kNewEpisodesDebounce{400};
    static constexpr std::chrono::seconds kNewEpisodesRefreshPeriod{1800};

    MainLayoutTasks(Clock &clock, MainLayoutHooks hooks, std::shared_ptr<FavoritesRefreshSource> favorites,
                    QObject *parent = nullptr);
    ~MainLayoutTasks() override;

    // Start-up once the layout is shown; `firstFrame` runs the tasks that wait for the first frame.
    void start();
    void firstFrame();
    // The application came back to the foreground.
    void resumed();

    // Destination rules.
    void selectDestination(int target);
    bool backToHome();
    void destinationChanged(int previous, int next);

    // Reminder queue: one dialog at a time, in arrival order.
    void enqueueReminder(const EpgReminder &reminder);
    void reminderDialogClosed();
    bool showingReminder() const { return m_showingReminder; }
    int pendingReminderCount() const { return static_cast<int>(m_pendingReminders.size()); }
    QCoro::Task<> markDismissed(EpgReminder reminder);
    QCoro::Task<> watchReminder(EpgReminder reminder);

    bool autoOpenAttempted() const { return m_autoOpenAttempted; }
    QCoro::Task<> maybeAutoOpenLastChannel();
    FavoritesRefresh &favoritesRefresh() { return m_favorites; }

    // The counter that makes every new-episode view reload.
    static int newContentRefreshTrigger();

signals:
    void showReminder(const EpgReminder &reminder);
    void openPlayer(const PlayableChannelRef &channel);
    void reminderChannelNotFound();
    void remindersChanged();
    void screenViewed(int index);
    void newContentRefreshTriggered(int value);

private:
    void drainReminders();
    void refreshNewEpisodesFromServer();
    void onNewEpisodesChanged();

    Clock &m_clock;
    MainLayoutHooks m_hooks;
    FavoritesRefresh m_favorites;
    QList<EpgReminder> m_pendingReminders;
    bool m_showingReminder = false;
    bool m_autoOpenAttempted = false;
    bool m_started = false;
    std::unique_ptr<ClockTimer> m_newEpisodesDebounce;
    QTimer m_newEpisodesTimer;
};
