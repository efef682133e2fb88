#pragma once

// What the host needs of the operating system. Implemented once for Windows (win32/) and once as the
// stand-in that lets the host run elsewhere (posix/). No Qt type crosses this line.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {

enum class LaunchOutcome { Started, Cancelled, Failed };

// Attaches to the parent's console, or opens one when a debugger watches the process.
void attachConsole();

// The main thread's COM apartment, held while the window lives.
void enterComApartment();
void leaveComApartment();

// The command line without the program path, each argument as UTF-8; an argument that cannot be
// converted becomes an empty string.
std::vector<std::string> commandLineArguments(int argc, char **argv);

// The full path of the running executable, UTF-8; none when it cannot be read.
std::optional<std::string> executablePath();

bool isRegularFile(const std::string &utf8Path);

unsigned long processId();

// Starts the installer silently with the given parameters, owned by the given native window.
LaunchOutcome startInstaller(const std::string &installerUtf8, const std::string &parametersUtf8,
                             void *ownerWindow);

// Follows the user's light or dark application theme in the window's title bar.
void applyTitleBarTheme(void *nativeWindow);

// The separator the platform uses between path segments.
char pathSeparator();

// While it lives, calls `onLost` on the main thread once the native window has been destroyed from
// outside without a request to close it first (an X client may do so), so that the process stops as after
// a close instead of living on with no window.
class NativeWindowLossWatch {
public:
    NativeWindowLossWatch(void *nativeWindow, std::function<void()> onLost);
    ~NativeWindowLossWatch();
    NativeWindowLossWatch(const NativeWindowLossWatch &) = delete;
    NativeWindowLossWatch &operator=(const NativeWindowLossWatch &) = delete;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// While it lives, calls `onStop` from a thread of its own each time the system asks the process to end:
// SIGTERM or SIGINT, and on Windows Ctrl+C, Ctrl+Break or the console window closing.
class StopRequestWatch {
public:
    explicit StopRequestWatch(std::function<void()> onStop);
    ~StopRequestWatch();
    StopRequestWatch(const StopRequestWatch &) = delete;
    StopRequestWatch &operator=(const StopRequestWatch &) = delete;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace host
