#pragma once

// The platform's keyring as the secure store sees it: each call answers with a value, "not found", or
// the sign that no keyring answered at all.
#include <QString>

#include <QCoro/QCoroTask>

struct KeyringAnswer {
    enum class Status { ok, notFound, unavailable, failed };

    Status status = Status::ok;
    QString value;
    QString error;
};

class Keyring {
public:
    virtual ~Keyring() = default;

    virtual QCoro::Task<KeyringAnswer> read(QString key) = 0;
    virtual QCoro::Task<KeyringAnswer> write(QString key, QString value) = 0;
    virtual QCoro::Task<KeyringAnswer> remove(QString key) = 0;
};

// Credential Manager on Windows, Secret Service on Linux, through QtKeychain.
class QtKeychainKeyring final : public Keyring {
public:
    explicit QtKeychainKeyring(QString service) : m_service(std::move(service)) {}

    QCoro::Task<KeyringAnswer> read(QString key) override;
    QCoro::Task<KeyringAnswer> write(QString key, QString value) override;
    QCoro::Task<KeyringAnswer> remove(QString key) override;

private:
    QString m_service;
};
