/*
 * Keeps one account's profile list in step with a repository watch. Each restart drops the old
 * watch, goes back to loading and starts a coroutine that resolves the account and connects a new
 * watch, whose signals then set the status. A generation number lets only the newest coroutine
 * take effect.
 */
#include "features/profile/providers/profiles_state.h"

#include "core/concurrency/background_task.h"
#include "features/profile/data/profile_repository.h"

#include <QPointer>

ProfilesState::ProfilesState(ProfileRepository &repository, QString fallbackAccount, QObject *parent)
    : QObject(parent)
    , m_repository(repository)
{
    restart(std::move(fallbackAccount));
}

void ProfilesState::restart(QString fallbackAccount)
{
    // The old watch goes first, so its signals can no longer overwrite the loading state.
    m_watch.reset();
    if (m_status != Status::loading) {
        m_status = Status::loading;
        emit changed();
    }
    // Raising the generation makes an earlier subscribe that is still waiting give up when it
    // resumes.
    subscribe(std::move(fallbackAccount), ++m_generation);
}

// Both parameters are taken by value because the coroutine can outlive the caller's variables.
QCoro::Task<> ProfilesState::subscribe(QString fallbackAccount, quint64 generation)
{
    const QPointer<ProfilesState> self(this);
    try {
        ProfileRepository::AccountResolution resolution;
        resolution.fallbackUserId = fallbackAccount;
        const QString account = co_await m_repository.resolveCurrentUserId(resolution);
        // The object may be gone after the wait, so self must be tested before m_generation is
        // read.
        if (!self || generation != m_generation)
            co_return;
        m_watch = m_repository.watchProfiles(account);
        connect(m_watch.get(), &ProfilesWatch::profilesChanged, this, [this] {
            m_status = Status::value;
            m_profiles = *m_watch->latest();
            m_errorMessage.clear();
            emit changed();
        });
        connect(m_watch.get(), &ProfilesWatch::failed, this, [this](const QString &message) {
            m_status = Status::error;
            m_errorMessage = message;
            emit changed();
        });
    } catch (...) {
        // A failure of an outdated run is dropped too, or it would put an error over the newer
        // run's state.
        if (!self || generation != m_generation)
            co_return;
        m_status = Status::error;
        m_errorMessage = redactedErrorText(std::current_exception());
        emit changed();
    }
}
