#pragma once

// The current account's profiles as the views watch them: loading, the list, or the failure of the
// watch. Each new holder resolves the account and subscribes anew, which also starts a profile sync.
#include "core/database/tables/profiles_table.h"
#include "features/profile/data/profiles_watch.h"

#include <QObject>

#include <QCoro/QCoroTask>

#include <memory>
#include <vector>

class ProfileRepository;

class ProfilesState : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool failed READ hasFailed NOTIFY changed)

public:
    enum class Status { loading, value, error };

    // `fallbackAccount` stands for the account when no user can be resolved.
    ProfilesState(ProfileRepository &repository, QString fallbackAccount, QObject *parent = nullptr);

    Status status() const { return m_status; }
    bool isLoading() const { return m_status == Status::loading; }
    bool hasFailed() const { return m_status == Status::error; }
    const std::vector<Profile> &profiles() const { return m_profiles; }
    const QString &errorMessage() const { return m_errorMessage; }

    // Resolves the account again and watches its list anew (the sign-in state changed).
    void restart(QString fallbackAccount);

signals:
    void changed();

private:
    QCoro::Task<> subscribe(QString fallbackAccount, quint64 generation);

    ProfileRepository &m_repository;
    std::unique_ptr<ProfilesWatch> m_watch;
    Status m_status = Status::loading;
    std::vector<Profile> m_profiles;
    QString m_errorMessage;
    quint64 m_generation = 0;
};
