// The rules of the desktop Google flow on a scripted backend and a fake clock: the polling pace, the
// grace for the browser's hand-back, which poll failures end the wait, and two presses sharing one flow.
#include "features/auth/data/desktop_google_oauth_service.h"

#include "core/config/api_config.h"
#include "core/errors/api_exception.h"

#include "core/network/network_test_support.h"
#include "fake_clock.h"
#include "fake_http_server.h"
#include "in_memory_stores.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

namespace {

const QString kHandBack = QStringLiteral("hand-back failed");

class DesktopGoogleFlowTest : public ::testing::Test {
protected:
    DesktopGoogleFlowTest()
    {
        ApiConfig::overrideForTesting(backend.url(QStringLiteral("/api")).toString(), QStringLiteral("orvik") + QString(64, 'a'));
        backend.on("POST", "/api/auth/google/desktop/init", [this](const httplib::Request &request, httplib::Response &response) {
            loopbackPort = QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object().value("loopbackPort").toInt();
            response.set_content(R"({"flowId":"flow-1","pollSecret":"poll-secret","authUrl":"http://accounts.test/choose"})",
                                 "application/json");
        });
    }

    DesktopGoogleOAuthService &service()
    {
        if (!m_service)
            m_service = std::make_unique<DesktopGoogleOAuthService>(DesktopGoogleOAuthSettings{
                .secureStore = secureStore,
                .openInBrowser = [this](const QUrl &url) { opened << url; return true; },
                .bringWindowForward = {},
                .handBackFailedMessage = [] { return kHandBack; },
                .clock = clock,
            });
        return *m_service;
    }

    int polls() const { return int(backend.requestsTo("/api/auth/google/desktop/poll").size()); }

    // Lets each poll answer arrive, then moves the clock over the wait that follows it, until `done`.
    void driveUntil(const std::function<bool()> &done)
    {
        // The transport times out on the wall clock, so the only timer of this clock is the flow's wait.
        for (int pass = 0; pass < 400; ++pass) {
            if (!QTest::qWaitFor([&] { return done() || clock.timerCount() == 1; }, 2000) || done())
                return;
            clock.advance(1s);
        }
    }

    FakeHttpServer backend;
    FakeClock clock;
    InMemorySecureStore secureStore;
    QList<QUrl> opened;
    // Set by the fake backend's thread, read by the test's browser thread.
    std::atomic<int> loopbackPort = 0;

private:
    std::unique_ptr<DesktopGoogleOAuthService> m_service;
};

} // namespace

TEST(DesktopGooglePollDelay, SlowsDownAfterTenAndThirtySeconds)
{
    EXPECT_EQ(DesktopGoogleOAuthService::pollDelay(0ms), 1s);
    EXPECT_EQ(DesktopGoogleOAuthService::pollDelay(9999ms), 1s);
    EXPECT_EQ(DesktopGoogleOAuthService::pollDelay(10s), 2s);
    EXPECT_EQ(DesktopGoogleOAuthService::pollDelay(29999ms), 2s);
    EXPECT_EQ(DesktopGoogleOAuthService::pollDelay(30s), 3s);
}

TEST_F(DesktopGoogleFlowTest, AnAuthorisedFlowWithoutAHandBackFailsAfterTheGrace)
{
    backend.respond("POST", "/api/auth/google/desktop/poll", 200, R"({"status":"authorized"})");

    std::optional<Settled<std::optional<QJsonObject>>> result;
    auto run = [&]() -> QCoro::Task<> { result = co_await settleTask(service().signIn()); };
    run();
    driveUntil([&] { return result.has_value(); });

    ASSERT_TRUE(result);
    EXPECT_EQ(result->errorAs<api::ApiException>().message(), kHandBack);
    // Every second for the first ten seconds, then every two: the twentieth second ends it.
    EXPECT_EQ(polls(), 16);
    EXPECT_EQ(backend.requestsTo("/api/auth/google/desktop/poll").front().header("Authorization"), "Bearer poll-secret");
}

TEST_F(DesktopGoogleFlowTest, TransientPollFailuresWaitAndOtherRefusalsEndTheFlow)
{
    // The fixture's server outlives this test's locals, and each poll may come on another of its threads.
    backend.on("POST", "/api/auth/google/desktop/poll", [answered = std::make_shared<std::atomic<int>>(0)](const httplib::Request &, httplib::Response &response) {
        const bool first = ++*answered == 1;
        response.status = first ? 429 : 400;
        response.set_content(first ? "{}" : R"({"message":"Unknown flow"})", "application/json");
    });

    std::optional<Settled<std::optional<QJsonObject>>> result;
    auto run = [&]() -> QCoro::Task<> { result = co_await settleTask(service().signIn()); };
    run();
    driveUntil([&] { return result.has_value(); });

    ASSERT_TRUE(result);
    EXPECT_EQ(result->errorAs<api::ApiException>().message(), "Unknown flow");
    EXPECT_EQ(polls(), 2);
}

TEST_F(DesktopGoogleFlowTest, TwoPressesShareOneFlowAndTheBrowserIsOpenedAgain)
{
    backend.respond("POST", "/api/auth/google/desktop/poll", 200, R"({"status":"pending"})");
    backend.respond("POST", "/api/auth/google/desktop/exchange", 200,
                    R"({"user":{"id":"u1","email":"g@example.org","createdAt":"2026-01-01T00:00:00.000Z"},"accessToken":"a","refreshToken":"r"})");

    std::optional<Settled<std::optional<QJsonObject>>> first;
    std::optional<Settled<std::optional<QJsonObject>>> second;
    auto runFirst = [&]() -> QCoro::Task<> { first = co_await settleTask(service().signIn()); };
    auto runSecond = [&]() -> QCoro::Task<> { second = co_await settleTask(service().signIn()); };
    runFirst();
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() == 1; }, 20000));
    runSecond();
    EXPECT_EQ(opened, QList<QUrl>({QUrl("http://accounts.test/choose"), QUrl("http://accounts.test/choose")}));

    std::atomic<int> wrongFlow = 0;
    std::atomic<int> callback = 0;
    std::atomic<bool> browserDone = false;
    std::thread browser([&] {
        httplib::Client player("127.0.0.1", loopbackPort);
        if (const httplib::Result result = player.Get("/google-oauth-callback?flowId=other&code=c"))
            wrongFlow = result->status;
        if (const httplib::Result result = player.Get("/google-oauth-callback?flowId=flow-1&code=c"))
            callback = result->status;
        browserDone = true;
    });
    // The answers to the browser go out through this thread's event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return first && second && browserDone; }, 20000));
    browser.join();

    EXPECT_EQ(wrongFlow, 404);
    EXPECT_EQ(callback, 302);
    ASSERT_TRUE(first && first->value && *first->value);
    EXPECT_EQ(*first->value, *second->value);
    EXPECT_EQ(backend.requestsTo("/api/auth/google/desktop/init").size(), 1u);
    EXPECT_EQ(backend.requestsTo("/api/auth/google/desktop/exchange").front().body, R"({"exchangeCode":"c","flowId":"flow-1"})");
}
