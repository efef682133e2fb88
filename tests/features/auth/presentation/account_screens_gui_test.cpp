// The account screens in the real player, started in-process on a fresh home against the development
// backend (or a scripted one for the failures), driven with the keyboard only.
#include "core/config/api_config.h"
#include "core/l10n/app_texts.h"

#include "dev_backend_process.h"
#include "fake_http_server.h"
#include "gui/gui_window.h"

#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Expected messages come from the application's own table, so the tests do not depend on the
// wording.
const AppLocalizations &texts()
{
    return AppTexts::instance().table();
}

// An item that does not exist gives an empty string, the same as an item without text.
QString textOf(gui::GuiWindow &window, const QString &objectName)
{
    QQuickItem *item = window.find(objectName);
    return item ? item->property("text").toString() : QString();
}

// Whether the window's snack bar shows this message within a few seconds.
bool snackBarShows(gui::GuiWindow &window, const QString &message)
{
    // The host is looked up again on each pass, since it may not exist yet, and the message must
    // be the one currently showing.
    return window.waitUntil([&] {
        QQuickItem *host = window.find(QStringLiteral("windowSnackBars"));
        return host && host->property("showing").toBool() && host->property("currentText").toString() == message;
    }, 10s);
}

// A missing item counts as not shown, so this can be polled before the screen has been created.
// isVisible also takes hidden parents into account.
bool isShown(gui::GuiWindow &window, const QString &objectName)
{
    QQuickItem *item = window.find(objectName);
    return item && item->isVisible();
}

// Starts the player against `apiBaseUrl` and waits for the first screen of a fresh home: the tutorial.
void startOnAFreshHome(gui::GuiWindow &window, const QString &apiBaseUrl)
{
    // Set before the player starts, so that it uses this backend from its first request.
    ApiConfig::overrideForTesting(apiBaseUrl, DevBackendProcess::kApiKey);
    ASSERT_TRUE(window.startPlayer());
    ASSERT_TRUE(window.waitUntil([&] { return isShown(window, QStringLiteral("firstLaunchTutorial")); }, 20s));
}

void skipTutorial(gui::GuiWindow &window)
{
    // Escape leaves the tutorial only from its first page; on a later page it goes back one page.
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return isShown(window, QStringLiteral("loginScreen")); }));
}

// Past the tutorial, an address and a password typed into the sign-in form.
void typeSomeCredentials(gui::GuiWindow &window)
{
    // Typed keys go to whichever item has the focus, and skipTutorial waits only for the screen to
    // be visible. The pause gives the e-mail field time to take the focus.
    window.settle(300ms);
    window.type(QStringLiteral("demo@orvik.test"));
    window.press(Qt::Key_Tab);
    window.type(QStringLiteral("whatever-it-is"));
}

} // namespace

TEST(AccountScreensGui, TheTutorialShowsFirstThenTheDemoAccountSignsInWithTheKeyboard)
{
    DevBackendProcess backend;
    gui::GuiWindow window;
    startOnAFreshHome(window, backend.apiBaseUrl());

    EXPECT_EQ(window.focusedName(), "tutorialNext");
    EXPECT_EQ(window.find(QStringLiteral("firstLaunchTutorial"))->property("currentIndex").toInt(), 0);
    window.shot(QStringLiteral("account-01-tutorial-page-1"));
    window.press(Qt::Key_Return);
    window.settle(400ms);
    EXPECT_EQ(window.find(QStringLiteral("firstLaunchTutorial"))->property("currentIndex").toInt(), 1);
    window.shot(QStringLiteral("account-02-tutorial-page-2"));
    window.press(Qt::Key_Escape);
    window.settle(400ms);
    EXPECT_EQ(window.find(QStringLiteral("firstLaunchTutorial"))->property("currentIndex").toInt(), 0)
        << "Back on a later page returns one page";
    // Escape went back to index 0, so two presses are needed to reach the third and last page,
    // where the button's label changes.
    window.press(Qt::Key_Return);
    window.settle(400ms);
    window.press(Qt::Key_Return);
    window.settle(400ms);
    EXPECT_EQ(textOf(window, QStringLiteral("tutorialNext")), texts().tutorialGetStarted());
    window.shot(QStringLiteral("account-03-tutorial-page-3"));
    window.press(Qt::Key_Return);

    ASSERT_TRUE(window.waitUntil([&] { return isShown(window, QStringLiteral("loginScreen")); }));
    // The screen can be visible before its field has the focus, so the focus is awaited separately
    // before anything is typed.
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("loginEmailInput"); })) << window.focusedName().toStdString();
    window.settle(300ms);
    window.shot(QStringLiteral("account-04-sign-in"));

    window.type(backend.demoEmail());
    window.press(Qt::Key_Tab);
    EXPECT_EQ(window.focusedName(), "loginPasswordInput");
    window.type(backend.demoPassword());
    window.shot(QStringLiteral("account-05-sign-in-typed"));
    window.press(Qt::Key_Return);

    ASSERT_TRUE(window.waitUntil([&] { return isShown(window, QStringLiteral("profile-selector")); }, 15s))
        << "a sign-in leads to the profile selector";
    window.settle(500ms);
    // The sign-in screen must no longer be found at all, which is stricter than being hidden.
    EXPECT_FALSE(window.find(QStringLiteral("loginScreen")));
    EXPECT_FALSE(window.focusedName().isEmpty()) << "the profile selector takes the focus";
    window.shot(QStringLiteral("account-06-signed-in"));
}

