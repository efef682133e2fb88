#pragma once

// What the backend client needs of the signed-in account: the tokens it sends, a place to keep renewed
// ones, and a way to end the session when the backend refuses it.
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

class SessionTokens {
public:
    virtual ~SessionTokens() = default;

    virtual std::optional<QString> accessToken() const = 0;
    virtual std::optional<QString> refreshToken() const = 0;
    // Throws when the tokens could not be stored.
    virtual QCoro::Task<> saveTokens(QString accessToken, QString refreshToken) = 0;
    virtual QCoro::Task<> clearLocalSession(QString reason) = 0;
};

// The preference keys of a signed-in session: legacy token copies, the user and the profile choice.
inline QStringList localSessionPreferenceKeys()
{
    return {QStringLiteral("access_token"),     QStringLiteral("refresh_token"),   QStringLiteral("user_id"),
            QStringLiteral("user_email"),       QStringLiteral("user_created_at"), QStringLiteral("active_profile_id"),
            QStringLiteral("remember_profile"), QStringLiteral("profiles_list")};
}
