// The sign-in state holder on a scripted backend: the start-up check, the refused session, sign-ins that
// fail in every way a backend can fail (each a clear message, never a hang), and the sign-out roads.
#include "features/auth/providers/auth_notifier.h"

#include "core/config/api_config.h"
#include "core/config/app_client_info.h"
#include "core/network/backend_api_client.h"
#include "shared/widgets/app_snack_bar.h"

#include "core/network/network_test_support.h"
#include "fake_clock.h"
#include "fake_http_server.h"
#include "in_memory_stores.h"

#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr const char *kUser = R"({"id":"u1","email":"demo@orvik.test","createdAt":"2026-01-01T10:00:00.000Z"})";

// The members are built in the order of their declaration and refer to those above them, so that
// order is part of the set-up. Each test gets its own server, stores and clock.
class AuthNotifierTest : public ::testing::Test {
protected:
    // Before the backend client exists, which takes the base URL when it is made.
    static bool configure(const FakeHttpServer &backend)
    {
        ApiConfig::overrideForTesting(backend.url(QStringLiteral("/api")).toString(), QStringLiteral("orvik") + QString(64, 'b'));
        // The result carries no information; it exists so that a member's initialiser can make
        // this call at the right moment.
        return true;
    }

    AuthNotifierTest()
    {
        ::waitFor(AppClientInfo::initialize());
        // The client and the repository need each other: the repository is built on the stores and
        // the client, and the session is attached once both exist.
        backendClient.attachSession(&auth);
        preferences.setString(QStringLiteral("language"), QStringLiteral("en"));
    }

    // Writes what an earlier run would have left: tokens through the repository, the user in the
    // preferences. Leaving out the user or the refresh token gives the incomplete sessions of the
    // start-up tests.
    void storeSession(bool withUser = true, bool withRefreshToken = true)
    {
        ::waitFor(auth.saveTokens(QStringLiteral("access"), withRefreshToken ? QStringLiteral("refresh") : QString()));
        if (withUser) {
            preferences.setString(QStringLiteral("user_id"), QStringLiteral("u1"));
            preferences.setString(QStringLiteral("user_email"), QStringLiteral("demo@orvik.test"));
        }
    }

    // A new holder, after its start-up check has ended.
    AuthNotifier &notifier()
    {
        // Each call replaces the holder, so a reference from an earlier call is no longer valid.
        // Store the session first, because the start-up check reads it.
        m_notifier = std::make_unique<AuthNotifier>(auth, &preferences);
        // The wait keeps the event loop running, which the check needs to finish. EXPECT is used
        // because ASSERT cannot return from a function that has a result.
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_notifier->state().kind() != AuthState::Kind::initial; }, 20000));
        return *m_notifier;
    }

    FakeHttpServer backend;
    // Must stay between backend, whose address it reads, and backendClient, which takes the base
    // URL when it is made.
    bool configured = configure(backend);
    FakeClock clock;
    InMemoryPreferencesStore preferences;
    InMemorySecureStore secureStore;
    // Time-outs run on the fake clock, so they pass when a test advances it and not while it
    // waits.
    HttpClient client{std::make_shared<HttpTransport>(clock)};
    BackendApiClient backendClient{client, preferences, [] { return 0.0; }};
    AuthRepository auth{client, preferences, secureStore, authServices()};

private:
    AuthServices authServices()
    {
        AuthServices services;
        services.clock = &clock;
        return services;
    }

    // Declared last and so destroyed first, while the repository and the preferences it was given
    // still exist.
    std::unique_ptr<AuthNotifier> m_notifier;
};

} // namespace

