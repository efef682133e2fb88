/*
 * Adapts three repositories to the common sync step interface: each Step holds a function that
 * forwards the profile and token to its repository's own sync call. The repositories are captured
 * by reference and must outlive this object and the syncs it starts.
 */
#include "features/epg/providers/epg_cloud_sync_steps.h"

#include "features/epg/data/offsets/epg_offsets_repository.h"
#include "features/epg/data/reminders/epg_reminders_repository.h"
#include "features/epg/data/sources/epg_sources_repository.h"

EpgCloudSyncSteps::EpgCloudSyncSteps(EpgSourcesRepository &sources, EpgOffsetsRepository &offsets, EpgRemindersRepository &reminders)
    : m_sources([&sources](QString profile, QString token) { return sources.syncEpgSources(std::move(profile), std::move(token)); })
    , m_offsets([&offsets](QString profile, QString token) { return offsets.syncEpgOffsets(std::move(profile), std::move(token)); })
    , m_reminders([&reminders](QString profile, QString token) { return reminders.syncEpgReminders(std::move(profile), std::move(token)); })
{
}

QCoro::Task<bool> EpgCloudSyncSteps::Step::sync(QString backendProfileId, QString accessToken)
{
    // The strings are passed as copies and the task stays in this coroutine's frame while it runs.
    // The repository's result is returned as it is, and an exception from it reaches the caller
    // through the co_await.
    QCoro::Task<bool> running = m_run(backendProfileId, accessToken);
    co_return co_await std::move(running);
}
