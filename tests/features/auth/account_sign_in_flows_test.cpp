// Sign-ins that happen elsewhere, against the development backend: a device sign-in approved from a
// second, signed-in client, and the desktop Google sign-in through a browser that comes back to the
// player's loopback address (or never finishes).
#include "account_test_support.h"

#include "core/errors/api_exception.h"
#include "core/l10n/app_localizations_lookup.h"
#include "features/auth/data/device_login_client.h"

#include <httplib.h>

#include <QElapsedTimer>
#include <QUrlQuery>

#include <mutex>
#include <thread>

namespace {

// Plays the user's browser: it opens the account chooser, continues with an account and follows the
// redirect back to the player. Each visit runs on a thread of its own, as a browser does.
// The Google account that the user picks in the account chooser.
struct GoogleChoice {
    // The defaults describe an ordinary verified Google user, so a test passes a choice only when
    // it wants the backend to refuse.
    std::string email = "google.user@orvik.test";
    // Empty: the Google account of that e-mail.
    std::string subject;
    bool emailVerified = true;
};

// Each visit thread works on this object's members, so the object has to outlive its visits. The
// result of a visit crosses back to the test through outcomePage, under the mutex.
class TestBrowser {
public:
    explicit TestBrowser(GoogleChoice choice = {}) : m_choice(std::move(choice)) {}
    // Joining here, in the destructor's body, keeps m_choice, mutex and outcomePage alive until
    // the last visit has ended. Destroying a thread that is still joinable would also terminate
    // the whole test program.
    ~TestBrowser()
    {
        for (std::thread &visit : m_visits)
            visit.join();
    }

    // The returned function keeps a pointer to this object. The fixture's browser still holds it
    // after a local TestBrowser is gone, so a test must assign a new opener before it starts
    // another sign-in.
    std::function<bool(const QUrl &)> opener(bool finishes)
    {
        return [this, finishes](const QUrl &url) {
            ++opened;
            // With finishes false the player is still told that a browser opened, but nobody
            // visits the page, which leaves the flow waiting. The URL is copied into the thread
            // because the reference ends with this call.
            if (finishes)
                m_visits.emplace_back([this, url] { visit(url); });
            return true;
        };
    }

    int opened = 0;
    std::mutex mutex;
    // Where the player sent the browser at the end.
    std::string outcomePage;

private:
    // Walks the flow in three requests: it loads the chooser, posts the choice, then calls the
    // player at the address in the redirect. Any step that fails ends the visit early and leaves
    // outcomePage empty.
    void visit(const QUrl &authUrl)
    {
        httplib::Client provider(authUrl.host().toStdString(), authUrl.port());
        const std::string flow = QUrlQuery(authUrl).queryItemValue(QStringLiteral("flow")).toStdString();
        if (!provider.Get(authUrl.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).toStdString().c_str()))
            return;
        const httplib::Result chosen =
            provider.Post("/oauth/google/authorize", httplib::Params{{"flow", flow},
                                                                     {"email", m_choice.email},
                                                                     {"subject", m_choice.subject},
                                                                     {"emailVerified", m_choice.emailVerified ? "yes" : "no"},
                                                                     {"decision", "allow"}});
        // httplib does not follow redirects unless asked to, so the 302 itself arrives here and
        // its Location can be read. A result without a response converts to false and must be
        // tested before its status.
        if (!chosen || chosen->status != 302)
            return;
        const QUrl callback(QString::fromStdString(chosen->get_header_value("Location")));
        // Only the port comes from the redirect; the host is fixed to the loopback address.
        httplib::Client player("127.0.0.1", callback.port());
        const httplib::Result back = player.Get(callback.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).toStdString().c_str());
        // The lock is taken after the network calls, so a test reading outcomePage is not held up
        // by a request in progress.
        std::lock_guard lock(mutex);
        if (back)
            outcomePage = back->get_header_value("location");
    }

    GoogleChoice m_choice;
    std::vector<std::thread> m_visits;
};

} // namespace

