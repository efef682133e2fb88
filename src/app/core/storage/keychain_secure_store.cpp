/*
 * Keeps each secret in the keyring and turns to a JSON file when the keyring reports itself
 * unavailable. The first such answer sets m_keyringUnavailable, which nothing here resets, so from
 * then on this object goes straight to the file. While the keyring answers, the file is still
 * consulted, because it may hold secrets from a time without one: reads move them over, and writes
 * and removals delete them.
 */
#include "core/storage/keychain_secure_store.h"

#include "core/errors/app_exception.h"
#include "core/services/diagnostics_service.h"
#include "core/storage/json_object_file.h"


namespace {
const QString kCategory = QStringLiteral("GENERAL");
} // namespace

// The clock is kept by reference and must outlive the store.
KeychainSecureStore::KeychainSecureStore(std::unique_ptr<Keyring> keyring, QString fallbackPath, const Clock &clock)
    : m_keyring(std::move(keyring))
    , m_fallbackPath(std::move(fallbackPath))
    , m_clock(clock)
{
}

// Only the status "unavailable" counts; "notFound" and "failed" come from a keyring that works,
// and return false.
bool KeychainSecureStore::keyringUnavailable(const KeyringAnswer &answer)
{
    if (answer.status != KeyringAnswer::Status::unavailable)
        return false;
    if (!m_keyringUnavailable) {
        m_keyringUnavailable = true;
        diagnostics().warning(kCategory,
                              QStringLiteral("[SecureStore] no keyring answered (%1); secrets are kept in a file "
                                             "readable only by this user")
                                  .arg(answer.error));
    }
    return true;
}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key)
{
    if (!m_keyringUnavailable) {
        const KeyringAnswer answer = co_await m_keyring->read(key);
        if (answer.status == KeyringAnswer::Status::ok)
            co_return answer.value;
        // A refusal ends the read without a look at the file, so the caller sees the same as for a
        // missing secret.
        if (answer.status == KeyringAnswer::Status::failed) {
            diagnostics().warning(kCategory,
                                  QStringLiteral("[SecureStore] keyring refused a read: %1").arg(answer.error));
            co_return std::nullopt;
        }
        if (!keyringUnavailable(answer)) {
            // Not in the keyring: it may have been stored while no keyring answered.
            const std::optional<QString> stored = readFallback(key);
            // The file copy is deleted only after the keyring has accepted the secret. If that
            // write fails, the copy stays, the caller still gets the value and the next read tries
            // again.
            if (stored && (co_await m_keyring->write(key, *stored)).status == KeyringAnswer::Status::ok)
                writeFallback(key, std::nullopt);
            co_return stored;
        }
    }
    co_return readFallback(key);
}

QCoro::Task<> KeychainSecureStore::write(QString key, QString value)
{
    if (!m_keyringUnavailable) {
        const KeyringAnswer answer = co_await m_keyring->write(key, value);
        if (answer.status == KeyringAnswer::Status::ok) {
            // An older copy left in the file would be returned by a later run that finds no
            // keyring. Checking first avoids rewriting the file when there is nothing to delete.
            if (readFallback(key))
                writeFallback(key, std::nullopt);
            co_return;
        }
        // A refusal is reported to the caller instead of quietly putting the secret in the file.
        if (!keyringUnavailable(answer))
            throw AppException(QStringLiteral("The keyring refused to store a secret: %1").arg(answer.error));
    }
    writeFallback(key, value);
}

QCoro::Task<> KeychainSecureStore::remove(QString key)
{
    if (!m_keyringUnavailable) {
        const KeyringAnswer answer = co_await m_keyring->remove(key);
        if (answer.status == KeyringAnswer::Status::failed)
            throw AppException(QStringLiteral("The keyring refused to delete a secret: %1").arg(answer.error));
        // Called for its effect on the flag and the warning; the file is cleaned below whatever it
        // returns.
        keyringUnavailable(answer);
    }
    // Needed even after the keyring deleted its entry, since read would otherwise find this copy
    // and store it in the keyring again.
    if (readFallback(key))
        writeFallback(key, std::nullopt);
}

std::optional<QString> KeychainSecureStore::readFallback(const QString &key) const
{
    const QJsonValue value = loadJsonObjectFile(m_fallbackPath, m_clock).value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

void KeychainSecureStore::writeFallback(const QString &key, const std::optional<QString> &value)
{
    // The file holds the secrets of all keys, so it is loaded, changed in one entry and saved
    // whole.
    QJsonObject secrets = loadJsonObjectFile(m_fallbackPath, m_clock);
    if (value)
        secrets.insert(key, *value);
    else
        secrets.remove(key);
    saveJsonObjectFile(m_fallbackPath, secrets);
}
