#include "gui/gui_environment.h"

#include <QQuickWindow>
#include <QStandardPaths>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <string>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gui {
namespace {

constexpr const char *kScreen = "1920x1080x24";

} // namespace

VirtualDisplay::VirtualDisplay()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        startXvfb();
}

VirtualDisplay::~VirtualDisplay()
{
    if (m_server > 0) {
        ::kill(m_server, SIGTERM);
        ::waitpid(m_server, nullptr, 0);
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
    std::string number;
    char c = 0;
    while (::read(channel[0], &c, 1) == 1 && c != '\n')
        number.push_back(c);
    ::close(channel[0]);
    if (m_server < 0 || number.empty()) {
        m_error = QStringLiteral("Xvfb did not start");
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

} // namespace gui
