// The device sign-in card against the development backend: a code approved from a signed-in phone
// signs the device in; a refused or expired code is replaced by a new one; removing the card cancels
// its request; a backend without device sign-in makes the card step aside.
#include "features/auth/presentation/device_login_card_controller.h"
#include "features/auth/providers/auth_notifier.h"

#include "core/l10n/app_texts.h"

#include "features/auth/account_test_support.h"

#include <httplib.h>

#include <QSignalSpy>
#include <QTest>

namespace {

// Polling every 50 ms lets a decision or an expiry reach the card well within the waits below.
constexpr int kFastPollMs = 50;

// Two devices share one backend: the device that shows the card and the phone that decides on its
// code. The card works with a raw pointer to client and the address of notifier, both owned by the
// fixture, so a card held by a test body is gone before they are destroyed.
class DeviceLoginCardTest : public AccountBackendTest {
protected:
    explicit DeviceLoginCardTest(QStringList arguments = {}) : AccountBackendTest(std::move(arguments)) {}

    // Hands over the client, the interval and the sign-in state before start, then waits until a
    // request exists, so callers can read displayCode and request at once. The wait is checked
    // with EXPECT because ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<DeviceLoginCardController> startCard()
    {
        auto card = std::make_unique<DeviceLoginCardController>();
        card->setClient(client.get());
        card->setPollIntervalMs(kFastPollMs);
        card->setAuth(&notifier);
        card->start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return card->request().has_value(); }, 20000));
        return card;
    }

    // The phone's signed-in client decides on a code.
    void decide(const char *decision, const QString &code)
    {
        // The decision is the last part of the path: "approve" posts to /device-logins/approve
        // with the code as displayCode.
        HttpRequest request = HttpRequest::withJson("POST", QStringLiteral("/device-logins/") + QLatin1String(decision),
                                                    QJsonDocument(QJsonObject{{"displayCode", code}}));
        ::waitFor(phone.client.send(std::move(request)));
    }

    std::unique_ptr<DeviceLoginClient> client = DeviceLoginClient::standalone();
    AuthNotifier notifier{device().auth, &device().preferences};
    AccountDevice phone;
};

class ExpiringDeviceLoginCardTest : public DeviceLoginCardTest {
protected:
    // A lifetime of 1 makes a code run out soon enough to be replaced within the 5 second wait.
    ExpiringDeviceLoginCardTest() : DeviceLoginCardTest({QStringLiteral("--device-login-ttl"), QStringLiteral("1")}) {}
};

} // namespace

TEST_F(DeviceLoginCardTest, ACodeApprovedOnThePhoneSignsTheDeviceIn)
{
    ::waitFor(phone.auth.login(backend.demoEmail(), backend.demoPassword()));
    auto card = startCard();
    EXPECT_EQ(card->statusText(), AppTexts::instance().table().deviceLoginStatusWaiting());

    decide("approve", card->displayCode());

    ASSERT_TRUE(QTest::qWaitFor([&] { return notifier.isSignedIn(); }, 20000));
    EXPECT_EQ(notifier.userEmail(), backend.demoEmail());
    EXPECT_TRUE(card->approved());
    // Copied because the request is read through the card, which is destroyed on the next line.
    const DeviceLoginRequest used = *card->request();
    card.reset();
    // The state would be cancelled if destroying the card had withdrawn the approved request.
    EXPECT_EQ(::waitFor(client->status(used)), DeviceLoginState::consumed) << "a completed card does not cancel";
}

TEST_F(DeviceLoginCardTest, ARefusedCodeIsReplacedAndOpeningTheNewOneClearsTheRefusal)
{
    ::waitFor(phone.auth.login(backend.demoEmail(), backend.demoPassword()));
    const auto card = startCard();
    const QString first = card->displayCode();

    decide("deny", first);
    // The refusal reaches the card by polling, so a changed code is the sign that it has been
    // handled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->displayCode() != first; }, 20000));
    // The refusal text stays up beside the new code until that code is opened.
    EXPECT_EQ(card->statusText(), AppTexts::instance().table().deviceLoginStatusRefused());

    httplib::Client browser("127.0.0.1", backend.port());
    // Plays the part of the browser that opens the new code's page. The result is true once an
    // answer arrives, whatever its status.
    ASSERT_TRUE(browser.Get(("/tv?code=" + card->displayCode()).toStdString().c_str()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->statusText() == AppTexts::instance().table().deviceLoginStatusOpened(); }, 20000));
}

TEST_F(ExpiringDeviceLoginCardTest, AnExpiredCodeIsReplacedAndRemovingTheCardCancelsItsRequest)
{
    auto card = startCard();
    const QString first = card->displayCode();
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->displayCode() != first; }, 5000));

    // The id and the state are needed after the card has gone, so the request is copied first.
    const DeviceLoginRequest current = *card->request();
    card.reset();
    // The DELETE goes out while the event loop runs, through the fixture's client, which outlives
    // the card. Exactly one is expected, for the current request and not for the expired one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return requestsTo("DELETE", "/api/device-logins/" + current.id) == 1; }, 20000));
    EXPECT_EQ(::waitFor(client->status(current)), DeviceLoginState::cancelled);
}

TEST_F(DeviceLoginCardTest, ABackendWithoutDeviceSignInMakesTheCardStepAside)
{
    // The override comes before the new client, since the fixture's client was made while the
    // working address was set.
    ApiConfig::overrideForTesting(backend.origin() + QStringLiteral("/elsewhere"), DevBackendProcess::kApiKey);
    client = DeviceLoginClient::standalone();
    DeviceLoginCardController card;
    card.setClient(client.get());
    QSignalSpy unavailable(&card, &DeviceLoginCardController::unavailable);
    card.start();
    // The spy's wait sees just the signals that arrive while it runs, so this relies on
    // unavailable being emitted after start has returned.
    EXPECT_TRUE(unavailable.wait());
    EXPECT_EQ(card.displayCode(), QString::fromUtf8(DeviceLoginCardController::kCodePlaceholder));
}
