#pragma once

// The backend's copy of a profile's settings, by local profile id.
#include <QJsonObject>

#include <QCoro/QCoroTask>

class ProfileRepository;

class ProfileSettingsBackend {
public:
    virtual ~ProfileSettingsBackend() = default;
    // Empty when signed out, without a backend profile, or when the backend could not be read.
    virtual QCoro::Task<QJsonObject> fetch(qint64 profileId) = 0;
    // False when the backend did not take the values.
    virtual QCoro::Task<bool> save(qint64 profileId, QJsonObject settings) = 0;
};

class RepositoryProfileSettingsBackend final : public ProfileSettingsBackend {
public:
    explicit RepositoryProfileSettingsBackend(ProfileRepository &repository) : m_repository(repository) {}
    QCoro::Task<QJsonObject> fetch(qint64 profileId) override;
    QCoro::Task<bool> save(qint64 profileId, QJsonObject settings) override;

private:
    ProfileRepository &m_repository;
};