TEST_F(AuthNotifierTest, AStoredSessionSignsInAtStartWithoutARequest)
{
    storeSession();
    AuthNotifier &holder = notifier();
    EXPECT_EQ(holder.state().kind(), AuthState::Kind::authenticated);
    EXPECT_EQ(holder.state().user()->email, "demo@orvik.test");
    // The stored user and both tokens are enough; the backend is not asked whether they are still
    // valid.
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(AuthNotifierTest, TokensWithoutAStoredUserAskTheBackendOnce)
{
    backend.respond("GET", "/api/auth/me", 200, kUser);
    // Without a stored user the holder has to fetch one. The answer is then written to the
    // preferences, so a later start finds the user there.
    storeSession(false);
    EXPECT_EQ(notifier().state().kind(), AuthState::Kind::authenticated);
    EXPECT_EQ(backend.requestsTo("/api/auth/me").size(), 1u);
    EXPECT_EQ(preferences.getString(QStringLiteral("user_email")), "demo@orvik.test");
}

TEST_F(AuthNotifierTest, AnAccessTokenWithoutARefreshTokenLeavesTheUserSignedOut)
{
    storeSession(true, false);
    EXPECT_EQ(notifier().state().kind(), AuthState::Kind::unauthenticated);
    EXPECT_TRUE(backend.requests().empty());
    // The holder's state and the repository's differ here: the holder wants a refresh token too,
    // while isAuthenticated still answers true.
    EXPECT_TRUE(auth.isAuthenticated()) << "the tokens stay stored";
}

TEST_F(AuthNotifierTest, ASessionTheBackendRefusesSignsOutOnce)
{
    storeSession();
    AuthNotifier &holder = notifier();
    // The spies begin after the start-up check, so its change of state is not counted.
    QSignalSpy changes(&holder, &AuthNotifier::stateChanged);
    QSignalSpy bars(&AppSnackBar::instance(), &AppSnackBar::requested);
    ::waitFor(auth.clearLocalSession(QStringLiteral("refused")));
    ::waitFor(auth.clearLocalSession(QStringLiteral("refused again")));
    EXPECT_EQ(holder.state().kind(), AuthState::Kind::unauthenticated);
    EXPECT_EQ(changes.count(), 1);
    // An ASSERT, because the next lines read the first entry. The second refusal finds nobody
    // signed in and adds neither a change nor a message.
    ASSERT_EQ(bars.count(), 1) << "the sign-in screen says why it shows, once";
    EXPECT_EQ(bars.at(0).at(0).toString(), "warning");
    EXPECT_EQ(bars.at(0).at(1).toString(), "Your session is no longer valid: the server refused it. Please sign in again.");
}

TEST_F(AuthNotifierTest, EveryWayASignInFailsEndsInAClearMessage)
{
    struct Case {
        const char *name;
        std::function<void(FakeHttpServer &)> script;
        QString message;
    };
    // A refusal with its own text shows that text, as the 503 does, and one without gets the
    // general message. An answer of 200 that cannot be read, or that has no tokens, is reported as
    // unexpected.
    const std::vector<Case> cases = {
        {"server error", [](FakeHttpServer &b) { b.respond("POST", "/api/auth/login", 500, "{}"); },
         QStringLiteral("An error occurred. Please try again.")},
        {"server error with a text", [](FakeHttpServer &b) { b.respond("POST", "/api/auth/login", 503, R"({"message":"Down for maintenance"})"); },
         QStringLiteral("Down for maintenance")},
        {"malformed answer", [](FakeHttpServer &b) { b.respond("POST", "/api/auth/login", 200, "{\"user\": tru"); },
         QStringLiteral("An unexpected error occurred")},
        {"answer without tokens", [](FakeHttpServer &b) { b.respond("POST", "/api/auth/login", 200, R"({"user":{}})"); },
         QStringLiteral("An unexpected error occurred")},
        {"wrong password", [](FakeHttpServer &b) { b.respond("POST", "/api/auth/login", 401, R"({"message":"Invalid credentials"})"); },
         QStringLiteral("Invalid credentials")},
    };
    // One holder serves all the cases, so each login after the first starts from the error state
    // the previous one left.
    AuthNotifier &holder = notifier();
    for (const Case &c : cases) {
        c.script(backend);
        ::waitFor(holder.login(QStringLiteral("demo@orvik.test"), QStringLiteral("Orvik-Demo-2024!")));
        EXPECT_EQ(holder.state().kind(), AuthState::Kind::error) << c.name;
        EXPECT_EQ(holder.state().message(), c.message) << c.name;
        // No failure may leave tokens behind, not even the two answers that came with status 200.
        EXPECT_TRUE(secureStore.values().isEmpty()) << c.name;
    }
}

TEST_F(AuthNotifierTest, ASlowOrUnreachableBackendEndsInTheConnectionMessage)
{
    AuthNotifier &holder = notifier();
    // Answers only once the test is over: every attempt times out on the fake clock first.
    // Shared with the server thread, which may still be answering when the test ends.
    const auto released = std::make_shared<std::atomic<bool>>(false);
    backend.on("POST", "/api/auth/login", [released](const httplib::Request &, httplib::Response &response) {
        // At most 3000 waits of 10 ms, so the server thread ends after about 30 seconds even if
        // the flag is never set.
        for (int i = 0; i < 3000 && !*released; ++i)
            std::this_thread::sleep_for(10ms);
        response.set_content("{}", "application/json");
    });
    // submitLogin returns while the request is still running, which lets the test drive the clock
    // itself; awaiting login here would block before the first advance.
    holder.submitLogin(QStringLiteral("demo@orvik.test"), QStringLiteral("Orvik-Demo-2024!"));
    EXPECT_TRUE(holder.isLoading());
    // Each step waits until something sleeps on the fake clock, then moves it on by 5 seconds.
    // That allows 500 seconds of fake time for the attempts and the pauses between them, and the
    // bound keeps a stuck login from looping forever.
    for (int step = 0; step < 100 && holder.isLoading(); ++step) {
        (void)QTest::qWaitFor([&] { return clock.sleeperCount() > 0 || !holder.isLoading(); }, 1000);
        clock.advance(5s);
    }
    *released = true;
    EXPECT_FALSE(holder.isLoading());
    EXPECT_EQ(holder.errorMessage(), "Connection error. Check your network and try again.");

    // The client took its base URL when it was made, so changing the configuration alone would not
    // redirect it; its option is changed as well.
    ApiConfig::overrideForTesting(QStringLiteral("http://127.0.0.1:1/api"), QStringLiteral("orvik") + QString(64, 'b'));
    client.options().baseUrl = QStringLiteral("http://127.0.0.1:1/api");
    ::waitFor(holder.login(QStringLiteral("demo@orvik.test"), QStringLiteral("Orvik-Demo-2024!")));
    EXPECT_EQ(holder.errorMessage(), "Connection error. Check your network and try again.");
}

TEST_F(AuthNotifierTest, SigningOutAlwaysEndsSignedOutAndIsAnnouncedEachTime)
{
    storeSession();
    AuthNotifier &holder = notifier();
    // From here the sign-out request cannot reach the backend, yet the local session must still
    // end.
    ApiConfig::overrideForTesting(QStringLiteral("http://127.0.0.1:1/api"), QStringLiteral("orvik") + QString(64, 'b'));
    client.options().baseUrl = QStringLiteral("http://127.0.0.1:1/api");
    QSignalSpy changes(&holder, &AuthNotifier::stateChanged);
    ::waitFor(holder.logout());
    ::waitFor(holder.logout());
    EXPECT_EQ(holder.state().kind(), AuthState::Kind::unauthenticated);
    // The second logout starts signed out and is announced all the same, unlike a repeated
    // refusal, which stays silent.
    EXPECT_EQ(changes.count(), 2);
    EXPECT_FALSE(auth.isAuthenticated());
}

TEST_F(AuthNotifierTest, SigningOutFromTheViewsSaysWhetherTheSessionWasClearedCompletely)
{
    for (const bool keyringRefuses : {false, true}) {
        SCOPED_TRACE(keyringRefuses);
        storeSession();
        AuthNotifier &holder = notifier();
        // Set after the session is stored and the holder has started, so that only the sign-out
        // meets the failure.
        secureStore.failRemovals = keyringRefuses;
        QSignalSpy bars(&AppSnackBar::instance(), &AppSnackBar::requested);
        holder.signOut();
        // signOut gives nothing to await; the snack bar is the sign that it has ended.
        ASSERT_TRUE(QTest::qWaitFor([&] { return bars.count() == 1; }, 10000));
        EXPECT_EQ(holder.state().kind(), AuthState::Kind::unauthenticated);
        EXPECT_EQ(bars.at(0).at(0).toString(), keyringRefuses ? "error" : "success");
        EXPECT_EQ(bars.at(0).at(1).toString(), keyringRefuses ? "Signed out, but not all of the account's local data could be removed"
                                                              : "Logged out successfully");
        // Reset so that the store works normally again once this round is over.
        secureStore.failRemovals = false;
    }
}

TEST_F(AuthNotifierTest, FailedSignOutEverywhereAndDeletionLeaveTheSession)
{
    storeSession();
    AuthNotifier &holder = notifier();
    backend.respond("POST", "/api/auth/logout-all", 500, "{}");
    backend.respond("DELETE", "/api/auth/me", 409, R"({"message":"Account has active subscriptions"})");

    EXPECT_FALSE(::waitFor(holder.logoutAllDevices()));
    EXPECT_EQ(holder.state().kind(), AuthState::Kind::authenticated);

    // Begins after the failed sign-out everywhere, so that only changes caused by the deletion
    // count.
    QSignalSpy states(&holder, &AuthNotifier::stateChanged);
    EXPECT_FALSE(::waitFor(holder.deleteAccount()));
    EXPECT_EQ(states.count(), 0) << "the signed-in views stay where they were";
    EXPECT_EQ(holder.state().kind(), AuthState::Kind::authenticated);
    EXPECT_EQ(holder.accountDeletionError(), "Account has active subscriptions");
    EXPECT_FALSE(holder.isDeletingAccount());
    EXPECT_TRUE(auth.isAuthenticated()) << "the next start signs in again";

    // The HTML body holds no message to show, so the deletion falls back to its own text instead
    // of the general one.
    backend.respond("DELETE", "/api/auth/me", 502, "<html>bad gateway</html>");
    EXPECT_FALSE(::waitFor(holder.deleteAccount()));
    EXPECT_EQ(holder.state().kind(), AuthState::Kind::authenticated);
    EXPECT_EQ(holder.accountDeletionError(), "Error deleting account") << "an unreadable refusal gets the deletion text";
}

TEST_F(AuthNotifierTest, AnAccountTheBackendDeletedSignsOutEvenWhenTheLocalCleanUpFails)
{
    storeSession();
    AuthNotifier &holder = notifier();
    backend.respond("DELETE", "/api/auth/me", 200, "{}");
    // The account is already gone on the backend, so a failed local removal must neither turn the
    // result into a failure nor keep the user signed in.
    secureStore.failRemovals = true;
    EXPECT_TRUE(::waitFor(holder.deleteAccount()));
    EXPECT_EQ(holder.state().kind(), AuthState::Kind::unauthenticated);
    EXPECT_TRUE(holder.accountDeletionError().isEmpty());
    secureStore.failRemovals = false;
}

// A request refused while the user ends the session himself (the backend has already revoked it) is no
// forced sign-out: nothing tells him his session was refused.
TEST_F(AuthNotifierTest, ARefusalWhileTheUserEndsTheSessionSaysNothingOfARefusedSession)
{
    // The answers are held back for 300 ms so that the refusal, sent after 100 ms, arrives while
    // the request is still open.
    backend.respondAfter(300ms, "POST", "/api/auth/logout-all", 200, "{}");
    backend.respondAfter(300ms, "DELETE", "/api/auth/me", 200, "{}");
    for (const bool deletion : {false, true}) {
        SCOPED_TRACE(deletion);
        storeSession();
        AuthNotifier &holder = notifier();
        QSignalSpy bars(&AppSnackBar::instance(), &AppSnackBar::requested);
        bool ended = false;
        // The coroutine reads its captures from this lambda object after each suspension, so the
        // lambda has to be a named variable that outlives the task.
        const auto end = [&]() -> QCoro::Task<> { ended = co_await (deletion ? holder.deleteAccount() : holder.logoutAllDevices()); };
        // A QCoro task starts running when it is called, so the request is under way before the
        // wait below.
        QCoro::Task<> ending = end();
        QTest::qWait(100);
        ::waitFor(auth.clearLocalSession(QStringLiteral("refused while signing out")));
        ::waitFor(std::move(ending));
        EXPECT_TRUE(ended);
        EXPECT_EQ(holder.state().kind(), AuthState::Kind::unauthenticated);
        // Other messages may appear, such as one about the sign-out itself; only the text about a
        // refused session is ruled out.
        for (const QList<QVariant> &bar : bars)
            EXPECT_NE(bar.at(1).toString().toStdString(), "Your session is no longer valid: the server refused it. Please sign in again.");
    }
}

TEST(AuthStateValues, CompareByContentAndHashAlike)
{
    const User user{QStringLiteral("u1"), QStringLiteral("a@b.c"), QDateTime::fromSecsSinceEpoch(1000, Qt::UTC)};
    const AuthState a = AuthState::authenticated(user, QStringLiteral("t"), QStringLiteral("r"));
    const AuthState b = AuthState::authenticated(user, QStringLiteral("t"), QStringLiteral("r"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // Equality looks at the content, whereas identity tells two separately made states apart even
    // when their content is the same.
    EXPECT_NE(a.identity(), b.identity());
    // A changed access token alone makes the states unequal, although the user is the same.
    EXPECT_NE(a, AuthState::authenticated(user, QStringLiteral("t2"), QStringLiteral("r")));
    EXPECT_EQ(AuthState::freshUnauthenticated(), AuthState::unauthenticated());
    EXPECT_NE(AuthState::error(QStringLiteral("x")), AuthState::error(QStringLiteral("y")));
}
