/*
 * Enciphers stored passwords with AES-256-GCM and derives short keyed marks from login data. Both
 * rest on one key kept in memory behind a mutex, which comes from the secure store or is drawn at
 * random and written there. A key must be loaded through `initialize` or `renewKey` before
 * `encrypt` can work; without one it throws. Enciphered text has four fields parted by colons:
 * "enc", "v1", the nonce, and the cipher text with its tag. Text without the prefix passes through
 * `decrypt` unchanged.
 */
#include "core/security/playlist_credential_cipher.h"

#include "core/services/diagnostics_service.h"
#include "core/storage/secure_store.h"

#include <QMessageAuthenticationCode>
#include <QStringList>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {
constexpr int kKeyBytes = 32;
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;
// Binds every cipher text to this purpose; changing it makes every stored password unreadable.
constexpr char kAssociatedData[] = "orvik-player.source-password.v1";
// The length leaves out the closing NUL, as the cipher calls do; an edit that changes the length
// stops the build.
static_assert(sizeof(kAssociatedData) - 1 == 31);

// Draws the key of address marks from the cipher's own, so that one key never serves two purposes.
constexpr char kAddressMarkPurpose[] = "orvik-player.address-mark.v1";
// Eight bytes give 16 hex digits, so a mark is 17 characters long with its "~".
constexpr qsizetype kAddressMarkBytes = 8;

// This alphabet has no colon, so the encoded fields cannot upset the split in `decrypt`.
const auto kBase64Options = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QString notInitialized()
{
    return QStringLiteral("Playlist credential cipher is not initialized");
}

// The exception's second argument tells failures apart: FORMAT_ERROR for a malformed text,
// CIPHER_ERROR for a failed library call, STATE_ERROR for no key, AUTHENTICATION_ERROR for a tag
// that does not match.
[[noreturn]] void throwInvalidCiphertext()
{
    throw CredentialCipherException(QStringLiteral("Invalid playlist credential ciphertext"),
                                    QStringLiteral("FORMAT_ERROR"));
}

[[noreturn]] void throwCipherFailure(const char *step)
{
    throw CredentialCipherException(QStringLiteral("Playlist credential cipher failure: %1").arg(QLatin1String(step)),
                                    QStringLiteral("CIPHER_ERROR"));
}

std::optional<QByteArray> decodeBase64Url(const QString &text)
{
    // Without the abort option Qt skips invalid characters, and a damaged text would decode to
    // other bytes instead of failing.
    const auto result = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::Base64UrlEncoding |
                                                                            QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return *result;
}

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    // The buffer starts uninitialised, so anything but success must throw before its bytes serve
    // as a key or nonce.
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), count) != 1)
        throwCipherFailure("random");
    return bytes;
}

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX *context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

CipherContext newContext(const QByteArray &key, const QByteArray &nonce, bool encrypting)
{
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context)
        throwCipherFailure("context");
    const auto init = encrypting ? EVP_EncryptInit_ex : EVP_DecryptInit_ex;
    // The order matters: choose the cipher, set the nonce length, and only then hand over key and
    // nonce, which are read at the lengths in force.
    if (init(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1 ||
        init(context.get(), nullptr, nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
             reinterpret_cast<const unsigned char *>(nonce.constData())) != 1)
        throwCipherFailure("init");
    int ignored = 0;
    const auto update = encrypting ? EVP_EncryptUpdate : EVP_DecryptUpdate;
    // A null output buffer marks the bytes as associated data: authenticated but not written out.
    // They must go in before any text, and alike in both directions, or the tag will not match.
    if (update(context.get(), nullptr, &ignored, reinterpret_cast<const unsigned char *>(kAssociatedData),
               int(sizeof(kAssociatedData) - 1)) != 1)
        throwCipherFailure("associated data");
    return context;
}
} // namespace

QCoro::Task<bool> PlaylistCredentialCipher::loadStoredKey(SecureStore &store, bool &present)
{
    const auto stored = co_await store.read(QString::fromLatin1(kSecureStoreKey));
    // `present` separates the two ways to return false: false means nothing or only blanks is
    // stored, true means a stored key that does not decode to 32 bytes.
    present = stored && !stored->trimmed().isEmpty();
    if (!present)
        co_return false;
    const auto decoded = decodeBase64Url(stored->trimmed());
    if (!decoded || decoded->size() != kKeyBytes)
        co_return false;
    setKey(*decoded);
    co_return true;
}

QCoro::Task<> PlaylistCredentialCipher::storeNewKey(SecureStore &store)
{
    const QByteArray created = randomBytes(kKeyBytes);
    // The key is stored before it is used: if the write throws, no text can be enciphered under a
    // key that would be lost at the next start.
    co_await store.write(QString::fromLatin1(kSecureStoreKey), QString::fromLatin1(created.toBase64(kBase64Options)));
    setKey(created);
}

QCoro::Task<> PlaylistCredentialCipher::initialize(SecureStore &store, bool encipheredTextsExist)
{
    if (hasKey())
        co_return;
    bool present = false;
    if (co_await loadStoredKey(store, present))
        co_return;
    // A fresh key could not open the texts already stored, so the cipher stays without one here
    // and `encrypt` throws until `renewKey` has run.
    if (encipheredTextsExist) {
        diagnostics().warning(QStringLiteral("SECURITY"),
                              QStringLiteral("The credential key is %1 while enciphered credentials are stored; no new key is made.")
                                  .arg(present ? QStringLiteral("damaged") : QStringLiteral("missing")));
        co_return;
    }
    co_await storeNewKey(store);
}

