// The stand-in for the Windows host services, so that the host builds and runs on other systems. There
// is no installer to start here: an install answers "not installed" because no uninstaller sits beside us.
#include "host_platform.h"

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace host {

void attachConsole() {}

void enterComApartment() {}

void leaveComApartment() {}

std::vector<std::string> commandLineArguments(int argc, char **argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i] ? argv[i] : "");
    return arguments;
}

std::optional<std::string> executablePath()
{
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length <= 0 || length == static_cast<ssize_t>(sizeof buffer))
        return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(length));
}

bool isRegularFile(const std::string &utf8Path)
{
    struct stat info {};
    return stat(utf8Path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

unsigned long processId()
{
    return static_cast<unsigned long>(getpid());
}

LaunchOutcome startInstaller(const std::string &, const std::string &, void *)
{
    return LaunchOutcome::Failed;
}

void applyTitleBarTheme(void *) {}

char pathSeparator()
{
    return '/';
}

} // namespace host
