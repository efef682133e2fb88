/*
 * Checks how AuthRepository keeps tokens and account data across two stores, both replaced by
 * in-memory versions. A typical test seeds the stores, waits for an operation such as initTokens,
 * saveTokens or clearLocalSession to finish, then reads the repository and the stores back. The
 * secure store is where tokens belong, and copies in the preferences are leftovers to be moved or
 * dropped. The fixture also counts session events, which ties what was erased to whether a
 * sign-out was announced.
 */
#include "features/auth/data/auth_repository.h"

#include "core/config/storage_keys.h"
#include "core/settings/profile_scoped_settings_service.h"

#include "core/network/network_test_support.h"
#include "in_memory_stores.h"

class AuthRepositoryTest : public ::testing::Test {
protected:
    AuthRepositoryTest()
    {
        // The event's value is ignored, so any session event adds one. The connection ends with
        // `auth`, which the captured fixture owns.
        QObject::connect(&auth, &AuthRepository::sessionEvent, [this](AuthSessionEvent) { ++signedOutEvents; });
    }

    InMemoryPreferencesStore preferences;
    InMemorySecureStore secureStore;
    HttpClient client;
    // Members are built in declaration order and destroyed in reverse, so `auth` has to stay below
    // the client and the stores handed to it.
    AuthRepository auth{client, preferences, secureStore};
    int signedOutEvents = 0;
};

TEST_F(AuthRepositoryTest, TokensLeftInPreferencesMoveToTheSecureStore)
{
    preferences.setString(QStringLiteral("access_token"), QStringLiteral("legacy-access"));

    waitFor(auth.initTokens());

    EXPECT_EQ(auth.accessToken(), "legacy-access");
    // Only an access token was seeded. The missing refresh token then reads as an empty string,
    // not as std::nullopt, which is what a cleared session gives, and the access token alone is
    // enough to be authenticated.
    EXPECT_EQ(auth.refreshToken(), "");
    EXPECT_EQ(secureStore.values().value("access_token"), "legacy-access");
    EXPECT_EQ(secureStore.values().value("refresh_token"), "");
    EXPECT_FALSE(preferences.containsKey(QStringLiteral("access_token")));
    EXPECT_TRUE(auth.isAuthenticated());
}

TEST_F(AuthRepositoryTest, SecureTokensWinAndPlainCopiesAreRemoved)
{
    // Written straight to the store, not through `auth`, so that the two stores disagree before
    // initTokens runs.
    waitFor(secureStore.write(QStringLiteral("access_token"), QStringLiteral("secure-access")));
    waitFor(secureStore.write(QStringLiteral("refresh_token"), QStringLiteral("secure-refresh")));
    preferences.setString(QStringLiteral("access_token"), QStringLiteral("stale-access"));
    preferences.setString(QStringLiteral("refresh_token"), QStringLiteral("stale-refresh"));

    waitFor(auth.initTokens());

    EXPECT_EQ(auth.accessToken(), "secure-access");
    EXPECT_EQ(auth.refreshToken(), "secure-refresh");
    EXPECT_TRUE(preferences.keys().isEmpty());
}

TEST_F(AuthRepositoryTest, FailedSaveKeepsTheTokensInMemoryAndThePlainCopies)
{
    preferences.setString(QStringLiteral("access_token"), QStringLiteral("legacy-access"));
    secureStore.failWrites = true;

    // The failure is expected here, so settle hands it back in the result for the checks below.
    const auto result = settle(auth.saveTokens(QStringLiteral("a2"), QStringLiteral("r2")));

    EXPECT_TRUE(result.error);
    // The new token is in use although it could not be stored, so the running session goes on with
    // "a2".
    EXPECT_EQ(auth.accessToken(), "a2");
    // The plain copy may go only once the secure write has succeeded; removed earlier, a failed
    // write would leave no stored token at all.
    EXPECT_TRUE(preferences.containsKey(QStringLiteral("access_token")));
    EXPECT_TRUE(secureStore.values().isEmpty());
}

TEST_F(AuthRepositoryTest, ClearingASessionRemovesItsDataAndAnnouncesTheSignOut)
{
    waitFor(auth.saveTokens(QStringLiteral("a1"), QStringLiteral("r1")));
    // The keys come from the production list, so a key added there is covered here without a
    // change to the test.
    for (const QString &key : localSessionPreferenceKeys())
        preferences.setString(key, QStringLiteral("value"));
    preferences.setString(QStringLiteral("language"), QStringLiteral("fr"));

    waitFor(auth.clearLocalSession(QStringLiteral("test")));

    EXPECT_FALSE(auth.isAuthenticated());
    EXPECT_EQ(auth.refreshToken(), std::nullopt);
    EXPECT_TRUE(secureStore.values().isEmpty());
    // Comparing the whole list checks both sides at once: the session keys are gone and the
    // unrelated one is still there.
    EXPECT_EQ(preferences.keys(), QStringList{QStringLiteral("language")});
    // One event for the whole clearing, however many keys and tokens it removed.
    EXPECT_EQ(signedOutEvents, 1);
}

