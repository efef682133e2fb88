#pragma once

// The guide's steps of an account sync run: the guide sources, then the time offsets and reminders of
// the profile, each store's full sync.
#include "core/sync/cloud_sync_steps.h"

#include <functional>

class EpgOffsetsRepository;
class EpgRemindersRepository;
class EpgSourcesRepository;

class EpgCloudSyncSteps {
public:
    EpgCloudSyncSteps(EpgSourcesRepository &sources, EpgOffsetsRepository &offsets, EpgRemindersRepository &reminders);

    CloudSyncStep *sources() { return &m_sources; }
    CloudSyncStep *offsets() { return &m_offsets; }
    CloudSyncStep *reminders() { return &m_reminders; }

private:
    class Step final : public CloudSyncStep {
    public:
        using Run = std::function<QCoro::Task<bool>(QString backendProfileId, QString accessToken)>;
        explicit Step(Run run)
            : m_run(std::move(run))
        {
        }
        QCoro::Task<bool> sync(QString backendProfileId, QString accessToken) override;

    private:
        Run m_run;
    };

    Step m_sources;
    Step m_offsets;
    Step m_reminders;
};
