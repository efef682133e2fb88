#pragma once

// Keeps source passwords and profile PINs out of the database file in plain form: AES-256-GCM under one
// random key per installation, kept in the secure credential store.
#include "core/errors/app_exception.h"

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <mutex>
#include <optional>

class SecureStore;

class CredentialCipherException : public AppException {
public:
    using AppException::AppException;
};

class PlaylistCredentialCipher {
public:
    static constexpr auto kSecureStoreKey = "gbppjhjj_dldrqtxwqv_ifs_m2";
    static constexpr auto kPrefix = "enc:v1:";

    // Loads the key from the secure store. Without a usable stored key (none, or damaged) a new one is
    // made and stored only while no enciphered text exists: a new key would leave those texts
    // unreadable for good, so the cipher then stays without a key and each such text reads as lost.
    // Does nothing once a key is held.
    QCoro::Task<> initialize(SecureStore &store, bool encipheredTextsExist = false);
    // For a newly given secret while no key is held: takes the stored key if it reads again, else makes
    // and stores a new one (the texts under the lost key stay unreadable, as they already are).
    QCoro::Task<> renewKey(SecureStore &store);
    bool hasKey() const;

    QString encrypt(const QString &plain) const;
    // A text without the "enc:v1:" prefix was stored before encryption existed and comes back unchanged.
    QString decrypt(const QString &stored) const;

    static bool isEncrypted(const QString &stored);

    // What a stored address keeps in place of the password of the login (`username`, `password`) ("~"
    // and 16 hex digits): the login under a key drawn from this installation's, so it tells nothing of
    // the password, cannot be made without the key, and tells apart two logins of one user name and the
    // sources that hold them. Empty while no key is held.
    QString addressMark(const QString &username, const QString &password) const;
    // The mark stored addresses held before it named the whole login: of a user name at the host of its
    // source. Only the upgrade of those addresses reads it.
    QString formerAddressMark(const QString &username, const QString &host) const;

private:
    // Takes the stored key when it decodes and gives whether it did; `present` tells whether the entry
    // holds anything.
    QCoro::Task<bool> loadStoredKey(SecureStore &store, bool &present);
    QCoro::Task<> storeNewKey(SecureStore &store);
    QByteArray key() const;
    void setKey(QByteArray key);
    QString markOf(const QByteArray &named) const;

    mutable std::mutex m_mutex;
    std::optional<QByteArray> m_key;
};
