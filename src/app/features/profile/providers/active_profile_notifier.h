#pragma once

// The state holder of the active profile: loading, a Profile, or the error of its last load. Loads and
// switches may overlap; a generation number lets only the last request publish. The loaded profile
// follows its row: a change written since (a PIN that the profile sync brings) is published at once.
#include "core/database/tables/profiles_table.h"

#include <QObject>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>

class ProfileRepository;

class ActiveProfileNotifier : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString profileIdOrDefault READ profileIdOrDefault NOTIFY stateChanged)

public:
    enum class Status { loading, value, error };

    // Starts loading right after construction, from the event loop.
    explicit ActiveProfileNotifier(ProfileRepository &repository, QObject *parent = nullptr);

    Status status() const { return m_status; }
    bool isLoading() const { return m_status == Status::loading; }
    // The loaded profile; none while a first load or a switch runs, or after a failure, even when an
    // earlier value existed. A refresh, or choosing the active profile again, keeps it until its answer.
    const std::optional<Profile> &valueOrNull() const { return m_value; }
    const std::exception_ptr &error() const { return m_error; }
    QString errorMessage() const { return m_errorMessage; }
    // The loaded profile's id in decimal, else "default".
    QString profileIdOrDefault() const;

    // Makes the profile active and publishes it (an error when it has no row).
    QCoro::Task<> setActiveProfile(qint64 id);
    // Loads the active profile again; the loaded one stays until the answer replaces it.
    QCoro::Task<> refresh();

signals:
    void stateChanged();

private:
    QCoro::Task<> load(quint64 generation);
    QCoro::Task<> followRow();
    void setLoading();
    void publish(Profile profile);
    void publishError(std::exception_ptr error);

    ProfileRepository &m_repository;
    quint64 m_generation = 0;
    Status m_status = Status::loading;
    std::optional<Profile> m_value;
    std::exception_ptr m_error;
    QString m_errorMessage;
};
