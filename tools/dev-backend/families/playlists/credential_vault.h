#pragma once

// Source passwords at rest: AES-256-GCM under a key of this backend's own, kept in its data folder in a
// file only its user may read (made at the first start). The database holds only "v1:" followed by the
// Base64 of nonce, cipher text and tag, so a copy of the database alone reveals no password.
#include <QByteArray>
#include <QString>

class CredentialVault {
public:
    // Reads the key file of `dataDirectory`, creating it when missing. Throws std::runtime_error when
    // it cannot be read or made.
    explicit CredentialVault(const QString &dataDirectory);

    QString seal(const QString &secret) const;
    // Throws std::runtime_error for a text that this key did not seal.
    QString open(const QString &sealed) const;

private:
    QByteArray m_key;
};
