/*
 * Writes offset and reminder changes for a profile, moves the counters that views watch and then
 * has the scheduler work out its timer again. The order matters: an exception from the first write
 * leaves the coroutine before a counter moves. A changed offset also shifts the profile's
 * scheduled reminders by the difference between the effective offsets read before and after the
 * write.
 */
#include "features/epg/providers/guide/guide_commands.h"

#include "core/providers/provider_container.h"
#include "core/storage/preferences_store.h"
#include "features/epg/data/offsets/epg_offsets_repository.h"
#include "features/epg/providers/epg_refresh_trigger.h"
#include "features/epg/providers/guide/epg_guide_triggers.h"
#include "features/epg/services/epg_reminder_scheduler_service.h"
#include "features/profile/providers/profile_providers.h"

std::optional<qint64> activeGuideProfileId(ProviderContainer &container)
{
    // An id of 0 or below counts as no profile; toLongLong() also gives 0 for a value that is not
    // a number.
    const qint64 id = container.read(activeProfileIdIntProvider)->value().toLongLong();
    return id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

GuideCommands GuideCommands::fromServices(ProviderContainer &container)
{
    // Aggregate initialisation: these values must stay in the order in which the struct declares
    // its fields.
    return {container, registeredGuideService<EpgOffsetsRepository>(), registeredGuideService<EpgRemindersRepository>(),
            registeredGuideService<EpgReminderSchedulerService>(), registeredGuideService<PreferencesStore>()};
}

QCoro::Task<> GuideCommands::setChannelOffset(std::optional<qint64> profileId, qint64 channelId, int minutes)
{
    co_await storeOffset(profileId, channelId, EpgOffsetsRepository::kChannelScope, minutes);
}

QCoro::Task<> GuideCommands::setSourceOffset(std::optional<qint64> profileId, qint64 playlistId, int minutes)
{
    co_await storeOffset(profileId, playlistId, EpgOffsetsRepository::kSourceScope, minutes);
}

QCoro::Task<> GuideCommands::storeOffset(std::optional<qint64> profileId, qint64 scopeId, QString scope, int minutes)
{
    if (!profileId || *profileId < 1 || !offsets)
        co_return;
    // As a set, a channel with several reminders is looked up and shifted once.
    QSet<qint64> remindedChannels;
    if (reminders) {
        const std::vector<EpgReminder> scheduled = co_await reminders->getScheduledReminders(*profileId);
        for (const EpgReminder &reminder : scheduled)
            remindedChannels.insert(reminder.channelId);
    }
    // Has to be read before the write below, which changes the result; the shift needs both
    // states.
    const QHash<qint64, int> before = co_await offsets->getEffectiveOffsetsForChannels(remindedChannels, *profileId);
    co_await offsets->setOffsetMinutes(minutes, *profileId, scopeId, scope);
    // The views are told as soon as the offset is stored, so a failure while moving the reminders
    // does not leave them on the old one.
    bumpEpgOffsetsRefreshTrigger(container);
    bumpEpgRefreshTrigger(container);
    // Also the way out without a reminders repository, as the set is then empty; the calls on
    // reminders below therefore never meet null.
    if (remindedChannels.isEmpty())
        co_return;
    // A reminder holds the start the guide showed: it moves with its programme.
    const QHash<qint64, int> after = co_await offsets->getEffectiveOffsetsForChannels(remindedChannels, *profileId);
    QHash<qint64, int> shifts;
    // A channel at 60 minutes before and 90 after moves by 30; one whose effective offset stayed
    // the same gets 0. A channel missing from a map counts as 0 there.
    for (const qint64 channel : std::as_const(remindedChannels))
        shifts.insert(channel, after.value(channel) - before.value(channel));
    co_await reminders->shiftScheduledReminders(*profileId, std::move(shifts));
    bumpEpgRemindersRefreshTrigger(container);
    co_await reschedule(*profileId);
}

QCoro::Task<> GuideCommands::setReminder(std::optional<qint64> profileId, EpgRemindersRepository::ReminderRequest request)
{
    if (!profileId || *profileId < 1 || !reminders)
        co_return;
    // The profile given as argument replaces whatever the request carried.
    request.profileId = *profileId;
    co_await reminders->upsertReminder(std::move(request));
    bumpEpgRemindersRefreshTrigger(container);
    co_await reschedule(*profileId);
}

QCoro::Task<GuideReminderDefaults> GuideCommands::remindOf(std::optional<qint64> profileId, qint64 channelId, QString title,
                                                           QDateTime programStart, QDateTime programEnd)
{
    // These built-in values stand without preferences or a valid profile. Without a profile
    // setReminder() stores nothing, yet the defaults are still given back.
    GuideReminderDefaults defaults;
    if (preferences && profileId && *profileId > 0) {
        defaults.minutesBefore = EpgReminderPreferences::minutesBefore(*preferences, *profileId);
        defaults.action = EpgReminderPreferences::defaultAction(*preferences, *profileId);
    }
    EpgRemindersRepository::ReminderRequest request;
    request.channelId = channelId;
    request.title = std::move(title);
    request.programStart = std::move(programStart);
    request.programEnd = std::move(programEnd);
    request.action = defaults.action;
    request.remindBeforeMinutes = defaults.minutesBefore;
    co_await setReminder(profileId, std::move(request));
    co_return defaults;
}

QCoro::Task<> GuideCommands::cancelReminder(std::optional<qint64> profileId, qint64 channelId, QDateTime programStart)
{
    if (!profileId || *profileId < 1 || !reminders)
        co_return;
    co_await reminders->cancelReminderForProgram(channelId, *profileId, programStart);
    bumpEpgRemindersRefreshTrigger(container);
    // The timer may be armed for the very reminder just cancelled, so the next one is looked up
    // again.
    co_await reschedule(*profileId);
}

QCoro::Task<> GuideCommands::reschedule(qint64 profileId)
{
    if (scheduler)
        co_await scheduler->refreshForProfile(profileId);
}
