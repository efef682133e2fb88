/*
 * Tests the cipher that seals playlist passwords with a key kept in a secure store. A cipher must
 * be initialized from a store before it can encrypt, and initialize either takes up the stored key
 * or makes and stores one. Sealed texts have the form enc:v1:nonce:data, and the tests take them
 * apart to check sizes and to build damaged ones. The fixture covers a working cipher, while the
 * CipherKeyTest cases set up their own stores to cover lost, damaged and unwritable keys.
 */
#include "core/security/playlist_credential_cipher.h"

#include "in_memory_stores.h"
#include "task_wait.h"

#include <gtest/gtest.h>

namespace {
const QString kKeyName = QString::fromLatin1(PlaylistCredentialCipher::kSecureStoreKey);

QByteArray decodePart(const QString &part)
{
    // Qt decodes Base64 with or without the trailing padding, so both forms can be passed.
    return QByteArray::fromBase64(part.toLatin1(), QByteArray::Base64UrlEncoding);
}

// Gives the message of a cipher exception, or an empty string when nothing was thrown. An
// exception of another type passes through and fails the test.
QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const CredentialCipherException &error) {
        return error.message();
    }
    return {};
}

class CipherTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts from an empty store and
    // gets its own key.
    void SetUp() override { ::waitFor(cipher.initialize(store)); }

    InMemorySecureStore store;
    PlaylistCredentialCipher cipher;
};
} // namespace

TEST_F(CipherTest, CreatesAndStoresAKeyOnce)
{
    const QString stored = store.values().value(kKeyName);
    // 32 bytes are 256 bits, which take 43 Base64 characters of 6 bits once the padding is left
    // off.
    EXPECT_EQ(stored.size(), 43);
    EXPECT_EQ(decodePart(stored).size(), 32);

    ::waitFor(cipher.initialize(store));
    // A second start must find the stored key. A fresh one would make earlier texts unreadable.
    EXPECT_EQ(store.values().value(kKeyName), stored);
}

TEST_F(CipherTest, EncryptsWithAFreshNonceEveryTime)
{
    const QString first = cipher.encrypt(QStringLiteral("s3cret-é"));
    const QString second = cipher.encrypt(QStringLiteral("s3cret-é"));
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.startsWith(QLatin1String("enc:v1:")));
    const QStringList parts = first.split(QLatin1Char(':'));
    ASSERT_EQ(parts.size(), 4);
    // 16 characters hold the 12 bytes of the nonce.
    EXPECT_EQ(parts[2].size(), 16);
    EXPECT_EQ(cipher.decrypt(first), QStringLiteral("s3cret-é"));
    EXPECT_EQ(cipher.decrypt(second), QStringLiteral("s3cret-é"));
}

TEST_F(CipherTest, EmptyPasswordSealsToTheTagAlone)
{
    // With nothing to encipher, the data part holds just the 16 bytes of the authentication tag.
    const QString sealed = cipher.encrypt(QString());
    EXPECT_EQ(decodePart(sealed.split(QLatin1Char(':'))[3]).size(), 16);
    EXPECT_EQ(cipher.decrypt(sealed), QString());
}

TEST_F(CipherTest, PlainTextComesBackUnchanged)
{
    // Text without the enc:v1: prefix is taken as a password stored in the clear and handed back
    // as it is.
    EXPECT_EQ(cipher.decrypt(QStringLiteral("hunter2")), QStringLiteral("hunter2"));
    EXPECT_EQ(cipher.decrypt(QString()), QString());
}

