#pragma once

// The sign-in state of the whole application: initial (the start-up check has not finished), loading
// (a sign-in or account deletion runs), authenticated (with the user and the tokens of the sign-in),
// unauthenticated, or error (with a message already in the user's language). Values compare by their
// content; `identity` tells two equal values apart, so that a fresh "signed out" is announced even over
// an earlier one.
#include "core/models/user.h"

#include <QString>

#include <optional>
#include <stdexcept>

class AuthState {
public:
    enum class Kind { initial, loading, authenticated, unauthenticated, error };

    // The shared values of the variants without data.
    static const AuthState &initial();
    static const AuthState &loading();
    static const AuthState &unauthenticated();
    // New values, each with an identity of its own.
    static AuthState freshUnauthenticated();
    static AuthState authenticated(User user, QString accessToken, QString refreshToken);
    static AuthState error(QString message);

    Kind kind() const { return m_kind; }
    bool isAuthenticated() const { return m_kind == Kind::authenticated; }
    // Set in the authenticated state only.
    const std::optional<User> &user() const { return m_user; }
    const QString &accessToken() const { return m_accessToken; }
    const QString &refreshToken() const { return m_refreshToken; }
    // Set in the error state only.
    const QString &message() const { return m_message; }
    quint64 identity() const { return m_identity; }

    // One handler per variant; authenticated gets (user, access token, refresh token), error the message.
    template <typename Initial, typename Loading, typename Authenticated, typename Unauthenticated, typename Error>
    auto when(Initial initial, Loading loading, Authenticated authenticated, Unauthenticated unauthenticated,
              Error error) const
    {
        switch (m_kind) {
        case Kind::initial:
            return initial();
        case Kind::loading:
            return loading();
        case Kind::authenticated:
            return authenticated(*m_user, m_accessToken, m_refreshToken);
        case Kind::unauthenticated:
            return unauthenticated();
        case Kind::error:
            return error(m_message);
        }
        throw std::logic_error("Unexpected subclass");
    }

    friend bool operator==(const AuthState &a, const AuthState &b);
    friend bool operator!=(const AuthState &a, const AuthState &b) { return !(a == b); }

private:
    AuthState(Kind kind, quint64 identity) : m_kind(kind), m_identity(identity) {}
    static quint64 nextIdentity();

    Kind m_kind;
    quint64 m_identity;
    std::optional<User> m_user;
    QString m_accessToken;
    QString m_refreshToken;
    QString m_message;
};

size_t qHash(const AuthState &state, size_t seed = 0);
