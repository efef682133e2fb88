#pragma once

// What the main layout's start-up tasks need of subsystems that are built elsewhere: the active profile,
// the guide reminders, the new-episode detector, the last watched channels and the offline flag. Each
// hook is optional; a missing one leaves its task out.
// moc cannot parse the table declarations; the compiler still sees them.
#ifndef Q_MOC_RUN
#include "core/database/tables/epg_reminders_table.h"
#endif

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <optional>

QVariantMap reminderToVariant(const EpgReminder &reminder);
EpgReminder reminderFromVariant(const QVariantMap &values);

// A channel the layout can hand to the player page.
struct PlayableChannelRef {
    qint64 id = 0;
    QString name;
};

class ActiveProfileHook : public QObject {
    Q_OBJECT
public:
    virtual std::optional<int> activeProfileId() const = 0;
signals:
    void activeProfileChanged();
};

class ReminderHook : public QObject {
    Q_OBJECT
public:
    virtual void refreshForProfile(int profileId) = 0;
    virtual QCoro::Task<> dismissReminder(qint64 reminderId) = 0;
    virtual QCoro::Task<std::optional<PlayableChannelRef>> channelById(qint64 channelId) = 0;
    // Whether the channel may play now: false while it stays behind a lock (the PIN dismissed).
    virtual QCoro::Task<bool> mayWatch(PlayableChannelRef channel) = 0;
signals:
    void reminderTriggered(const EpgReminder &reminder);
};

class NewEpisodesHook : public QObject {
    Q_OBJECT
public:
    // Starts a best-effort pull of the unseen new episodes; never awaited.
    virtual void syncRemoteUnseenBestEffort(int profileId) = 0;
signals:
    void changed();
};

class LastChannelHook {
public:
    virtual ~LastChannelHook() = default;
    virtual bool openLastChannelOnLaunch() const = 0;
    // The active profile's recently watched live channels, most recently played first.
    virtual QCoro::Task<QList<PlayableChannelRef>> recentlyViewedChannels() = 0;
};

class OfflineHook {
public:
    virtual ~OfflineHook() = default;
    virtual bool isOffline() const = 0;
};

struct MainLayoutHooks {
    ActiveProfileHook *activeProfile = nullptr;
    ReminderHook *reminders = nullptr;
    NewEpisodesHook *newEpisodes = nullptr;
    LastChannelHook *lastChannel = nullptr;
    OfflineHook *offline = nullptr;
};
