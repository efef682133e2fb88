/*
 * Creates the sign-in states and defines their equality and hash. Variants without data exist as
 * shared objects with fixed identities, while states with data and the fresh signed-out state draw
 * a new number from one counter.
 */
#include "features/auth/domain/auth_state.h"

#include <QHashFunctions>

#include <atomic>

namespace {
// The shared values take the first identities.
enum SharedIdentity : quint64 { kInitial = 1, kLoading, kUnauthenticated, kFirstFresh };
} // namespace

quint64 AuthState::nextIdentity()
{
    // Starts at 4, just after the shared identities 1 to 3, so a new value does not take the
    // identity of a shared one. Being atomic, it gives different numbers to threads that ask at
    // the same time.
    static std::atomic<quint64> next{kFirstFresh};
    return next++;
}

const AuthState &AuthState::initial()
{
    // Created on first use and kept until the program ends, so callers may hold the reference.
    static const AuthState value(Kind::initial, kInitial);
    return value;
}

const AuthState &AuthState::loading()
{
    static const AuthState value(Kind::loading, kLoading);
    return value;
}

const AuthState &AuthState::unauthenticated()
{
    static const AuthState value(Kind::unauthenticated, kUnauthenticated);
    return value;
}

AuthState AuthState::freshUnauthenticated()
{
    // Equal to unauthenticated() under ==, but with another identity; code that must notice a
    // repeated sign-out has to compare identities.
    return AuthState(Kind::unauthenticated, nextIdentity());
}

AuthState AuthState::authenticated(User user, QString accessToken, QString refreshToken)
{
    AuthState state(Kind::authenticated, nextIdentity());
    state.m_user = std::move(user);
    state.m_accessToken = std::move(accessToken);
    state.m_refreshToken = std::move(refreshToken);
    return state;
}

AuthState AuthState::error(QString message)
{
    AuthState state(Kind::error, nextIdentity());
    state.m_message = std::move(message);
    return state;
}

bool operator==(const AuthState &a, const AuthState &b)
{
    // Identity is left out on purpose of the comparison: two errors with the same message are
    // equal whatever their numbers.
    if (a.m_kind != b.m_kind)
        return false;
    switch (a.m_kind) {
    case AuthState::Kind::authenticated:
        return a.m_user == b.m_user && a.m_accessToken == b.m_accessToken && a.m_refreshToken == b.m_refreshToken;
    case AuthState::Kind::error:
        return a.m_message == b.m_message;
    default:
        return true;
    }
}

size_t qHash(const AuthState &state, size_t seed)
{
    // Hashes the same fields that operator== compares, so equal states get equal hashes; a field
    // added to one must be added to the other.
    const size_t kind = qHash(int(state.kind()), seed);
    switch (state.kind()) {
    case AuthState::Kind::authenticated:
        return qHashMulti(kind, *state.user(), state.accessToken(), state.refreshToken());
    case AuthState::Kind::error:
        return qHashMulti(kind, state.message());
    default:
        return kind;
    }
}
