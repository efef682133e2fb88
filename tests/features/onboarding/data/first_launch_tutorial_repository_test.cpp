// The first-launch decision: due only on the first start of an empty installation, recorded at once, and
// never due when anything says the installation was used before or the check cannot be made.
#include "features/onboarding/data/first_launch_tutorial_repository.h"

#include "core/network/http_client.h"
#include "features/auth/data/auth_repository.h"

#include "core/database/database_test_support.h"

namespace {

// A store whose writes fail, as a full disk does.
class FailingPreferencesStore final : public InMemoryPreferencesStore {
protected:
    void changed() override { throw AppException(QStringLiteral("disk full")); }
};

class FirstLaunchTest : public DatabaseTest {
protected:
    bool claim(PreferencesStore &store)
    {
        AuthRepository auth(client, store, tokens);
        ::waitFor(auth.initTokens());
        FirstLaunchTutorialRepository repository(store, auth, db());
        return ::waitFor(repository.claimFirstLaunch());
    }

    HttpClient client;
    InMemorySecureStore tokens;
    InMemoryPreferencesStore preferences;
};

} // namespace

TEST_F(FirstLaunchTest, ANewInstallationShowsTheTutorialOnceOnly)
{
    EXPECT_TRUE(claim(preferences));
    EXPECT_EQ(preferences.getBool(QStringLiteral("first_launch_tutorial_checked")), true);
    EXPECT_FALSE(claim(preferences));
}

TEST_F(FirstLaunchTest, AnyTraceOfEarlierUseSkipsTheTutorialAndStillRecordsTheDecision)
{
    InMemoryPreferencesStore withPreference;
    withPreference.setString(QStringLiteral("language"), QStringLiteral("fr"));
    EXPECT_FALSE(claim(withPreference));
    EXPECT_EQ(withPreference.getBool(QStringLiteral("first_launch_tutorial_checked")), true);

    ::waitFor(tokens.write(QStringLiteral("refresh_token"), QStringLiteral("refresh")));
    ::waitFor(tokens.write(QStringLiteral("access_token"), QString()));
    InMemoryPreferencesStore signedIn;
    EXPECT_FALSE(claim(signedIn)) << "a refresh token alone is a stored sign-in";
    ::waitFor(tokens.remove(QStringLiteral("refresh_token")));

    addProfile();
    InMemoryPreferencesStore withRows;
    EXPECT_FALSE(claim(withRows));
}

TEST_F(FirstLaunchTest, ADecisionThatCannotBeStoredShowsNoTutorial)
{
    FailingPreferencesStore failing;
    EXPECT_FALSE(claim(failing));
}
