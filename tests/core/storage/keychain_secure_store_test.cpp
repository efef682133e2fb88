/*
 * Tests the store for secrets, which uses the system keyring and turns to a file when no keyring
 * answers. A fake keyring with a settable status plays the three situations: it works, it is
 * unavailable, or it refuses. Only the unavailable status leads to the file; a refusal is passed
 * on as an error. Secrets left in the file by an earlier run move to the keyring once it answers.
 * The last test uses the real platform keyring and accepts either way of storing.
 */
#include "core/errors/app_exception.h"
#include "core/storage/keychain_secure_store.h"

#include "fake_clock.h"
#include "log_capture.h"
#include "task_wait.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class FakeKeyring final : public Keyring {
public:
    QCoro::Task<KeyringAnswer> read(QString key) override
    {
        // Each operation asks for the refusal first, so a keyring that is not ok neither reveals
        // nor changes its values.
        if (const auto refusal = refused())
            co_return *refusal;
        const auto it = values.constFind(key);
        co_return it == values.cend() ? KeyringAnswer{KeyringAnswer::Status::notFound, {}, {}}
                                      : KeyringAnswer{KeyringAnswer::Status::ok, *it, {}};
    }
    QCoro::Task<KeyringAnswer> write(QString key, QString value) override
    {
        if (const auto refusal = refused())
            co_return *refusal;
        values.insert(key, value);
        co_return KeyringAnswer{};
    }
    QCoro::Task<KeyringAnswer> remove(QString key) override
    {
        if (const auto refusal = refused())
            co_return *refusal;
        values.remove(key);
        co_return KeyringAnswer{};
    }

    // Returns nothing while the status is ok; otherwise the answer carries the chosen status and a
    // message, the same for unavailable and failed.
    std::optional<KeyringAnswer> refused() const
    {
        if (status == KeyringAnswer::Status::ok)
            return std::nullopt;
        return KeyringAnswer{status, {}, QStringLiteral("org.freedesktop.secrets was not provided")};
    }

    KeyringAnswer::Status status = KeyringAnswer::Status::ok;
    QHash<QString, QString> values;
};

struct Fixture {
    QTemporaryDir dir;
    QString fallbackPath = dir.filePath(QStringLiteral("secure_store.json"));
    FakeClock clock;
    // The store below takes ownership of this object; the raw pointer remains so that tests can
    // change its status and look at its values. It has to be declared before the store, whose
    // initialiser uses it, and must not be deleted here.
    FakeKeyring *keyring = new FakeKeyring;
    KeychainSecureStore store{std::unique_ptr<Keyring>(keyring), fallbackPath, clock};
};

} // namespace

TEST(KeychainSecureStore, KeepsSecretsInTheKeyringWhenItAnswers)
{
    Fixture f;
    ::waitFor(f.store.write(QStringLiteral("access_token"), QStringLiteral("t0k3n")));
    EXPECT_EQ(f.keyring->values.value(QStringLiteral("access_token")), QStringLiteral("t0k3n"));
    EXPECT_EQ(::waitFor(f.store.read(QStringLiteral("access_token"))), QStringLiteral("t0k3n"));
    // While the keyring works, the file must not even be created.
    EXPECT_FALSE(QFile::exists(f.fallbackPath));

    ::waitFor(f.store.remove(QStringLiteral("access_token")));
    EXPECT_EQ(::waitFor(f.store.read(QStringLiteral("access_token"))), std::nullopt);
}

