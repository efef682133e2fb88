// How the account screens react to the sign-in state: one snack bar per new error (the same error after
// another attempt shows again), the error reset a little later, and one exit per sign-in.
#include "features/auth/presentation/auth_screen_reaction.h"

#include "core/config/api_config.h"
#include "core/network/backend_api_client.h"

#include "core/network/network_test_support.h"
#include "fake_http_server.h"
#include "in_memory_stores.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The body answered to a successful login: a user and both tokens.
constexpr const char *kSession =
    R"({"user":{"id":"u1","email":"demo@orvik.test","createdAt":"2026-01-01T10:00:00.000Z"},"accessToken":"a","refreshToken":"r"})";

// Members initialise in declaration order, so the loopback server runs before configure reads its
// address, and the API settings are overridden before the client, the repository and the notifier
// are built. Moving configured further down would build them against the earlier settings.
class AuthScreenReactionTest : public ::testing::Test {
protected:
    // Returns a value so that the override can run as a member initialiser, ahead of the members
    // declared after it.
    static bool configure(const FakeHttpServer &server)
    {
        ApiConfig::overrideForTesting(server.url(QStringLiteral("/api")).toString(), QStringLiteral("orvik") + QString(64, 'c'));
        return true;
    }

    void signIn() { ::waitFor(notifier.login(QStringLiteral("demo@orvik.test"), QStringLiteral("secret"))); }

    FakeHttpServer backend;
    bool configured = configure(backend);
    InMemoryPreferencesStore preferences;
    InMemorySecureStore secureStore;
    HttpClient client;
    BackendApiClient backendClient{client, preferences};
    AuthRepository auth{client, preferences, secureStore};
    AuthNotifier notifier{auth, &preferences};
};

} // namespace

TEST_F(AuthScreenReactionTest, TheSameErrorAfterAnotherAttemptShowsAgainAndIsResetLater)
{
    backend.respond("POST", "/api/auth/login", 401, R"({"message":"Invalid credentials"})");
    AuthScreenReaction reaction;
    // A reset delay of 100 ms falls well inside the 20 second wait at the end.
    reaction.setProperty("resetDelayMs", 100);
    reaction.setAuth(&notifier);
    QSignalSpy errors(&reaction, &AuthScreenReaction::showError);

    signIn();
    signIn();

    // Both attempts get the same 401, so a count of 2 means that an equal error is not swallowed
    // as a repeat.
    EXPECT_EQ(errors.count(), 2);
    // Read straight after the second attempt, before its reset has had time to run.
    EXPECT_EQ(notifier.kindName(), "error");
    EXPECT_TRUE(QTest::qWaitFor([&] { return notifier.kindName() == "unauthenticated"; }, 20000));
}

TEST_F(AuthScreenReactionTest, TheSignInScreenLeavesAfterEverySignInAndTheRegistrationScreenOnce)
{
    backend.respond("POST", "/api/auth/login", 200, kSession);
    AuthScreenReaction covered;
    covered.setProperty("isCurrentPage", false);
    covered.setAuth(&notifier);
    AuthScreenReaction signInScreen;
    signInScreen.setAuth(&notifier);
    AuthScreenReaction registrationScreen;
    // With this property false the reaction leaves at the first of the two sign-ins and not at the
    // second; signInScreen keeps the default and leaves at both.
    registrationScreen.setProperty("leavesOncePerSignIn", false);
    registrationScreen.setAuth(&notifier);
    QSignalSpy coveredLeaves(&covered, &AuthScreenReaction::leave);
    QSignalSpy signInLeaves(&signInScreen, &AuthScreenReaction::leave);
    QSignalSpy registrationLeaves(&registrationScreen, &AuthScreenReaction::leave);

    signIn();
    ::waitFor(notifier.logout());
    // The logout before this line makes the second login a sign-in of its own.
    signIn();

    EXPECT_EQ(signInLeaves.count(), 2);
    EXPECT_EQ(registrationLeaves.count(), 1);
    EXPECT_EQ(coveredLeaves.count(), 0) << "a page that another covers does not leave";
}
