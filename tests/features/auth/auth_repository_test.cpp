#include "features/auth/data/auth_repository.h"

#include "core/network/network_test_support.h"
#include "in_memory_stores.h"

class AuthRepositoryTest : public ::testing::Test {
protected:
    AuthRepositoryTest()
    {
        QObject::connect(&auth, &AuthRepository::sessionEvent, [this](AuthSessionEvent) { ++signedOutEvents; });
    }

    InMemoryPreferencesStore preferences;
    InMemorySecureStore secureStore;
    HttpClient client;
    AuthRepository auth{client, preferences, secureStore};
    int signedOutEvents = 0;
};

TEST_F(AuthRepositoryTest, TokensLeftInPreferencesMoveToTheSecureStore)
{
    preferences.setString(QStringLiteral("access_token"), QStringLiteral("legacy-access"));

    waitFor(auth.initTokens());

    EXPECT_EQ(auth.accessToken(), "legacy-access");
    EXPECT_EQ(auth.refreshToken(), "");
    EXPECT_EQ(secureStore.values().value("access_token"), "legacy-access");
    EXPECT_EQ(secureStore.values().value("refresh_token"), "");
    EXPECT_FALSE(preferences.containsKey(QStringLiteral("access_token")));
    EXPECT_TRUE(auth.isAuthenticated());
}

TEST_F(AuthRepositoryTest, SecureTokensWinAndPlainCopiesAreRemoved)
{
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

    const auto result = settle(auth.saveTokens(QStringLiteral("a2"), QStringLiteral("r2")));

    EXPECT_TRUE(result.error);
    EXPECT_EQ(auth.accessToken(), "a2");
    EXPECT_TRUE(preferences.containsKey(QStringLiteral("access_token")));
    EXPECT_TRUE(secureStore.values().isEmpty());
}

TEST_F(AuthRepositoryTest, ClearingASessionRemovesItsDataAndAnnouncesTheSignOut)
{
    waitFor(auth.saveTokens(QStringLiteral("a1"), QStringLiteral("r1")));
    for (const QString &key : localSessionPreferenceKeys())
        preferences.setString(key, QStringLiteral("value"));
    preferences.setString(QStringLiteral("language"), QStringLiteral("fr"));

    waitFor(auth.clearLocalSession(QStringLiteral("test")));

    EXPECT_FALSE(auth.isAuthenticated());
    EXPECT_EQ(auth.refreshToken(), std::nullopt);
    EXPECT_TRUE(secureStore.values().isEmpty());
    EXPECT_EQ(preferences.keys(), QStringList{QStringLiteral("language")});
    EXPECT_EQ(signedOutEvents, 1);
}

TEST_F(AuthRepositoryTest, SignOutIsAnnouncedOnlyWhenSomethingWasStored)
{
    waitFor(auth.clearLocalSession(QStringLiteral("nothing stored")));
    EXPECT_EQ(signedOutEvents, 0);

    preferences.setString(QStringLiteral("user_email"), QStringLiteral("someone@example.com"));
    waitFor(auth.clearLocalSession(QStringLiteral("only an e-mail")));
    EXPECT_EQ(signedOutEvents, 1);

    waitFor(auth.saveTokens(QStringLiteral("a1"), QStringLiteral("r1")));
    auth.dispose();
    waitFor(auth.clearLocalSession(QStringLiteral("after dispose")));
    EXPECT_EQ(signedOutEvents, 1);
    EXPECT_FALSE(auth.isAuthenticated());
}