TEST_F(CipherTest, RejectsMalformedCipherTexts)
{
    const QString valid = cipher.encrypt(QStringLiteral("x"));
    const QStringList parts = valid.split(QLatin1Char(':'));
    // One byte short of the 12 that a nonce needs.
    const QString shortNonce = QString::fromLatin1(
        QByteArray(11, 'n').toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    // In turn: a missing data part, the short nonce, data of 3 bytes that cannot hold the 16-byte
    // tag, and one part too many.
    for (const QString &text :
         {QStringLiteral("enc:v1:") + parts[2], QStringLiteral("enc:v1:%1:%2").arg(shortNonce, parts[3]),
          QStringLiteral("enc:v1:%1:AAAA").arg(parts[2]), valid + QStringLiteral(":extra")})
        EXPECT_EQ(errorOf([&] { cipher.decrypt(text); }), QStringLiteral("Invalid playlist credential ciphertext"))
            << text.toStdString();
}

TEST_F(CipherTest, AlteredOrForeignCipherTextFailsAuthentication)
{
    QString altered = cipher.encrypt(QStringLiteral("password"));
    // Choosing B where an A already stands makes sure that the text really changes.
    altered[altered.size() - 2] = altered[altered.size() - 2] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_FALSE(errorOf([&] { cipher.decrypt(altered); }).isEmpty());

    InMemorySecureStore otherStore;
    PlaylistCredentialCipher other;
    ::waitFor(other.initialize(otherStore));
    // Well formed but sealed under another store's key, so it passes the format checks and fails
    // at the tag.
    const QString foreign = other.encrypt(QStringLiteral("password"));
    EXPECT_EQ(errorOf([&] { cipher.decrypt(foreign); }), QStringLiteral("Playlist credential authentication failed"));
}

TEST(CipherKeyTest, AcceptsAStoredKeyWithOrWithoutPadding)
{
    const QByteArray key(32, '\x7f');
    // The same key is stored as 43 characters and then as 44 with its padding, each time with
    // blanks around it that must be ignored.
    for (const QByteArray::Base64Options options : {QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals,
                                                    QByteArray::Base64Options(QByteArray::Base64UrlEncoding)}) {
        InMemorySecureStore store;
        ::waitFor(store.write(kKeyName, QStringLiteral("  %1 ").arg(QString::fromLatin1(key.toBase64(options)))));
        PlaylistCredentialCipher first;
        ::waitFor(first.initialize(store));
        PlaylistCredentialCipher second;
        ::waitFor(second.initialize(store));
        EXPECT_EQ(second.decrypt(first.encrypt(QStringLiteral("same key"))), QStringLiteral("same key"));
    }
}

// A lost or damaged key is replaced only while nothing enciphered is stored: a new key would leave
// those texts unreadable for good.
TEST(CipherKeyTest, ANewKeyIsMadeOnlyWhileNothingEncipheredIsStored)
{
    // Valid Base64, but 16 bytes are half a key.
    const QString damaged = QString::fromLatin1(QByteArray(16, 'k').toBase64(QByteArray::Base64UrlEncoding));
    for (const std::optional<QString> &stored : {std::optional<QString>(), std::optional<QString>(damaged)}) {
        for (const bool encipheredTextsExist : {false, true}) {
            SCOPED_TRACE(std::to_string(stored.has_value()) + " " + std::to_string(encipheredTextsExist));
            InMemorySecureStore store;
            if (stored)
                ::waitFor(store.write(kKeyName, *stored));
            PlaylistCredentialCipher cipher;
            ::waitFor(cipher.initialize(store, encipheredTextsExist));
            // With enciphered texts present the cipher stays without a key, and the store keeps
            // what it held, even the damaged value.
            EXPECT_EQ(cipher.hasKey(), !encipheredTextsExist);
            const std::optional<QString> after = ::waitFor(store.read(kKeyName));
            if (encipheredTextsExist)
                EXPECT_EQ(after, stored);
            else
                EXPECT_EQ(decodePart(after.value_or(QString())).size(), 32);
        }
    }
}

TEST(CipherKeyTest, WithoutAKeyEveryUseFailsWithTheStateError)
{
    PlaylistCredentialCipher cipher;
    EXPECT_EQ(errorOf([&] { cipher.encrypt(QStringLiteral("x")); }),
              QStringLiteral("Playlist credential cipher is not initialized"));
    // The parts are malformed as well, yet the missing key is reported first.
    EXPECT_EQ(errorOf([&] { cipher.decrypt(QStringLiteral("enc:v1:a:b")); }),
              QStringLiteral("Playlist credential cipher is not initialized"));
    // Plain text needs no key, so it can be read even in this state.
    EXPECT_EQ(cipher.decrypt(QStringLiteral("plain")), QStringLiteral("plain"));
}

TEST(CipherKeyTest, AStoreThatCannotWriteFailsInitialisation)
{
    InMemorySecureStore store;
    store.failWrites = true;
    PlaylistCredentialCipher cipher;
    EXPECT_THROW(::waitFor(cipher.initialize(store)), AppException);
    // A key that could not be stored is not kept in memory either: texts sealed with it would be
    // unreadable after a restart.
    EXPECT_FALSE(cipher.hasKey());
}
