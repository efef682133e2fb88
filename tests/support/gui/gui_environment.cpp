#include "gui/gui_environment.h"

#include "gui/bounded_step.h"

#include <QQuickWindow>
#include <QStandardPaths>

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <poll.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gui {
namespace {

constexpr const char *kScreen = "1920x1080x24";
// Xvfb starts in well under a second alone, and ends at once on SIGTERM; on a loaded machine either can
// take many seconds, never a minute.
constexpr int kXvfbStartBoundMs = 60'000;
constexpr auto kXvfbEndBound = std::chrono::seconds(60);

// The display number that Xvfb writes once it serves, or empty when it did not within the bound.
std::string readDisplayNumber(int channel)
{
    std::string number;
    pollfd ready{channel, POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kXvfbStartBoundMs);
    char c = 0;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            return {};
        if (::read(channel, &c, 1) != 1 || c == '\n')
            return number;
        number.push_back(c);
    }
}

} // namespace

VirtualDisplay::VirtualDisplay()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        startXvfb();
}

VirtualDisplay::~VirtualDisplay()
{
    if (m_server <= 0)
        return;
    ::kill(m_server, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kXvfbEndBound;
    while (::waitpid(m_server, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "Xvfb did not end within %lld s of SIGTERM; killed\n",
                         static_cast<long long>(kXvfbEndBound.count()));
            ::kill(m_server, SIGKILL);
            ::waitpid(m_server, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void VirtualDisplay::startXvfb()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        m_error = QStringLiteral("no DISPLAY is set and Xvfb is not installed (scripts/setup installs it)");
        return;
    }
    int channel[2];
    if (::pipe(channel) != 0) {
        m_error = QStringLiteral("cannot open a pipe for Xvfb");
        return;
    }
    const std::string program = xvfb.toStdString();
    const std::string displayFd = std::to_string(channel[1]);
    m_server = ::fork();
    if (m_server == 0) {
        // The display goes with the test program, also when a time-out kills it.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::close(channel[0]);
        ::execl(program.c_str(), program.c_str(), "-displayfd", displayFd.c_str(), "-screen", "0", kScreen,
                "-nolisten", "tcp", "-noreset", static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(channel[1]);
    const std::string number = m_server > 0 ? readDisplayNumber(channel[0]) : std::string();
    ::close(channel[0]);
    if (number.empty()) {
        m_error = QStringLiteral("Xvfb did not report a display within %1 s").arg(kXvfbStartBoundMs / 1000);
        return;
    }
    qputenv("DISPLAY", QByteArray(":") + QByteArray::fromStdString(number));
}

std::unique_ptr<QGuiApplication> startGuiApplication(int &argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    return application;
}

GuiProcess::GuiProcess(int &argc, char **argv)
{
    if (m_display.ready())
        m_application = startGuiApplication(argc, argv);
}

GuiProcess::~GuiProcess()
{
    // The application's end waits for its thread pool and the threads of Qt's modules.
    const BoundedStep step("ending the application");
    m_application.reset();
}

} // namespace gui
