/*
 * Listens to the notifier's state changes and turns them into leave() and showError() signals,
 * using m_left and m_lastError to avoid repeating either.
 */
#include "features/auth/presentation/auth_screen_reaction.h"

#include <QTimer>

AuthScreenReaction::AuthScreenReaction(QObject *parent) : QObject(parent) {}

void AuthScreenReaction::setAuth(QObject *auth)
{
    // Null or an object of another type gives null here, which detaches the screen from the
    // earlier notifier.
    auto *notifier = qobject_cast<AuthNotifier *>(auth);
    if (notifier == m_auth)
        return;
    if (m_auth)
        disconnect(m_auth, nullptr, this, nullptr);
    m_auth = notifier;
    if (m_auth) {
        connect(m_auth, &AuthNotifier::stateChanged, this, &AuthScreenReaction::react);
        // The state may already be set when the notifier arrives, and no signal would announce it.
        react();
    }
    emit authChanged();
}

void AuthScreenReaction::react()
{
    const AuthState &state = m_auth->state();
    switch (state.kind()) {
    case AuthState::Kind::authenticated:
        if (m_isCurrentPage && !m_left) {
            m_left = true;
            emit leave();
        }
        return;
    case AuthState::Kind::error:
        if (state.message() == m_lastError)
            return;
        m_lastError = state.message();
        emit showError(m_lastError);
        // The timer is dropped with this object; the notifier can go earlier, hence the check
        // inside.
        QTimer::singleShot(m_resetDelayMs, this, [this] {
            m_lastError.clear();
            if (m_auth)
                m_auth->resetError();
        });
        return;
    default:
        // When the flag is off, m_left stays set and the screen does not ask to leave again.
        if (m_leavesOncePerSignIn)
            m_left = false;
        m_lastError.clear();
        return;
    }
}
