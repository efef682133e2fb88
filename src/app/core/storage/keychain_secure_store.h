#pragma once

// The secure credential store: secrets go to the platform keyring. Where no keyring answers, they go
// to a file that only this user may read (with a warning in the log), and they move into the keyring
// once it answers again.
#include "core/storage/keyring.h"
#include "core/storage/secure_store.h"
#include "core/utils/clock.h"

#include <memory>

class KeychainSecureStore final : public SecureStore {
public:
    KeychainSecureStore(std::unique_ptr<Keyring> keyring, QString fallbackPath, const Clock &clock = Clock::system());

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    bool usesFallbackFile() const { return m_keyringUnavailable; }

private:
    // Returns true when the keyring cannot be used, warning once.
    bool keyringUnavailable(const KeyringAnswer &answer);
    std::optional<QString> readFallback(const QString &key) const;
    void writeFallback(const QString &key, const std::optional<QString> &value);

    std::unique_ptr<Keyring> m_keyring;
    QString m_fallbackPath;
    const Clock &m_clock;
    bool m_keyringUnavailable = false;
};
