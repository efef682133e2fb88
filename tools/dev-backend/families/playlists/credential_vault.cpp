/*
 * Enciphers short texts with AES-256-GCM and turns them into printable strings that can be stored
 * in a text column. The constructor loads or makes the key once, and seal and open share it
 * unchanged. What seal lays out as nonce, cipher text and tag, open cuts apart by the same fixed
 * lengths, so both must change together. Failures surface as std::runtime_error.
 */
#include "families/playlists/credential_vault.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kKeyBytes = 32;
// Twelve bytes is the default nonce length of GCM in OpenSSL, so neither direction sets a length;
// another size here would need an EVP_CTRL_GCM_SET_IVLEN call in both.
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;
const QString kKeyFile = QStringLiteral("playlist-credentials.key");
// Marks the layout of a sealed text. A changed layout needs a new prefix, or open would cut old
// values at the wrong places.
const QString kPrefix = QStringLiteral("v1:");

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX *context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return bytes;
}

const unsigned char *bytesOf(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

unsigned char *bytesOf(QByteArray &data)
{
    return reinterpret_cast<unsigned char *>(data.data());
}

// An existing file that cannot be read or does not decode to 32 bytes stops the start instead of
// being replaced, since a fresh key would make every password sealed so far impossible to open.
QByteArray readOrCreateKey(const QString &path)
{
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + path.toStdString());
        const QByteArray key = QByteArray::fromBase64(file.readAll().trimmed());
        if (key.size() != kKeyBytes)
            throw std::runtime_error(path.toStdString() + " does not hold a key");
        return key;
    }
    const QByteArray key = randomBytes(kKeyBytes);
    // NewOnly fails if the file has appeared since the check above, so another process's key is
    // not overwritten. Permissions are narrowed before the write, so the key is not in the file
    // while others might read it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) ||
        file.write(key.toBase64()) < 0)
        throw std::runtime_error("cannot create " + path.toStdString());
    return key;
}

} // namespace

CredentialVault::CredentialVault(const QString &dataDirectory)
{
    QDir().mkpath(dataDirectory);
    m_key = readOrCreateKey(QDir(dataDirectory).filePath(kKeyFile));
}

QString CredentialVault::seal(const QString &secret) const
{
    const QByteArray plain = secret.toUtf8();
    // Drawn anew for each call: GCM loses its protection when a nonce repeats under one key.
    // Sealing the same password twice therefore gives different texts, so sealed values cannot be
    // compared for equality.
    const QByteArray nonce = randomBytes(kNonceBytes);
    QByteArray sealed(plain.size(), Qt::Uninitialized);
    QByteArray tag(kTagBytes, Qt::Uninitialized);
    Context context(EVP_CIPHER_CTX_new());
    int length = 0;
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, bytesOf(m_key), bytesOf(nonce)) != 1 ||
        EVP_EncryptUpdate(context.get(), bytesOf(sealed), &length, bytesOf(plain), int(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), bytesOf(sealed) + length, &length) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, tag.data()) != 1)
        throw std::runtime_error("cannot encipher a credential");
    // An 8-byte password gives 12 + 8 + 16 = 36 bytes, 48 characters of Base64 and 51 with the
    // prefix.
    return kPrefix + QString::fromLatin1((nonce + sealed + tag).toBase64());
}

QString CredentialVault::open(const QString &sealed) const
{
    if (!sealed.startsWith(kPrefix))
        throw std::runtime_error("not a sealed credential");
    const QByteArray whole = QByteArray::fromBase64(sealed.mid(kPrefix.size()).toLatin1());
    // Exactly 28 bytes is allowed: that is a sealed empty text, with no cipher text between nonce
    // and tag.
    if (whole.size() < kNonceBytes + kTagBytes)
        throw std::runtime_error("not a sealed credential");
    const QByteArray nonce = whole.left(kNonceBytes);
    QByteArray tag = whole.right(kTagBytes);
    const QByteArray cipherText = whole.mid(kNonceBytes, whole.size() - kNonceBytes - kTagBytes);
    QByteArray plain(cipherText.size(), Qt::Uninitialized);
    Context context(EVP_CIPHER_CTX_new());
    int length = 0;
    // The tag must be set before the final call, which is the step that checks it. Until that
    // succeeds `plain` holds unverified bytes, so nothing is returned from it earlier.
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, bytesOf(m_key), bytesOf(nonce)) != 1 ||
        EVP_DecryptUpdate(context.get(), bytesOf(plain), &length, bytesOf(cipherText), int(cipherText.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(context.get(), bytesOf(plain) + length, &length) != 1)
        throw std::runtime_error("a sealed credential does not open with this key");
    return QString::fromUtf8(plain);
}