TEST_F(AuthRepositoryTest, SignOutIsAnnouncedOnlyWhenSomethingWasStored)
{
    waitFor(auth.clearLocalSession(QStringLiteral("nothing stored")));
    EXPECT_EQ(signedOutEvents, 0);

    // No token is stored at this point: an e-mail left in the preferences is enough for the
    // clearing to count as a sign-out.
    preferences.setString(QStringLiteral("user_email"), QStringLiteral("someone@example.com"));
    waitFor(auth.clearLocalSession(QStringLiteral("only an e-mail")));
    EXPECT_EQ(signedOutEvents, 1);

    waitFor(auth.saveTokens(QStringLiteral("a1"), QStringLiteral("r1")));
    // After dispose the clearing still erases the tokens but no longer announces it. Tokens are
    // saved first because an empty session would be silent anyway.
    auth.dispose();
    waitFor(auth.clearLocalSession(QStringLiteral("after dispose")));
    EXPECT_EQ(signedOutEvents, 1);
    EXPECT_FALSE(auth.isAuthenticated());
}

// A sign-out leaves nothing of the account in the preferences: the writes still waiting to go up, the
// refusals counted, the sync cursors, and every key kept for one of its profiles, sources or guide
// sources. What belongs to the installation stays.
TEST_F(AuthRepositoryTest, SignOutRemovesEveryPreferenceOfTheAccountAndItsProfilesOnly)
{
    const QString backendProfile = QStringLiteral("bp-1");
    const QString account = QStringLiteral("user-1");
    const qint64 profile = 3;
    const qint64 playlist = 7;
    const QStringList accountKeys{
        StorageKeys::favoritesPendingAdds(backendProfile), StorageKeys::favoritesPendingRemovals(backendProfile),
        StorageKeys::favoritesRefusedAdds(backendProfile), StorageKeys::favoritesUnlinkedAdds(profile),
        StorageKeys::favoritesUnlinkedRemovals(profile), StorageKeys::favoritesSyncCursor(backendProfile),
        StorageKeys::favoritesSyncCount(backendProfile), StorageKeys::historyPendingRemovals(backendProfile),
        StorageKeys::historySyncCursor(backendProfile), StorageKeys::historySyncCount(backendProfile),
        StorageKeys::episodeProgressPendingPushes(backendProfile), StorageKeys::episodeProgressPendingRemovals(backendProfile),
        StorageKeys::episodeProgressSynced(backendProfile), StorageKeys::playlistPendingRetirements(backendProfile),
        StorageKeys::providerReadinessSnapshot(backendProfile), StorageKeys::epgSourcesSyncCursor(backendProfile),
        StorageKeys::playlistsSyncCursor(backendProfile), StorageKeys::profilesSyncCursor(account),
        StorageKeys::profilesSyncCount(account), StorageKeys::profilesPendingDeletes(account),
        StorageKeys::profileUnsentEdit(profile), StorageKeys::profilePinThrottle(profile), StorageKeys::parentalPinThrottle(profile),
        StorageKeys::hiddenCategoriesUnsent(profile), StorageKeys::hiddenChannelsUnsent(profile),
        StorageKeys::settingsMirrorPending(profile), StorageKeys::suppressedAutoManagedEpgSources(profile),
        StorageKeys::activePlaylistId(profile), StorageKeys::sportsHideScores(profile), StorageKeys::sportsFavorites(profile),
        StorageKeys::sportsChannelChoices(profile), StorageKeys::pendingXtreamMutation(profile),
        StorageKeys::channelVersionPreferencePrefix(QString::number(profile)) + QStringLiteral("news_tf1"),
        ProfileScopedSettingsService::scopedKey(QStringLiteral("default_audio_language"), profile),
        ProfileScopedSettingsService::scopedKey(QStringLiteral("parental_pin"), profile),
        StorageKeys::playlistBackendEpgUrl(playlist), StorageKeys::m3uEtag(playlist), StorageKeys::m3uLastModified(playlist),
        StorageKeys::m3uHash(playlist), StorageKeys::loadedCategoriesIds(playlist, QStringLiteral("live_tv")),
        StorageKeys::loadedCategoriesLastSync(playlist, QStringLiteral("movies")),
        StorageKeys::liveReplayRefreshedCategories(playlist), StorageKeys::epgAutoRetryAt(9), StorageKeys::lastEpgSync(),
    };
    // "default_audio_language" appears here bare and above scoped to profile 3: the scoped key
    // must go and the bare one must stay, so a removal matching on the name alone would fail.
    const QStringList installationKeys{QStringLiteral("language"), QStringLiteral("first_launch_tutorial_checked"),
                                       QStringLiteral("tmdb_enabled"), QStringLiteral("default_audio_language"),
                                       QStringLiteral("user_agent"), QStringLiteral("app_update_prompted_release")};
    for (const QString &key : accountKeys + installationKeys)
        preferences.setString(key, QStringLiteral("value"));
    waitFor(auth.saveTokens(QStringLiteral("a1"), QStringLiteral("r1")));

    waitFor(auth.logout());

    // Both lists are sorted because the order of the keys is not under test. Equality catches an
    // account key left behind as well as an installation key removed by mistake.
    QStringList left = preferences.keys();
    left.sort();
    QStringList expected = installationKeys;
    expected.sort();
    EXPECT_EQ(left, expected);
}