TEST(AccountScreensGui, FiveThousandKeysTypedIntoTheEmailFieldKeepTheLongestAddressAndShowItsEnd)
{
    constexpr int kLongestAddress = 254;
    DevBackendProcess backend;
    gui::GuiWindow window;
    startOnAFreshHome(window, backend.apiBaseUrl());
    skipTutorial(window);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("loginEmailInput"); })) << window.focusedName().toStdString();

    QString typed;
    // The letters run from a to z over and over, so a lost or swapped key shifts the text and
    // shows up in the comparison. The last letter kept, at index 253, is a "t" (253 % 26 = 19).
    for (int i = 0; i < 5000; ++i)
        typed += QChar(u'a' + i % 26);
    window.type(typed);
    QQuickItem *input = window.find(QStringLiteral("loginEmailInput"));
    ASSERT_NE(input, nullptr);
    // The first 254 letters stay and the later ones are refused; the end of the input does not
    // push out its beginning.
    EXPECT_EQ(input->property("text").toString(), typed.left(kLongestAddress));
    EXPECT_EQ(input->property("cursorPosition").toInt(), kLongestAddress);
    // The field scrolled to its end: the cursor after the last letter is inside it.
    const QRectF cursor = input->property("cursorRectangle").toRectF();
    // The rectangle is in the field's own coordinates. Without scrolling, the cursor after 254
    // letters would lie beyond the right edge.
    EXPECT_GE(cursor.x(), 0);
    EXPECT_LE(cursor.right(), input->width());
    window.shot(QStringLiteral("account-long-email"));
}

TEST(AccountScreensGui, RegistrationChecksItsFieldsAndPasswordResetConfirmsTheAddress)
{
    DevBackendProcess backend;
    gui::GuiWindow window;
    startOnAFreshHome(window, backend.apiBaseUrl());
    skipTutorial(window);

    // The spaces and capitals are deliberate: the reset screen receives the text exactly as typed,
    // while the backend's log shows it trimmed and in lowercase.
    window.type(QStringLiteral("  Someone@Example.org "));
    // The first Tab reaches the password field and the second the reset link.
    window.press(Qt::Key_Tab, Qt::NoModifier, 2);
    EXPECT_EQ(window.focusedName(), "passwordResetLink");
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return isShown(window, QStringLiteral("forgotPasswordScreen")); }));
    window.settle(300ms);
    EXPECT_EQ(textOf(window, QStringLiteral("forgotPasswordEmailInput")), QStringLiteral("  Someone@Example.org "));
    window.shot(QStringLiteral("account-07-password-reset"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return isShown(window, QStringLiteral("forgotPasswordSent")); }));
    EXPECT_TRUE(backend.log().contains(QLatin1String("password reset requested for someone@example.org")));
    window.settle(300ms);
    window.shot(QStringLiteral("account-08-password-reset-sent"));
    window.press(Qt::Key_Return);
    // Both conditions are needed: the next keys must not reach a reset screen that is still
    // showing.
    ASSERT_TRUE(window.waitUntil([&] { return isShown(window, QStringLiteral("loginScreen")) && !isShown(window, QStringLiteral("forgotPasswordScreen")); }));

    window.settle(300ms);
    window.find(QStringLiteral("signUpLink"))->forceActiveFocus(Qt::TabFocusReason);
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return isShown(window, QStringLiteral("registerScreen")); }));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("registerEmailInput"); })) << window.focusedName().toStdString();
    window.type(QStringLiteral("new.viewer@example.org"));
    window.press(Qt::Key_Tab);
    // Nine characters, under the minimum of twelve. Both fields get the same text, so a mismatch
    // cannot be the reason for the refusal.
    window.type(QStringLiteral("shortpass"));
    window.press(Qt::Key_Tab);
    window.type(QStringLiteral("shortpass"));
    window.press(Qt::Key_Return);
    EXPECT_TRUE(snackBarShows(window, texts().registerInvalidForm()));
    window.settle(300ms);
    window.shot(QStringLiteral("account-09-registration-refused-fields"));

    window.find(QStringLiteral("registerPasswordInput"))->forceActiveFocus(Qt::TabFocusReason);
    // Selecting everything makes the typing replace the old text; otherwise the field would hold
    // "shortpassViewer-Pass-2024!".
    window.press(Qt::Key_A, Qt::ControlModifier);
    window.type(QStringLiteral("Viewer-Pass-2024!"));
    window.press(Qt::Key_Tab);
    window.press(Qt::Key_A, Qt::ControlModifier);
    window.type(QStringLiteral("Viewer-Pass-2024!"));
    window.press(Qt::Key_Return);
    EXPECT_TRUE(snackBarShows(window, texts().registerAccountCreated())) << "the snack bar outlives the screen";
    ASSERT_TRUE(window.waitUntil([&] { return isShown(window, QStringLiteral("profile-selector")); }, 15s));
    window.shot(QStringLiteral("account-10-registered"));
}