// Follows one request through its states: pending after creation, approved once the phone has
// confirmed it, consumed once the device has fetched its session.
TEST_F(AccountBackendTest, ADeviceSignInApprovedFromASecondClientSignsTheDeviceIn)
{
    const std::unique_ptr<DeviceLoginClient> client = DeviceLoginClient::standalone();
    const DeviceLoginRequest request = ::waitFor(client->create(QStringLiteral("Living room")));
    EXPECT_EQ(request.typedAddress(), QStringLiteral("127.0.0.1/tv"));
    EXPECT_EQ(::waitFor(client->status(request)), DeviceLoginState::pending);

    // The phone has its own stores and its own session, so signing it in leaves device() signed
    // out until completeDeviceLogin.
    AccountDevice phone;
    ::waitFor(phone.auth.login(backend.demoEmail(), backend.demoPassword()));
    // The approval names the request by its display code and goes out through the phone's client,
    // the one attached to the signed-in session.
    HttpRequest approval = HttpRequest::withJson(
        "POST", QStringLiteral("/device-logins/approve"), QJsonDocument(QJsonObject{{"displayCode", request.displayCode}}));
    ::waitFor(phone.client.send(std::move(approval)));
    EXPECT_EQ(::waitFor(client->status(request)), DeviceLoginState::approved);

    // Fetching the session gives plain JSON; it becomes the device's session only when
    // completeDeviceLogin takes it.
    const QJsonObject session = ::waitFor(client->session(request));
    const AuthSession started = ::waitFor(device().auth.completeDeviceLogin(session));
    EXPECT_EQ(started.user.email, backend.demoEmail());
    EXPECT_EQ(device().auth.getCurrentUser(), started.user);
    EXPECT_EQ(::waitFor(client->status(request)), DeviceLoginState::consumed);
}

TEST_F(AccountBackendTest, ABackendWithoutDeviceSignInIsToldApartFromAnUnknownRequest)
{
    const std::unique_ptr<DeviceLoginClient> client = DeviceLoginClient::standalone();
    const DeviceLoginRequest unknown{QStringLiteral("no-such-request"), QStringLiteral("secret"), {}, {}};
    const auto status = settle(client->status(unknown));
    EXPECT_EQ(status.errorAs<HttpError>().statusCode(), 404) << "a 404 about a request is an ordinary failure";

    // The new base address leads to a path where no device sign-in is served. A second client is
    // made after the override so that it is built under the new address. The fixture's constructor
    // sets the address again for each test.
    ApiConfig::overrideForTesting(backend.origin() + QStringLiteral("/elsewhere"), DevBackendProcess::kApiKey);
    const auto created = settle(DeviceLoginClient::standalone()->create(std::nullopt));
    created.errorAs<DeviceLoginUnsupportedException>();
}

TEST_F(AccountBackendTest, TheGoogleSignInCompletesThroughTheBrowserAndItsLoopbackHandBack)
{
    TestBrowser user;
    browser = user.opener(true);

    const AuthSession session = ::waitFor(device().auth.loginWithGoogleDesktop());

    EXPECT_EQ(session.user.email, "google.user@orvik.test");
    EXPECT_EQ(device().auth.getCurrentUser(), session.user);
    EXPECT_EQ(user.opened, 1);
    // The lock is declared after user and is therefore released before user's destructor joins the
    // visits. In the opposite order a visit waiting for the mutex could never be joined.
    std::lock_guard lock(user.mutex);
    EXPECT_EQ(user.outcomePage, backend.apiBaseUrl().toStdString() + "/auth/google/desktop/done?result=success");
}

// Starts the backend with a flow lifetime of 2, so that the expiry comes while the test waits.
class ShortGoogleFlowTest : public AccountBackendTest {
protected:
    ShortGoogleFlowTest() : AccountBackendTest({QStringLiteral("--google-flow-ttl"), QStringLiteral("2")}) {}
};

TEST_F(ShortGoogleFlowTest, AGoogleSignInThatNobodyFinishesEndsWhenTheFlowExpires)
{
    TestBrowser user;
    browser = user.opener(false);

    const auto result = settle(device().auth.loginWithGoogleDesktop());

    EXPECT_EQ(result.errorAs<api::ApiException>().message(), "La session de connexion Google a expiré.");
    EXPECT_FALSE(device().auth.isAuthenticated());
    // A sign-in that expired must leave no token behind, or the next start could find half a
    // session.
    EXPECT_TRUE(device().secureStore.values().isEmpty());
}

