/*
 * Passes both calls on to the ProfileRepository, which is held by reference and so must outlive
 * this object and its running tasks.
 */
#include "features/settings/data/profile_settings_backend.h"

#include "features/profile/data/profile_repository.h"

QCoro::Task<QJsonObject> RepositoryProfileSettingsBackend::fetch(qint64 profileId)
{
    co_return co_await m_repository.fetchBackendProfileSettings(profileId);
}

QCoro::Task<bool> RepositoryProfileSettingsBackend::save(qint64 profileId, QJsonObject settings)
{
    co_return co_await m_repository.saveBackendProfileSettings(profileId, std::move(settings));
}