QCoro::Task<> PlaylistCredentialCipher::renewKey(SecureStore &store)
{
    if (hasKey())
        co_return;
    bool present = false;
    // The store is read once more before a new key is drawn; if the old key can be read now, the
    // texts enciphered under it stay readable.
    if (co_await loadStoredKey(store, present))
        co_return;
    diagnostics().warning(QStringLiteral("SECURITY"),
                          QStringLiteral("A new credential key is made for a newly given secret; credentials enciphered under the lost key stay unreadable."));
    co_await storeNewKey(store);
}

bool PlaylistCredentialCipher::hasKey() const
{
    std::lock_guard lock(m_mutex);
    return m_key.has_value();
}

QByteArray PlaylistCredentialCipher::key() const
{
    std::lock_guard lock(m_mutex);
    // Callers get their own copy, so the lock is not held while they encipher.
    if (!m_key)
        throw CredentialCipherException(notInitialized(), QStringLiteral("STATE_ERROR"));
    return *m_key;
}

void PlaylistCredentialCipher::setKey(QByteArray key)
{
    std::lock_guard lock(m_mutex);
    // The first key set wins; a later call leaves it in place.
    if (!m_key)
        m_key = std::move(key);
}

QString PlaylistCredentialCipher::markOf(const QByteArray &named) const
{
    // With no key the mark is empty rather than an exception, so callers must not take two empty
    // marks for a match.
    if (!hasKey())
        return {};
    // Two keyed hashes: the first turns the cipher key into a separate mark key, the second hashes
    // the input with it. The same input and key always give the same mark, unlike `encrypt`, so
    // marks can be compared.
    const QByteArray markKey = QMessageAuthenticationCode::hash(kAddressMarkPurpose, key(), QCryptographicHash::Sha256);
    const QByteArray digest = QMessageAuthenticationCode::hash(named, markKey, QCryptographicHash::Sha256);
    return u'~' + QString::fromLatin1(digest.left(kAddressMarkBytes).toHex());
}

QString PlaylistCredentialCipher::addressMark(const QString &username, const QString &password) const
{
    // Set apart from a former mark's text, whatever the user name and host.
    return markOf(QByteArrayLiteral("login") + '\0' + username.toUtf8() + '\0' + password.toUtf8());
}

QString PlaylistCredentialCipher::formerAddressMark(const QString &username, const QString &host) const
{
    // The host is lower-cased, so its spelling does not change the mark, while the user name keeps
    // its case. The NUL between them keeps "ab" with "c" apart from "a" with "bc".
    return markOf(username.toUtf8() + '\0' + host.toLower().toUtf8());
}

bool PlaylistCredentialCipher::isEncrypted(const QString &stored)
{
    return stored.startsWith(QLatin1String(kPrefix));
}

QString PlaylistCredentialCipher::encrypt(const QString &plain) const
{
    const QByteArray secret = key();
    // GCM must not meet the same nonce twice under one key, so each call draws a new one; the same
    // password therefore gives a different text each time.
    const QByteArray nonce = randomBytes(kNonceBytes);
    const QByteArray input = plain.toUtf8();
    CipherContext context = newContext(secret, nonce, true);

    // GCM output is as long as its input and the tag follows it: 3 bytes of text give 19 sealed
    // bytes, an empty text gives the 16 of the tag.
    QByteArray sealed(input.size() + kTagBytes, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(sealed.data());
    int written = 0;
    int finalWritten = 0;
    if (EVP_EncryptUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char *>(input.constData()),
                          int(input.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), out + written, &finalWritten) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, out + written + finalWritten) != 1)
        throwCipherFailure("encrypt");
    sealed.truncate(written + finalWritten + kTagBytes);
    return QLatin1String(kPrefix) + QString::fromLatin1(nonce.toBase64(kBase64Options)) + QLatin1Char(':') +
           QString::fromLatin1(sealed.toBase64(kBase64Options));
}

QString PlaylistCredentialCipher::decrypt(const QString &stored) const
{
    // This comes before the key is asked for, so unenciphered text can be read even when no key is
    // loaded.
    if (!isEncrypted(stored))
        return stored;
    const QByteArray secret = key();
    const QStringList parts = stored.split(QLatin1Char(':'));
    if (parts.size() != 4 || parts[0] != QLatin1String("enc") || parts[1] != QLatin1String("v1"))
        throwInvalidCiphertext();
    const auto nonce = decodeBase64Url(parts[2]);
    const auto sealed = decodeBase64Url(parts[3]);
    // Exactly 16 sealed bytes are valid: that is an enciphered empty string. Fewer would make the
    // cipher length below negative.
    if (!nonce || nonce->size() != kNonceBytes || !sealed || sealed->size() < kTagBytes)
        throwInvalidCiphertext();

    CipherContext context = newContext(secret, *nonce, false);
    const qsizetype cipherBytes = sealed->size() - kTagBytes;
    QByteArray plain(cipherBytes, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(plain.data());
    int written = 0;
    int finalWritten = 0;
    QByteArray tag = sealed->right(kTagBytes);
    if (EVP_DecryptUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char *>(sealed->constData()),
                          int(cipherBytes)) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) != 1)
        throwCipherFailure("decrypt");
    // The final step compares the tag. Until it succeeds the bytes in `plain` are unverified and
    // must not leave this method; another key, nonce or cipher text ends here.
    if (EVP_DecryptFinal_ex(context.get(), out + written, &finalWritten) != 1)
        throw CredentialCipherException(QStringLiteral("Playlist credential authentication failed"),
                                        QStringLiteral("AUTHENTICATION_ERROR"));
    plain.truncate(written + finalWritten);
    return QString::fromUtf8(plain);
}
