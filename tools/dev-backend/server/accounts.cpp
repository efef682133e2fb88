/*
 * Keeps the accounts table and decides which email and password texts are acceptable. The checks
 * only return messages and leave refusing the request to the caller; create stores the hash it is
 * given without checking anything. Addresses pass through normalizedEmail on writing and on
 * lookup, which is what makes them match. sessionJson ties an account to tokens newly opened by
 * the token service.
 */
#include "server/accounts.h"

#include "server/secret_text.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUuid>

namespace {

constexpr int kMinPasswordLength = 12;
constexpr int kMaxPasswordLength = 128;

// Reads by position, so each query passed in has to select id, email, password_hash and created_at
// in this order.
std::optional<Account> accountFrom(const std::optional<BackendDatabase::Row> &row)
{
    if (!row)
        return std::nullopt;
    return Account{row->at(0).toString(), row->at(1).toString(), row->at(2).toString(), row->at(3).toString()};
}

// Reports only the first rule broken. "Abcdefghijk1" has the 12 characters needed but no special
// one, so it gets the last message. The limits are repeated as text in the messages and have to
// change with the constants.
QStringList passwordProblems(const QString &password)
{
    if (password.size() < kMinPasswordLength)
        return {QStringLiteral("Password must be at least 12 characters long")};
    if (password.size() > kMaxPasswordLength)
        return {QStringLiteral("Password must not exceed 128 characters")};
    // Only plain ASCII letters and digits count: an accented capital does not serve as the
    // uppercase letter, nor a space as the special character.
    static const QRegularExpression lower(QStringLiteral("[a-z]"));
    static const QRegularExpression upper(QStringLiteral("[A-Z]"));
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    static const QRegularExpression special(QStringLiteral("[!@#$%^&*()_+\\-=\\[\\]{};':\\\\|,.<>/?]"));
    for (const QRegularExpression *kind : {&lower, &upper, &digit, &special})
        if (!kind->match(password).hasMatch())
            return {QStringLiteral("Password must contain at least one lowercase letter, one uppercase letter, one "
                                   "number, and one special character")};
    return {};
}

} // namespace

void Accounts::createSchema(BackendDatabase::Session &db)
{
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS accounts ("
                              " id TEXT PRIMARY KEY,"
                              " email TEXT NOT NULL UNIQUE,"
                              " password_hash TEXT NOT NULL DEFAULT '',"
                              " created_at TEXT NOT NULL)"));
}

// Part of the stored form: a change here would make existing rows with the old form unreachable by
// email.
QString Accounts::normalizedEmail(const QString &email)
{
    return email.trimmed().toLower();
}

// Gives at most one message for each field, so two at most; an empty list means that both are
// acceptable. Type and emptiness come first, so the password rules see only real text.
QStringList Accounts::credentialProblems(const QJsonValue &email, const QJsonValue &password)
{
    QStringList problems;
    if (const QString problem = emailProblem(email); !problem.isEmpty())
        problems << problem;
    if (!password.isString())
        problems << QStringLiteral("password must be a string");
    else if (password.toString().isEmpty())
        problems << QStringLiteral("password should not be empty");
    else
        problems << passwordProblems(password.toString());
    return problems;
}

QString Accounts::emailProblem(const QJsonValue &email)
{
    // Wants text, one @, and a dot with text on both sides after it: "a@b" fails for lack of the
    // dot. The address is trimmed first, as it is when stored.
    static const QRegularExpression emailForm(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
    if (!email.isString() || email.toString().trimmed().isEmpty())
        return QStringLiteral("email should not be empty");
    if (!emailForm.match(email.toString().trimmed()).hasMatch())
        return QStringLiteral("Please provide a valid email address");
    return {};
}

std::optional<Account> Accounts::findByEmail(BackendDatabase::Session &db, const QString &email) const
{
    return accountFrom(db.queryOne(
        QStringLiteral("SELECT id, email, password_hash, created_at FROM accounts WHERE email = ?"), {normalizedEmail(email)}));
}

std::optional<Account> Accounts::findById(BackendDatabase::Session &db, const QString &id) const
{
    return accountFrom(
        db.queryOne(QStringLiteral("SELECT id, email, password_hash, created_at FROM accounts WHERE id = ?"), {id}));
}

// Expects a finished hash, never the password itself. An address that is already there breaks the
// UNIQUE rule of the table.
Account Accounts::create(BackendDatabase::Session &db, const QString &email, const QString &passwordHash) const
{
    const Account account{QUuid::createUuid().toString(QUuid::WithoutBraces), normalizedEmail(email), passwordHash,
                          QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)};
    db.execute(QStringLiteral("INSERT INTO accounts (id, email, password_hash, created_at) VALUES (?, ?, ?, ?)"),
               {account.id, account.email, account.passwordHash, account.createdAt});
    return account;
}

std::optional<Account> Accounts::withPassword(BackendDatabase &database, const QString &email, const QString &password) const
{
    // Only the lookup runs inside database.run; the password is verified after it has returned.
    const std::optional<Account> account = database.run([&](BackendDatabase::Session &db) { return findByEmail(db, email); });
    // An unknown address, an account without a password hash and a wrong password all give the
    // same empty result, so the caller cannot tell them apart. The empty hash is ruled out before
    // anything is verified.
    if (!account || account->passwordHash.isEmpty() || !SecretText::verifyPassword(password, account->passwordHash))
        return std::nullopt;
    return account;
}

void Accounts::remove(BackendDatabase::Session &db, const QString &id) const
{
    db.execute(QStringLiteral("DELETE FROM accounts WHERE id = ?"), {id});
}

// Goes out to clients, so the password hash is left out; a field added to Account does not appear
// here by itself.
QJsonObject Accounts::userJson(const Account &account)
{
    return {{QStringLiteral("id"), account.id},
            {QStringLiteral("email"), account.email},
            {QStringLiteral("createdAt"), account.createdAt}};
}

// More than formatting: each call opens new tokens for the account, so call it once per sign-in
// and within the caller's database session.
QJsonObject Accounts::sessionJson(BackendDatabase::Session &db, const Account &account) const
{
    const IssuedTokens tokens = m_tokens.open(db, account.id);
    return {{QStringLiteral("user"), userJson(account)},
            {QStringLiteral("accessToken"), tokens.accessToken},
            {QStringLiteral("refreshToken"), tokens.refreshToken}};
}
