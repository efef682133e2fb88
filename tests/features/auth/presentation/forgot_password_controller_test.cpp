// The password reset request of its screen: one request at a time, and the snack bar text of each way
// it fails.
#include "features/auth/presentation/forgot_password_controller.h"

#include "core/config/api_config.h"
#include "core/l10n/app_texts.h"
#include "core/network/backend_api_client.h"
#include "features/auth/data/auth_repository.h"

#include "core/network/network_test_support.h"
#include "fake_http_server.h"
#include "in_memory_stores.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The server, the address override and the client are declared in the order they depend on each
// other, because configure needs the server's port and the client is built after the override.
class ForgotPasswordTest : public ::testing::Test {
protected:
    static bool configure(const QString &baseUrl)
    {
        ApiConfig::overrideForTesting(baseUrl, QStringLiteral("orvik") + QString(64, 'e'));
        return true;
    }

    FakeHttpServer backend;
    bool configured = configure(backend.url(QStringLiteral("/api")).toString());
    InMemoryPreferencesStore preferences;
    InMemorySecureStore secureStore;
    HttpClient client;
    BackendApiClient backendClient{client, preferences};
    AuthRepository auth{client, preferences, secureStore};
};

} // namespace

TEST_F(ForgotPasswordTest, OneRequestAtATimeAndSentAfterSuccess)
{
    backend.respond("POST", "/api/auth/forgot-password", 200, "{}");
    ForgotPasswordController controller;
    controller.setRepository(&auth);
    controller.submit(QStringLiteral(" Someone@Example.org "));
    // No event loop runs between the two calls, so the first request is still under way and the
    // second call is dropped.
    controller.submit(QStringLiteral(" Someone@Example.org "));
    // The flag is already set when submit returns; that is what holds back the second call.
    EXPECT_TRUE(controller.sending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.sent(); }, 20000));
    EXPECT_EQ(backend.requestsTo("/api/auth/forgot-password").size(), 1u);
    EXPECT_EQ(backend.requestsTo("/api/auth/forgot-password").front().body, R"({"email":"someone@example.org"})");
}

TEST_F(ForgotPasswordTest, NoAnswerAndARefusalHaveTheirOwnTexts)
{
    // A 400 is an answer, so it gets the general failure text rather than the server's own
    // message.
    backend.respond("POST", "/api/auth/forgot-password", 400, R"({"message":"Please provide a valid email address"})");
    ForgotPasswordController controller;
    controller.setRepository(&auth);
    QSignalSpy failures(&controller, &ForgotPasswordController::failed);

    ::waitFor(controller.send(QStringLiteral("someone@example.org")));
    // Port 1 on the loopback address stands for a backend that cannot be reached. The repository
    // shares this client, so its next request uses the changed address.
    client.options().baseUrl = QStringLiteral("http://127.0.0.1:1/api");
    ::waitFor(controller.send(QStringLiteral("someone@example.org")));

    // The first failure is the refusal and the second the lost connection, so the order of the two
    // sends decides the indices below.
    ASSERT_EQ(failures.count(), 2);
    EXPECT_EQ(failures.at(0).at(0).toString(), AppTexts::instance().table().forgotPasswordFailed());
    EXPECT_EQ(failures.at(1).at(0).toString(), AppTexts::instance().table().authErrorConnection());
    EXPECT_FALSE(controller.sending());
    EXPECT_FALSE(controller.sent()) << "the form stays for another try";
}