TEST(AccountScreensGui, ABackendThatFailsEndsInAClearMessageOnAUsableForm)
{
    FakeHttpServer backend;
    // Atomic because the handler runs on a thread of the fake server. The count picks the answer,
    // so the three submissions below must stay in this order.
    std::atomic<int> attempt = 0;
    backend.on("POST", "/api/auth/login", [&attempt](const httplib::Request &, httplib::Response &response) {
        switch (++attempt) {
        case 1:
            response.status = 500;
            response.set_content("{}", "application/json");
            return;
        case 2:
            // JSON cut off in the middle, sent without an error status, so the failure comes from
            // reading the answer.
            response.set_content("{\"user\": tru", "application/json");
            return;
        default:
            // The delay keeps the request open long enough for the progress indicator to be seen
            // and captured below.
            std::this_thread::sleep_for(1500ms);
            response.status = 503;
            response.set_content(R"({"message":"Down for maintenance"})", "application/json");
        }
    });
    gui::GuiWindow window;
    startOnAFreshHome(window, backend.url(QStringLiteral("/api")).toString());
    skipTutorial(window);
    typeSomeCredentials(window);

    window.press(Qt::Key_Return);
    EXPECT_TRUE(snackBarShows(window, texts().authErrorGeneric()));
    window.shot(QStringLiteral("account-11-server-error"));
    EXPECT_EQ(window.focusedName(), "loginPasswordInput") << "the form stays usable";

    // The focus stayed in the password field, so Return alone submits the same credentials again.
    window.press(Qt::Key_Return);
    // This text differs from the previous one, so a snack bar left over from the first failure
    // cannot satisfy the check.
    ASSERT_TRUE(snackBarShows(window, texts().authUnexpectedError()));
    window.shot(QStringLiteral("account-12-malformed-answer"));

    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return isShown(window, QStringLiteral("loginProgress")); }, 2s));
    window.shot(QStringLiteral("account-13-slow-answer"));
    // The backend's own message is shown word for word, unlike the empty 500 answer, which gave
    // the generic text.
    ASSERT_TRUE(snackBarShows(window, QStringLiteral("Down for maintenance")));
    window.settle(300ms);
    EXPECT_TRUE(isShown(window, QStringLiteral("loginButton")));
    EXPECT_EQ(textOf(window, QStringLiteral("loginEmailInput")), "demo@orvik.test") << "what was typed is kept";
}

TEST(AccountScreensGui, AnUnreachableBackendEndsInTheConnectionMessage)
{
    int closedPort = 0;
    {
        // The server lives only inside this block. Once it is destroyed its port number is still
        // known but nothing listens there, so the connection is refused.
        FakeHttpServer gone;
        closedPort = gone.port();
    }
    gui::GuiWindow window;
    startOnAFreshHome(window, QStringLiteral("http://127.0.0.1:%1/api").arg(closedPort));
    skipTutorial(window);
    typeSomeCredentials(window);
    window.press(Qt::Key_Return);
    EXPECT_TRUE(snackBarShows(window, texts().authErrorConnection()));
    window.shot(QStringLiteral("account-14-unreachable-backend"));
    EXPECT_TRUE(isShown(window, QStringLiteral("loginButton")));

    // A window narrowed below the desktop form has one column; what was typed stays.
    window.resize(QSize(420, 820));
    window.settle(400ms);
    EXPECT_EQ(textOf(window, QStringLiteral("loginEmailInput")), "demo@orvik.test");
    window.shot(QStringLiteral("account-15-sign-in-narrow"));
}
