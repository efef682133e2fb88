// The ways out of the player from the screens with nothing to go back to, by keys in the real window:
// Back twice within the exit window on the sign-in screen, the profile selector and the first source's
// form, the message that says so lasting as long as that window, and Ctrl+Q from anywhere, a text
// field's focus included.
#include "core/l10n/app_texts.h"

#include "dev_backend_process.h"
#include "gui/exit_message_check.h"
#include "gui/gui_window.h"
#include "gui/signed_in_player.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString &exitMessage()
{
    static const QString text = AppTexts::instance().table().pressBackAgainToExit();
    return text;
}

bool exitMessageShows(gui::GuiWindow &window)
{
    QQuickItem *host = window.find(QStringLiteral("windowSnackBars"));
    return host && host->property("showing").toBool() && host->property("currentText").toString() == exitMessage();
}

// The player is stopped either way.
bool closes(gui::GuiWindow &window)
{
    const bool closed = window.waitUntil([&] { return !window.window()->isVisible(); }, 20s);
    return window.stopPlayer() && closed;
}

bool focusedOn(gui::GuiWindow &window, const QString &name)
{
    return window.waitUntil([&] { return window.focusedName() == name; }, 20s);
}

bool startOnFirstSourceForm(gui::GuiWindow &window, const DevBackendProcess &backend)
{
    return gui::startInProfileWithoutSources(window, backend) &&
           window.waitUntil([&] { return window.find(QStringLiteral("addSourceScreen")) != nullptr; }, 30s);
}

struct RootScreen {
    const char *name;
    bool (*start)(gui::GuiWindow &, const DevBackendProcess &);
    // What has the focus once the screen is there; empty: whatever the screen gives it.
    const char *focus;
};

const RootScreen kRootScreens[] = {
    {"signIn", gui::startSignedOut, "loginEmailInput"},
    {"profileSelector", gui::startSignedIn, ""},
    {"firstSource", startOnFirstSourceForm, ""},
};

// Ctrl+Q from the sign-in screen's e-mail field (a text field keeps most keys to itself) and from the
// main layout.
const RootScreen kQuitScreens[] = {
    {"signInField", gui::startSignedOut, "loginEmailInput"},
    {"mainLayout", gui::startInProfile, "homeTab"},
};

void PrintTo(const RootScreen &screen, std::ostream *out)
{
    *out << screen.name;
}

std::string screenName(const ::testing::TestParamInfo<RootScreen> &info)
{
    return info.param.name;
}

// One player per process: each screen is a test of its own.
class RootBackExitGui : public ::testing::TestWithParam<RootScreen> {};
class CtrlQGui : public ::testing::TestWithParam<RootScreen> {};

} // namespace

TEST_P(RootBackExitGui, BackTwiceQuits)
{
    const RootScreen &screen = GetParam();
    DevBackendProcess backend;
    gui::GuiWindow window;
    ASSERT_TRUE(screen.start(window, backend));
    if (*screen.focus)
        ASSERT_TRUE(focusedOn(window, QString::fromLatin1(screen.focus))) << window.focusedName().toStdString();
    window.settle(300ms);
    const QString focusBefore = window.focusedName();

    window.press(Qt::Key_Escape);
    EXPECT_TRUE(window.waitUntil([&] { return exitMessageShows(window); }, 10s));
    EXPECT_EQ(window.focusedName(), focusBefore) << "the first Back moves nothing";
    window.shot(QStringLiteral("root-exit-%1").arg(QLatin1String(screen.name)));
    window.press(Qt::Key_Escape);
    EXPECT_TRUE(closes(window));
}

INSTANTIATE_TEST_SUITE_P(EveryScreenWithNothingToGoBackTo, RootBackExitGui, ::testing::ValuesIn(kRootScreens), screenName);

TEST(RootExitGui, TheExitMessageShowsExactlyAsLongAsASecondBackQuits)
{
    DevBackendProcess backend;
    gui::GuiWindow window;
    ASSERT_TRUE(gui::startSignedOut(window, backend));
    ASSERT_TRUE(focusedOn(window, QStringLiteral("loginEmailInput")));
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(exitMessageShows(window));
    EXPECT_TRUE(gui::secondBackAgreesWithTheMessage(window, [&] { return exitMessageShows(window); }));
    if (!window.window()->isVisible())
        EXPECT_TRUE(window.stopPlayer());
}

TEST_P(CtrlQGui, Quits)
{
    const RootScreen &screen = GetParam();
    DevBackendProcess backend;
    gui::GuiWindow window;
    ASSERT_TRUE(screen.start(window, backend));
    ASSERT_TRUE(focusedOn(window, QString::fromLatin1(screen.focus))) << window.focusedName().toStdString();
    window.press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(closes(window));
}

INSTANTIATE_TEST_SUITE_P(FromAnywhere, CtrlQGui, ::testing::ValuesIn(kQuitScreens), screenName);
