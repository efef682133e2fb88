#include "gui/gui_environment.h"

#include <QDir>
#include <QStandardPaths>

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

TemporaryHome::TemporaryHome()
{
    const QString home = m_dir.path();
    for (const char *folder : {"Documents", ".config", ".local/share", ".cache"})
        QDir(home).mkpath(QString::fromLatin1(folder));
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", (home + QStringLiteral("/Documents")).toUtf8());
    // A session bus would lead the secure store to the user's real keyring.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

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

} // namespace gui