TEST_F(AccountBackendTest, AGoogleSignInWithoutABrowserIsReportedAsCancelled)
{
    // Returning false means that no browser could be opened; the player then ends the sign-in at
    // once instead of waiting for a hand-back.
    browser = [](const QUrl &) { return false; };
    device().preferences.setString(QStringLiteral("language"), QStringLiteral("en"));
    const auto result = settle(device().auth.loginWithGoogleDesktop());
    EXPECT_EQ(result.errorAs<api::ApiException>().message(), "Google sign-in canceled.");
}

TEST_F(AccountBackendTest, TheGoogleStandInRefusesAnUnverifiedAddressAndAnotherGoogleAccountOfAnEmail)
{
    {
        // This sign-in ties the address to its default Google account, which the first refusal
        // below depends on. The block joins the visit before the next browser is made, and the
        // logout lets the later isAuthenticated checks mean something.
        TestBrowser first;
        browser = first.opener(true);
        ASSERT_EQ(::waitFor(device().auth.loginWithGoogleDesktop()).user.email, "google.user@orvik.test");
        ::waitFor(device().auth.logout());
    }
    // The refusal reaches the user in the app language, not in the backend's words.
    const struct {
        // The cases are a different subject for the address used above, the demo account's
        // address, and a new address that Google has not verified.
        GoogleChoice choice;
        // A pointer to the text's getter, not the text itself, lets the same case be checked in
        // French and in English.
        QString (AppLocalizations::*refusal)() const;
    } cases[] = {
        {{"google.user@orvik.test", "another-google-account", true}, &AppLocalizations::authErrorGoogleAccountMismatch},
        {{backend.demoEmail().toStdString(), "", true}, &AppLocalizations::authErrorGoogleAccountMismatch},
        {{"fresh.user@orvik.test", "", false}, &AppLocalizations::authErrorGoogleEmailNotVerified},
    };
    for (const QString &language : {QStringLiteral("fr"), QStringLiteral("en")}) {
        device().preferences.setString(QStringLiteral("language"), language);
        // Looked up after the preference is set, so the expected text and the player's message
        // follow the same language.
        const AppLocalizations texts = resolveCurrentAppLocalizations(&device().preferences);
        for (const auto &c : cases) {
            TestBrowser user(c.choice);
            browser = user.opener(true);
            const auto result = settle(device().auth.loginWithGoogleDesktop());
            EXPECT_EQ(result.errorAs<api::ApiException>().message(), (texts.*c.refusal)()) << c.choice.email << " " << language.toStdString();
            EXPECT_FALSE(device().auth.isAuthenticated());
        }
    }

    // After six refusals, three cases in two languages, the first Google account must still be
    // accepted.
    TestBrowser again;
    browser = again.opener(true);
    EXPECT_EQ(::waitFor(device().auth.loginWithGoogleDesktop()).user.email, "google.user@orvik.test")
        << "the same Google account signs in again";
}

class ShortDeviceLoginTest : public AccountBackendTest {
protected:
    ShortDeviceLoginTest() : AccountBackendTest({QStringLiteral("--device-login-ttl"), QStringLiteral("3")}) {}
};

TEST_F(ShortDeviceLoginTest, AnApprovalThatTheDeviceDoesNotCollectExpires)
{
    AccountDevice phone;
    ::waitFor(phone.auth.login(backend.demoEmail(), backend.demoPassword()));
    const std::unique_ptr<DeviceLoginClient> client = DeviceLoginClient::standalone();
    const DeviceLoginRequest request = ::waitFor(client->create(QStringLiteral("Living room")));
    HttpRequest approval = HttpRequest::withJson(
        "POST", QStringLiteral("/device-logins/approve"), QJsonDocument(QJsonObject{{"displayCode", request.displayCode}}));
    ::waitFor(phone.client.send(std::move(approval)));

    QElapsedTimer waited;
    waited.start();
    DeviceLoginState state = ::waitFor(client->status(request));
    // Polls until the state leaves approved. The limit of 15 seconds turns an expiry that never
    // comes into a failed expectation instead of a hang.
    while (state == DeviceLoginState::approved && waited.elapsed() < 15000)
        state = ::waitFor(client->status(request));
    EXPECT_EQ(state, DeviceLoginState::expired);
    const auto session = settle(client->session(request));
    EXPECT_EQ(session.errorAs<HttpError>().statusCode(), 409) << "no session from an expired approval";
}
