#pragma once

// The accounts of the development backend: e-mail, password hash (none for an account made through
// Google), creation time. Every family that signs somebody in answers with `sessionJson`.
#include "server/backend_database.h"
#include "server/token_service.h"

#include <QJsonObject>
#include <QStringList>

#include <optional>

struct Account {
    QString id;
    QString email;
    // Empty for an account that signs in with Google only.
    QString passwordHash;
    QString createdAt;
};

class Accounts {
public:
    explicit Accounts(const TokenService &tokens) : m_tokens(tokens) {}

    static void createSchema(BackendDatabase::Session &db);
    // E-mails are compared trimmed and in lower case.
    static QString normalizedEmail(const QString &email);
    // The backend's messages for rejected registration fields, empty when both are fine.
    static QStringList credentialProblems(const QJsonValue &email, const QJsonValue &password);
    // The message for a rejected e-mail field, empty when it is fine.
    static QString emailProblem(const QJsonValue &email);

    std::optional<Account> findByEmail(BackendDatabase::Session &db, const QString &email) const;
    std::optional<Account> findById(BackendDatabase::Session &db, const QString &id) const;
    // `passwordHash` from SecretText::hashPassword, made before the job that creates the account: hashing
    // is slow on purpose and must not hold the database's one lock. Empty: an account that signs in
    // through Google only.
    Account create(BackendDatabase::Session &db, const QString &email, const QString &passwordHash) const;
    // The account of `email` when `password` is its password; the check runs outside the database's lock.
    // Accounts without a password (Google only) never match.
    std::optional<Account> withPassword(BackendDatabase &database, const QString &email, const QString &password) const;
    void remove(BackendDatabase::Session &db, const QString &id) const;

    // The account as clients read it: "id", "email", "createdAt".
    static QJsonObject userJson(const Account &account);
    // A new session of the account: "user", "accessToken", "refreshToken".
    QJsonObject sessionJson(BackendDatabase::Session &db, const Account &account) const;

private:
    const TokenService &m_tokens;
};
