// The GUI test program's main: every test runs in a real X window (a private Xvfb when no display is
// set) with a fresh temporary home, so nothing of the user's own data or keyring is touched. Started
// with --warm-start=<backend API address> by a test, it is instead a second start of the player on
// that test's home (see warm_start.h) and prints its timings.
#include "gui/gui_environment.h"
#include "gui/qml_warning_check.h"
#include "gui/warm_start.h"
#include "temporary_home.h"

#include <QGuiApplication>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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
    qputenv("QT_QPA_PLATFORM", "xcb");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    gui::GuiWindow window;
    return gui::reportWarmStart(window, apiBaseUrl, optionValue(argc, argv, "--warm-start-shot="));
}

} // namespace

int main(int argc, char **argv)
{
#if defined(__GLIBC__)
    // The allocator gets the few shared pools that the host gives the player, before any thread exists.
    constexpr int kAllocatorPools = 2;
    mallopt(M_ARENA_MAX, kAllocatorPools);
#endif
    if (const QString warmStart = optionValue(argc, argv, "--warm-start="); !warmStart.isEmpty())
        return runWarmStartChild(argc, argv, warmStart);
    // Asked before InitGoogleTest, which takes its own flags out of argv.
    const bool listing = onlyListsTests(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    gui::GuiWindow::observeEngines(gui::failTestOnOwnQmlWarnings);
    if (listing)
        return RUN_ALL_TESTS();

    TemporaryHome home;
    gui::VirtualDisplay display;
    if (!display.ready()) {
        std::fprintf(stderr, "GUI tests need a display: %s\n", qPrintable(display.error()));
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The video item renders through OpenGL; chosen before the application object exists, as the host does.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication application(argc, argv);
    // As in the host: a closed window stops the application, it does not end the event loop.
    application.setQuitOnLastWindowClosed(false);
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
