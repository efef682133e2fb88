/*
 * Makes random tokens and codes, hashes texts and passwords, and compares secrets. A password is
 * stored as four parts joined by "$": scheme, iterations, salt and hash. `verifyPassword` repeats
 * the derivation with the stored salt and iterations and compares the encoded results through
 * `sameSecret`.
 */
#include "server/secret_text.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <stdexcept>

namespace SecretText {
namespace {

// Can be changed without invalidating stored passwords, as each one carries its own count.
constexpr int kIterations = 100000;
constexpr int kSaltBytes = 16;
// The stored text doesn't record this length and `derive` always uses it, so changing it makes
// every password stored before fail to verify.
constexpr int kHashBytes = 32;
// Letters and digits that cannot be mistaken for one another.
constexpr char kCodeAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return bytes;
}

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    const QByteArray secret = password.toUtf8();
    QByteArray hash(kHashBytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), int(hash.size()),
                          reinterpret_cast<unsigned char *>(hash.data())) != 1)
        throw std::runtime_error("password hashing failed");
    return hash;
}

// The URL-safe alphabet has no "$", so salt and hash can't break the split in `verifyPassword`.
QString base64(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace

// `bytes` counts random bytes, not characters: 32 bytes give a text of 43.
QString randomToken(int bytes)
{
    return base64(randomBytes(bytes));
}

QString displayCode(int groups)
{
    QStringList parts;
    for (int g = 0; g < groups; ++g) {
        QString part;
        // The array's size includes its closing zero byte, so one is taken off to draw from the 32
        // characters alone. Two groups give a code shaped like "ABCD-EFGH".
        for (int i = 0; i < 4; ++i)
            part += QLatin1Char(kCodeAlphabet[QRandomGenerator::system()->bounded(int(sizeof(kCodeAlphabet) - 1))]);
        parts << part;
    }
    return parts.join(QLatin1Char('-'));
}

// Lower-case hex of 64 characters. There is no salt, so equal texts give equal digests and a
// stored digest can be looked up by its text.
QString sha256(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString hashPassword(const QString &password)
{
    // A fresh salt for each call makes two hashes of the same password differ, so they can be
    // checked only through `verifyPassword`.
    const QByteArray salt = randomBytes(kSaltBytes);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3").arg(kIterations).arg(base64(salt), base64(derive(password, salt, kIterations)));
}

bool verifyPassword(const QString &password, const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != QLatin1String("pbkdf2-sha256"))
        return false;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    // Stops a count that is no positive number before it reaches the derivation, so a malformed
    // stored text reads as a mismatch.
    if (!ok || iterations <= 0)
        return false;
    const auto decode = [](const QString &text) {
        return QByteArray::fromBase64(text.toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    };
    return sameSecret(base64(derive(password, decode(parts.at(2)), iterations)), parts.at(3));
}

bool sameSecret(const QString &a, const QString &b)
{
    const QByteArray left = a.toUtf8();
    const QByteArray right = b.toUtf8();
    // The sizes must match first, since `CRYPTO_memcmp` reads the same number of bytes from both.
    // Its running time doesn't depend on where the contents differ, though a difference in length
    // returns early.
    return left.size() == right.size() && CRYPTO_memcmp(left.constData(), right.constData(), size_t(left.size())) == 0;
}

} // namespace SecretText
