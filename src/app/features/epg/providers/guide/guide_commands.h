#pragma once

// What the guide screens change: a channel's time offset and a programme's reminder, for the active
// profile. Each stores first; only a stored change moves the counters (and, for reminders, re-arms the
// reminder timer), so a failure leaves every view on the previous state. Without a profile nothing
// happens.
#include "core/di/service_locator.h"
#include "features/epg/data/reminders/epg_reminders_repository.h"

#include <QCoro/QCoroTask>

#include <optional>

class EpgOffsetsRepository;
class EpgReminderSchedulerService;
class PreferencesStore;
class ProviderContainer;

// A service of the application, or none where it is not registered (views made in tests).
template<typename T>
T *registeredGuideService()
{
    return serviceLocator().isRegistered<T>() ? &serviceLocator().get<T>() : nullptr;
}

// The active profile, or none when no profile is active.
std::optional<qint64> activeGuideProfileId(ProviderContainer &container);

// How long before its programme a new reminder rings, and what it offers then ("watch" or "ignore").
struct GuideReminderDefaults {
    int minutesBefore = EpgReminderPreferences::kDefaultMinutesBefore;
    QString action = QStringLiteral("watch");
};

struct GuideCommands {
    ProviderContainer &container;
    EpgOffsetsRepository *offsets = nullptr;
    EpgRemindersRepository *reminders = nullptr;
    EpgReminderSchedulerService *scheduler = nullptr;
    // Gives the profile's reminder lead time and action; none gives the defaults.
    const PreferencesStore *preferences = nullptr;

    // The application's services, where they are registered.
    static GuideCommands fromServices(ProviderContainer &container);

    // 0 sets the channel to no shift at all: its own row wins over the source's offset.
    QCoro::Task<> setChannelOffset(std::optional<qint64> profileId, qint64 channelId, int minutes);
    QCoro::Task<> setSourceOffset(std::optional<qint64> profileId, qint64 playlistId, int minutes);
    QCoro::Task<> setReminder(std::optional<qint64> profileId, EpgRemindersRepository::ReminderRequest request);
    // A reminder with the profile's lead time and action, which it gives back.
    QCoro::Task<GuideReminderDefaults> remindOf(std::optional<qint64> profileId, qint64 channelId, QString title,
                                                QDateTime programStart, QDateTime programEnd);
    QCoro::Task<> cancelReminder(std::optional<qint64> profileId, qint64 channelId, QDateTime programStart);

private:
    QCoro::Task<> storeOffset(std::optional<qint64> profileId, qint64 scopeId, QString scope, int minutes);
    QCoro::Task<> reschedule(qint64 profileId);
};