TEST(KeychainSecureStore, FallsBackToAFileOnlyTheUserMayReadWhenNoKeyringAnswers)
{
    Fixture f;
    // Set before the first call, so the store meets the absent keyring on its first write.
    f.keyring->status = KeyringAnswer::Status::unavailable;
    LogCapture log;
    ::waitFor(f.store.write(QStringLiteral("access_token"), QStringLiteral("a")));
    ::waitFor(f.store.write(QStringLiteral("refresh_token"), QStringLiteral("r")));

    EXPECT_TRUE(f.store.usesFallbackFile());
    // Reading and writing for the owner and nothing for anyone else, 0600 in octal: the secrets
    // are no longer guarded by a keyring.
    EXPECT_EQ(std::filesystem::status(f.fallbackPath.toStdString()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(::waitFor(f.store.read(QStringLiteral("refresh_token"))), QStringLiteral("r"));
    // Two writes and a read have gone to the file by now, yet the warning appears once and not for
    // each call.
    EXPECT_EQ(log.linesContaining(QStringLiteral("[SecureStore] no keyring answered")).size(), 1);
    EXPECT_FALSE(log.text().contains(QStringLiteral("t0k3n")));

    ::waitFor(f.store.remove(QStringLiteral("refresh_token")));
    EXPECT_EQ(::waitFor(f.store.read(QStringLiteral("refresh_token"))), std::nullopt);
    // Removing one secret rewrites nothing else: the other one is still there.
    EXPECT_EQ(::waitFor(f.store.read(QStringLiteral("access_token"))), QStringLiteral("a"));
}

TEST(KeychainSecureStore, SecretsKeptInTheFileMoveIntoTheKeyringOnceItAnswers)
{
    Fixture f;
    {
        // Plays an earlier run without a keyring on the same path, which leaves the PIN in the
        // file.
        auto *absent = new FakeKeyring;
        absent->status = KeyringAnswer::Status::unavailable;
        KeychainSecureStore earlierRun(std::unique_ptr<Keyring>(absent), f.fallbackPath, f.clock);
        ::waitFor(earlierRun.write(QStringLiteral("parental_pin"), QStringLiteral("1234")));
    }
    // The read itself triggers the move: it finds the secret in the file, returns it and stores it
    // in the keyring that now answers.
    EXPECT_EQ(::waitFor(f.store.read(QStringLiteral("parental_pin"))), QStringLiteral("1234"));
    EXPECT_EQ(f.keyring->values.value(QStringLiteral("parental_pin")), QStringLiteral("1234"));
    QFile file(f.fallbackPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // After the move the value must be gone from the file, or the secret would remain in two
    // places.
    EXPECT_FALSE(file.readAll().contains("1234"));
}

TEST(KeychainSecureStore, AKeyringThatRefusesToStoreFailsTheWriteInsteadOfUsingTheFile)
{
    Fixture f;
    // Failed differs from unavailable: a keyring is there but did not accept the secret. Writing
    // to the file instead would weaken the protection without the caller knowing, so the write
    // throws.
    f.keyring->status = KeyringAnswer::Status::failed;
    EXPECT_THROW(::waitFor(f.store.write(QStringLiteral("access_token"), QStringLiteral("a"))), AppException);
    EXPECT_FALSE(QFile::exists(f.fallbackPath));
}

TEST(KeychainSecureStore, RoundTripsThroughThePlatformKeyringOrItsFallback)
{
    QTemporaryDir dir;
    // Uses a service name of its own, so the entries stay apart from those of the application.
    KeychainSecureStore store(std::make_unique<QtKeychainKeyring>(QStringLiteral("Orvik Player tests")),
                              dir.filePath(QStringLiteral("secure_store.json")));
    // The real keyring is shared by all processes of the user; the process id keeps test runs at
    // the same time from touching each other's entry.
    const QString key = QStringLiteral("round_trip_%1").arg(QCoreApplication::applicationPid());
    ::waitFor(store.write(key, QStringLiteral("secret value")));
    EXPECT_EQ(::waitFor(store.read(key)), QStringLiteral("secret value"));
    ::waitFor(store.remove(key));
    // Besides checking the removal, this shows that the run leaves no entry behind in the user's
    // keyring.
    EXPECT_EQ(::waitFor(store.read(key)), std::nullopt);
}
