// A key store damaged after passwords and PINs were stored: a password reads as missing while the rest
// of its row and every other row keep working, a profile with a PIN stays locked, and a secret given
// again is saved under a new key.
#include "core/security/credential_key_renewal.h"
#include "features/playlist/data/repository_fixture.h"
#include "features/playlist/data/xtream_fake_portal.h"
#include "features/profile/data/profile_rows.h"

namespace {

class LostCredentialKeyTest : public RepositoryTest {
protected:
    ~LostCredentialKeyTest() override { CredentialKeyRenewal::install({}); }

    // The next start, with the key entry damaged.
    void restartWithDamagedKeyStore()
    {
        ::waitFor(repository->drainBackgroundWork());
        repository.reset();
        ::waitFor(db->close());
        ::waitFor(secureStore.write(QString::fromLatin1(PlaylistCredentialCipher::kSecureStoreKey), QStringLiteral("damaged")));
        keyless = std::make_shared<PlaylistCredentialCipher>();
        ::waitFor(keyless->initialize(secureStore, true));
        ASSERT_FALSE(keyless->hasKey());
        db = std::make_unique<AppDatabase>(AppDatabase::Options{.cipher = keyless, .documentsDirectory = folder.path()});
        CredentialKeyRenewal::install([this] { return keyless->renewKey(secureStore); });
        repository = makeRepository();
    }
    PlaylistRepository::XtreamEdit passwordAgain(const Playlist &source, const QString &password)
    {
        PlaylistRepository::XtreamEdit edit;
        edit.playlistId = source.id;
        edit.name = source.name;
        edit.url = source.url;
        edit.username = QStringLiteral("user");
        edit.password = password;
        edit.reason = QStringLiteral("add_source_screen_edit");
        edit.bootstrapMode = XtreamBootstrapMode::none;
        return edit;
    }

    FakePortal portal{provider};
    std::shared_ptr<PlaylistCredentialCipher> keyless;
};

} // namespace

TEST_F(LostCredentialKeyTest, LostSecretsReadAsMissingAndSecretsGivenAgainAreSavedUnderANewKey)
{
    PlaylistRepository::XtreamAdd add;
    add.bootstrapMode = XtreamBootstrapMode::none;
    add.reason = QStringLiteral("add_source_screen_manual_create");
    add.name = QStringLiteral("Portal");
    add.url = providerUrl(QStringLiteral("/"));
    add.username = QStringLiteral("user");
    add.password = QStringLiteral("secret");
    add.profileId = profileId;
    const Playlist portalSource = ::waitFor(repository->addXtreamPlaylist(add));
    const qint64 m3u = addPlaylist();
    ProfilesCompanion kids = ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Kids"));
    kids.pin = std::optional<QString>(QStringLiteral("1234"));
    const qint64 lockedProfile = ::waitFor(ProfileRows(*db).insert(kids));

    restartWithDamagedKeyStore();
    ProfileRows profiles(*db);
    // A lost key never opens a profile's lock: its PIN cannot be read, so neither can the profile.
    EXPECT_THROW(::waitFor(profiles.byId(lockedProfile)), CredentialCipherException);
    EXPECT_EQ(::waitFor(profiles.byId(profileId))->name, "Main");
    const std::optional<PlaylistRecord> lost = ::waitFor(repository->rows().playlistRow(portalSource.id));
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->password, std::nullopt);
    EXPECT_EQ(lost->username, "user");
    EXPECT_TRUE(::waitFor(repository->rows().playlistRow(m3u)));

    portal.password = "again";
    EXPECT_TRUE(::waitFor(repository->updateXtreamPlaylist(passwordAgain(portalSource, QStringLiteral("again")))));
    EXPECT_TRUE(keyless->hasKey());
    EXPECT_EQ(::waitFor(repository->rows().playlistRow(portalSource.id))->password, "again");
    EXPECT_NE(secureStore.values().value(QString::fromLatin1(PlaylistCredentialCipher::kSecureStoreKey)), "damaged");

    ProfilesCompanion pin;
    pin.pin = std::optional<QString>(QStringLiteral("5678"));
    ASSERT_EQ(::waitFor(profiles.update(lockedProfile, pin)), 1);
    EXPECT_EQ(::waitFor(profiles.byId(lockedProfile))->pin, "5678");
}

// A key entry that reads again by the time a secret is given is taken, not replaced.
TEST_F(LostCredentialKeyTest, AKeyThatReadsAgainIsKeptForTheNewSecret)
{
    const QString key = QString::fromLatin1(QByteArray(32, '\x21').toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    restartWithDamagedKeyStore();
    ::waitFor(secureStore.write(QString::fromLatin1(PlaylistCredentialCipher::kSecureStoreKey), key));
    ProfilesCompanion pin;
    pin.pin = std::optional<QString>(QStringLiteral("2468"));
    ASSERT_EQ(::waitFor(ProfileRows(*db).update(profileId, pin)), 1);
    EXPECT_EQ(secureStore.values().value(QString::fromLatin1(PlaylistCredentialCipher::kSecureStoreKey)), key);
    PlaylistCredentialCipher sameKey;
    ::waitFor(sameKey.initialize(secureStore));
    EXPECT_EQ(sameKey.decrypt(rows(QStringLiteral("SELECT pin FROM profiles WHERE id = ?"), {profileId}).front().at(0).toText()), "2468");
}
