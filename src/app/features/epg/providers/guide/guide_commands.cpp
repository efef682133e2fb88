#include "features/epg/providers/guide/guide_commands.h"

#include "core/providers/provider_container.h"
#include "core/services/epg_reminder_scheduler_service.h"
#include "features/epg/data/offsets/epg_offsets_repository.h"
#include "features/epg/providers/epg_refresh_trigger.h"
#include "features/epg/providers/guide/epg_guide_triggers.h"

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
    co_await offsets->setOffsetMinutes(minutes, *profileId, scopeId, scope);
    bumpEpgOffsetsRefreshTrigger(container);
    bumpEpgRefreshTrigger(container);
}

QCoro::Task<> GuideCommands::setReminder(std::optional<qint64> profileId, EpgRemindersRepository::ReminderRequest request)
{
    if (!profileId || *profileId < 1 || !reminders)
        co_return;
    request.profileId = *profileId;
    co_await reminders->upsertReminder(std::move(request));
    bumpEpgRemindersRefreshTrigger(container);
    co_await reschedule(*profileId);
}

QCoro::Task<> GuideCommands::cancelReminder(std::optional<qint64> profileId, qint64 channelId, QDateTime programStart)
{
    if (!profileId || *profileId < 1 || !reminders)
        co_return;
    co_await reminders->cancelReminderForProgram(channelId, *profileId, programStart);
    bumpEpgRemindersRefreshTrigger(container);
    co_await reschedule(*profileId);
}

QCoro::Task<> GuideCommands::reschedule(qint64 profileId)
{
    if (scheduler)
        co_await scheduler->refreshForProfile(profileId);
}
