// The GUI test program's main: every test runs in a real X window (a private Xvfb when no display is
// set) with a fresh temporary home, so nothing of the user's own data or keyring is touched. Started
// with --warm-start=<backend API address> by a test, it is instead a second start of the player on
// that test's home (see warm_start.h) and prints its timings; with --warm-start-recovery-shot=<name> as
// well, it then reports the recovery dialog that start shows, with --warm-start-hero-shot=<name> the
// home's hero, with --warm-start-resume-downloads the downloads it resumed.
#include "gui/download_resume_start.h"
#include "gui/gui_environment.h"
#include "gui/qml_warning_check.h"
#include "gui/warm_start.h"
#include "temporary_home.h"

#include "host/process_allocator.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

bool onlyListsTests(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return true;
    return false;
}

QString optionValue(int argc, char **argv, const char *name)
{
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, length) == 0)
            return QString::fromUtf8(argv[i] + length);
    return {};
}

// The test that started this process made the home and the display.
int runWarmStartChild(int argc, char **argv, const QString &apiBaseUrl)
{
    const std::unique_ptr<QGuiApplication> application = gui::startGuiApplication(argc, argv);
    gui::GuiWindow window;
    const QString recoveryShot = optionValue(argc, argv, "--warm-start-recovery-shot=");
    std::function<bool(gui::GuiWindow &)> then;
    if (!recoveryShot.isEmpty())
        then = [recoveryShot](gui::GuiWindow &shown) { return gui::reportRecoveryDialog(shown, recoveryShot); };
    const QString heroShot = optionValue(argc, argv, "--warm-start-hero-shot=");
    if (!heroShot.isEmpty())
        then = [heroShot](gui::GuiWindow &shown) { return gui::reportHomeHero(shown, heroShot); };
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--warm-start-resume-downloads") == 0)
            then = gui::reportResumedDownloads;
    return gui::reportWarmStart(window, apiBaseUrl, optionValue(argc, argv, "--warm-start-shot="), then);
}

} // namespace

int main(int argc, char **argv)
{
    // The allocator as the host sets it up for the player, before any thread exists.
    host::configureAllocator();
    if (const QString warmStart = optionValue(argc, argv, "--warm-start="); !warmStart.isEmpty())
        return runWarmStartChild(argc, argv, warmStart);
    // Asked before InitGoogleTest, which takes its own flags out of argv.
    const bool listing = onlyListsTests(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    gui::GuiWindow::observeEngines(gui::failTestOnOwnQmlWarnings);
    if (listing)
        return RUN_ALL_TESTS();

    TemporaryHome home;
    const gui::GuiProcess process(argc, argv);
    if (!process.ready()) {
        std::fprintf(stderr, "GUI tests need a display: %s\n", qPrintable(process.error()));
        return 1;
    }
    // As in the host: a closed window stops the application, it does not end the event loop.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
